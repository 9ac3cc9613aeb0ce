// The four render methods of the multi-blob renderer. All share an atlas region per group, the
// depth pass into the two depth targets and the composite; methods 0 and 1 ray-march the group's
// box with its first 120 spheres (1 adds the low-resolution pass), methods 2 and 3 draw one region
// mesh per screen area with only the spheres that touch it (2 adds the low-resolution pass).
#include <algorithm>

#include <glm/geometric.hpp>

#include "blobrender/blob_region_meshes.h"
#include "blobrender/blob_shader_contract.h"
#include "blobrender/multi_blob_renderer.h"
#include "blobrender/render_data.h"
#include "blobrender/screen_atlas_generator.h"
#include "blobs/bounding_box.h"
#include "core/object_pool_group.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/entity.h"

namespace vesk {
namespace {

// Packs a camera's world position for a shader vector, with w set to 0.
glm::vec4 Pos(const Camera* c) {
    return glm::vec4(c->GetTransform().Position(), 0.0f);
}

/// The frame's atlas maps, given back however the walk ends.
struct MapsScope {
    PooledList<ScreenMap*>* Maps;
    // The maps go back on leaving the scope, so a render method must keep its scope alive for as
    // long as it reads map entries.
    ~MapsScope() { ScreenAtlasGenerator::ReleaseMaps(Maps); }
};

/// The frame's region draws, given back however the walk ends.
struct RenderDataScope {
    // Build appends to this list for one group after another, so the entries of all groups stay
    // held until the render method returns. The destructor releases the entries before the list,
    // because it has to walk the list to reach them.
    PooledList<RenderData*>* List = ObjectPoolGroup::Allocate<PooledList<RenderData*>>();
    ~RenderDataScope() {
        for (RenderData* d : *List) d->Release();
        ObjectPoolGroup::Release(List);
    }
};

}  // namespace

// Fills three parallel arrays, where index i means the same sphere in each, and returns how many
// entries were written. Spheres past the limit are dropped in container order, and each array must
// have room for min(sphere count, limit) entries. Entries beyond the returned count keep what an
// earlier call left there.
int MultiBlobRenderer::FillArrays(const IBlobContainer& group, int limit, bool withAlpha, glm::vec4* vecs,
                                  glm::vec4* colors, glm::mat4* transforms) const {
    const PooledList<Sphere>& spheres = *group.Spheres();
    const int n = std::min(spheres.Count(), limit);
    for (int i = 0; i < n; ++i) {
        const Sphere& s = spheres[i];
        vecs[i] = BlobShaderContract::SphereVector(s);
        // Method 2 keeps the sphere's own alpha; methods 0, 1 and 3 force it to 1.
        colors[i] = glm::vec4(glm::vec3(s.Color), withAlpha ? s.Color.a : 1.0f);
        // The scalar constructor puts the factor on the whole diagonal, which suits a mesh of
        // diameter 1: radius 0.75 with SphereScale 2 gives a scale of 3. It also scales the w
        // entry, so the next line has to replace the entire last column, with w back at 1, or the
        // homogeneous divide would cancel the scaling.
        glm::mat4 m(2.0f * s.Radius * SphereScale);
        m[3] = glm::vec4(s.Center, 1.0f);
        transforms[i] = m;
    }
    return n;
}

// Measures all spheres of the group, including those past a method's sphere limit. An empty group
// has no meaningful box, so the callers come here only after checking that there is at least one
// sphere.
glm::mat4 MultiBlobRenderer::GroupBoxTransform(const IBlobContainer& group) const {
    BoundingBox box;
    for (const Sphere& s : *group.Spheres()) box.AddSphere(s);
    // The box mesh is a unit cube around the origin, so the size becomes the scale and the
    // midpoint the translation. Corners (1, 0, 0) and (3, 4, 2) give a scale of (2, 4, 2) and a
    // centre of (2, 2, 1).
    const glm::vec3 size = box.Max() - box.Min();
    glm::mat4 m(1.0f);
    m[0][0] = size.x;
    m[1][1] = size.y;
    m[2][2] = size.z;
    m[3] = glm::vec4((box.Min() + box.Max()) * 0.5f, 1.0f);
    return m;
}

// The target may be a material's own values or the property set of a single draw. Callers check
// for the Parametric option first; with the other options these four values are not written here.
void MultiBlobRenderer::SetParametric(PropertySet& set) const {
    set.SetFloat("ShowEvalCount", ShowEvalCount ? 1.0f : 0.0f);
    set.SetFloat("InitialStep", InitialStep);
    set.SetFloat("SmallestInterval", SmallestInterval);
    set.SetFloat("RayCastStep", RayCastStep);
}

// Call this after clearing blobSet, since it adds LightDir there, and before any code that reads
// LightDir back.
void MultiBlobRenderer::SetSharedParameters(Material& material, PropertySet& blobSet) {
    // These go on the material and not into blobSet, so they survive the Clear that methods 2 and
    // 3 do for each region.
    if (Option == ShaderOption::Parametric) SetParametric(material.Values());
    Shader::SetGlobalVector("CameraWorldPos", Pos(_sceneDepthCamera));
    Shader::SetGlobalVector("CameraForward", glm::vec4(_sceneDepthCamera->GetTransform().Forward(), 0.0f));
    // Without a directional light a fixed slanting direction is used. Its length is about 1.118,
    // so the normalize below is needed for it too; it comes out near (0.268, -0.894, 0.358).
    const glm::vec3 light = _directionalLight ? _directionalLight->Direction() : glm::vec3(0.3f, -1.0f, 0.4f);
    blobSet.SetVector("LightDir", glm::vec4(glm::normalize(light), 0.0f));
}

// Submits the same spheres twice, once for each depth target, with a separate material and camera.
// Both draws share one property set, so they get the same atlas rectangles and the position of the
// first depth camera. With a count of 0 the set is still refilled, but nothing is drawn.
void MultiBlobRenderer::DrawDepth(const glm::mat4* sphereTransforms, int sphereCount,
                                  PropertySet& depthPropertySet, const glm::vec4& sourceRectData,
                                  const glm::vec4& destRectData) {
    depthPropertySet.Clear();
    depthPropertySet.SetVector("CameraWorldPos", Pos(_blobDepthRenderCamera1));
    depthPropertySet.SetVector("SourceRectData", sourceRectData);
    depthPropertySet.SetVector("DestRectData", destRectData);
    if (!SphereMesh || !SphereMaterial || !SphereMaterial2 || sphereCount == 0) return;
    RenderWorld& world = RenderWorld::Of(GetScene());
    // Instancing needs two calls for the whole group. The loop below needs two per sphere, so 120
    // spheres cost 240 calls.
    if (_supportsInstancing) {
        world.DrawMeshInstanced(*SphereMesh, *SphereMaterial, sphereTransforms, sphereCount,
                                &depthPropertySet, ShadowCasting::Off, false, _layerDepthSphere,
                                _blobDepthRenderCamera1);
        world.DrawMeshInstanced(*SphereMesh, *SphereMaterial2, sphereTransforms, sphereCount,
                                &depthPropertySet, ShadowCasting::Off, false, _layerDepthSphere,
                                _blobDepthRenderCamera2);
        return;
    }
    for (int i = 0; i < sphereCount; ++i) {
        world.DrawMesh(*SphereMesh, sphereTransforms[i], *SphereMaterial, _layerDepthSphere,
                       _blobDepthRenderCamera1, &depthPropertySet, ShadowCasting::Off, false);
        world.DrawMesh(*SphereMesh, sphereTransforms[i], *SphereMaterial2, _layerDepthSphere,
                       _blobDepthRenderCamera2, &depthPropertySet, ShadowCasting::Off, false);
    }
}

// Methods 0 and 1: the group's box, its first 120 spheres.
void MultiBlobRenderer::RenderMethod0(bool lowRes) {
    MapsScope maps{ScreenAtlasGenerator::GenerateAtlas(*_mainCamera, _blobGroupsToVisualize, _textureDim)};
    RenderWorld& world = RenderWorld::Of(GetScene());
    const glm::vec4 lowResTexel = _lowResRealDepthTexture->TexelSize();
    for (std::size_t gi = 0; gi < _blobGroupsToVisualize.size(); ++gi) {
        // Maps and groups run in parallel, so the group list must not be reordered or resized
        // during this walk. A null map skips the group entirely, its shadows included.
        const ScreenMap* map = (*maps.Maps)[static_cast<int>(gi)];
        if (!map) continue;
        const BlobGroupToVisualize& g = _blobGroupsToVisualize[gi];
        Material* material = MaterialOf(g);
        const int n = FillArrays(*g.Container, MaxSphereCount, false, sphereVecArray.data(),
                                 sphereColorArray.data(), _sphereTransforms.data());
        // The same two rectangles go to the depth spheres and to the ray-marched draws, which
        // keeps all passes of a group on one atlas region. They are worked out against
        // _textureDim, the size the atlas was generated for.
        const glm::vec4 src = BlobShaderContract::RectData(map->Source, _textureDim);
        const glm::vec4 dst = BlobShaderContract::RectData(map->Destination, _textureDim);
        blobMatBlock.Clear();
        blobMatBlock.SetVector("SourceRectData", src);
        blobMatBlock.SetVector("DestRectData", dst);
        if (lowRes) {
            blobLowResMatBlock.Clear();
            blobLowResMatBlock.SetVector("SourceRectData", src);
            blobLowResMatBlock.SetVector("DestRectData", dst);
            // This flag is only handed to the material. The low-resolution box further down is
            // drawn in this mode whether UseLowRes is set or not.
            blobMatBlock.SetFloat("UseLowRes", UseLowRes ? 1.0f : 0.0f);
            blobMatBlock.SetVector("_LowResDepthTexture_TexelSize", lowResTexel);
        }
        if (n > 0 && material) {
            blobMatBlock.SetVector("CameraWorldPos", Pos(_blobRenderCamera));
            SetSpheres(blobMatBlock, n);
            if (lowRes) {
                blobLowResMatBlock.SetVector("CameraWorldPos", Pos(_blobRenderCamera));
                SetSpheres(blobLowResMatBlock, n);
                blobMatBlock.SetFloat("LowQuality", LowQuality ? 1.0f : 0.0f);
                // SetSharedParameters writes the tuning values only to the group's material, so
                // the low-resolution draw needs them in its own block.
                if (Option == ShaderOption::Parametric) SetParametric(blobLowResMatBlock);
            }
            SetSharedParameters(*material, blobMatBlock);
            DrawDepth(_sphereTransforms.data(), n, _depthPropertySet, src, dst);
            const glm::mat4 box = GroupBoxTransform(*g.Container);
            if (BoxMesh) {
                if (lowRes && _blobLowResMat) {
                    // One low-resolution material serves all groups, so the threshold is taken
                    // from the current group's material before its draw.
                    _blobLowResMat->SetFloat("_Threshold", material->GetFloat("_Threshold"));
                    world.DrawMesh(*BoxMesh, box, *_blobLowResMat, _layerBlobCube,
                                   _blobLowResDepthRenderCamera, &blobLowResMatBlock, ShadowCasting::Off,
                                   false);
                }
                // The same box is drawn once for the blob camera, which shades the surface, and
                // once for the main camera, which composites it. Using one transform for both
                // makes the composite cover the area that was shaded.
                world.DrawMesh(*BoxMesh, box, *material, _layerBlobCube, _blobRenderCamera, &blobMatBlock,
                               ShadowCasting::Off, false);
                if (BlitMaterial)
                    world.DrawMesh(*BoxMesh, box, *BlitMaterial, _layerDefault, _mainCamera, nullptr,
                                   ShadowCasting::Off, false);
            }
        } else {
            DrawDepth(_sphereTransforms.data(), 0, _depthPropertySet, src, dst);
        }
        // Here shadows do not depend on the blob material: a group without one still reaches this
        // call.
        if (EnableShadows) DrawShadows(*g.Container);
    }
}

// Moves one region's spheres into the small arrays that SetSpheres reads, overwriting the previous
// region's. A region with 150 spheres keeps its first 120. ColorData must be at least as long as
// the part copied from SphereData.
int MultiBlobRenderer::CopyRenderData(const RenderData& data) {
    const int n = std::min(data.SphereData->Count(), MaxSphereCount);
    for (int i = 0; i < n; ++i) {
        sphereVecArray[static_cast<std::size_t>(i)] = (*data.SphereData)[i];
        sphereColorArray[static_cast<std::size_t>(i)] = (*data.ColorData)[i];
    }
    return n;
}

// Reads the small arrays, so FillArrays (methods 0 and 1) or CopyRenderData (methods 2 and 3) must
// have filled them first. With n at 0 the count is 0 and the single bound entry is just whatever
// slot 0 last held.
void MultiBlobRenderer::SetSpheres(PropertySet& set, int n) const {
    set.SetInt("BlobCount", n);
    set.SetVectorArray("Blobs", sphereVecArray.data(), std::max(n, 1));
    set.SetVectorArray("BlobColors", sphereColorArray.data(), std::max(n, 1));
}

RegionMeshSettings MultiBlobRenderer::RegionSettings(float distanceToNearPlane,
                                                     const Material& material) const {
    RegionMeshSettings s;
    s.Threshold = material.GetFloat("_Threshold");
    s.Bounds = s.DisplaySize = {Screen::Width(), Screen::Height()};
    // The callers' values already include the near clip distance, so this is not an offset to be
    // added to it.
    s.Distance = distanceToNearPlane;
    s.SphereScale = SphereScale;
    s.CellsPerDim = CellsPerDim;
    s.MaxAreaCount = MaxAreaCount;
    s.MinScore = MinScore;
    return s;
}

// Returns true when Build yields nothing to draw, and false once the regions and the composite are
// submitted. It depends on earlier steps for this group: FillArrays must have filled the large
// arrays, and SetSharedParameters must have left LightDir in blobMatBlock.
bool MultiBlobRenderer::DrawUsingPartitioning(const IBlobContainer& blobGroup, float distanceToNearPlane,
                                              const glm::vec4& sourceRectData, const glm::vec4& destRectData,
                                              Material& blobMaterial,
                                              PooledList<RenderData*>& renderDataToRemove) {
    // The list already holds the regions of earlier groups. If it has 3 entries and this group
    // adds 2, only indices 3 and 4 are drawn here.
    const int first = renderDataToRemove.Count();
    if (!BlobRegionMeshes::Build(*_mainCamera, blobGroup, RegionSettings(distanceToNearPlane, blobMaterial),
                                 largeSphereVecArray, largeSphereColorArray, renderDataToRemove))
        return true;
    RenderWorld& world = RenderWorld::Of(GetScene());
    const glm::vec4 lowResTexel = _lowResRealDepthTexture->TexelSize();
    // Saved before the loop because the Clear for each region wipes it from the block.
    const glm::vec4 light = blobMatBlock.GetVector("LightDir");
    for (int i = first; i < renderDataToRemove.Count(); ++i) {
        const RenderData& data = *renderDataToRemove[i];
        blobMatBlock.Clear();
        const int n = CopyRenderData(data);
        SetSpheres(blobMatBlock, n);
        blobMatBlock.SetFloat("UseLowRes", UseLowRes ? 1.0f : 0.0f);
        blobMatBlock.SetVector("_LowResDepthTexture_TexelSize", lowResTexel);
        blobMatBlock.SetVector("SourceRectData", sourceRectData);
        blobMatBlock.SetVector("DestRectData", destRectData);
        blobMatBlock.SetVector("LightDir", light);
        blobLowResMatBlock.Clear();
        blobLowResMatBlock.SetVector("SourceRectData", sourceRectData);
        blobLowResMatBlock.SetVector("DestRectData", destRectData);
        blobLowResMatBlock.SetVector("CameraWorldPos", Pos(_blobRenderCamera));
        SetSpheres(blobLowResMatBlock, n);
        blobMatBlock.SetFloat("LowQuality", LowQuality ? 1.0f : 0.0f);
        const Mesh& mesh = *data.Mesh->GetMesh();
        if (_blobLowResMat) {
            _blobLowResMat->SetFloat("_Threshold", blobMaterial.GetFloat("_Threshold"));
            // The identity transform means that the region mesh's vertices are taken as world
            // positions; the same holds for the full draw below.
            world.DrawMesh(mesh, glm::mat4(1.0f), *_blobLowResMat, _layerBlobCube,
                           _blobLowResDepthRenderCamera, &blobLowResMatBlock, ShadowCasting::Off, false);
        }
        world.DrawMesh(mesh, glm::mat4(1.0f), blobMaterial, _layerBlobCube, _blobRenderCamera, &blobMatBlock,
                       ShadowCasting::Off, false);
    }
    // One composite covers all regions of the group, so it stays outside the loop.
    if (BoxMesh && BlitMaterial)
        world.DrawMesh(*BoxMesh, GroupBoxTransform(blobGroup), *BlitMaterial, _layerBlobCube, _blitCamera,
                       nullptr, ShadowCasting::Off, false);
    return false;
}

// Method 2: region meshes with the low-resolution pass, composited by the blit camera.
void MultiBlobRenderer::RenderMethod2() {
    MapsScope maps{ScreenAtlasGenerator::GenerateAtlas(*_mainCamera, _blobGroupsToVisualize, _textureDim)};
    RenderDataScope renderData;
    // Kept as a float so that the step of 100 / count below is not cut to a whole number. With 4
    // groups and a near plane of 0.3 the distances are 110.3, 85.3, 60.3 and 35.3; the nearest
    // group always stays more than 10 beyond the near plane. An empty list never reaches the
    // division.
    const float groupCount = static_cast<float>(_blobGroupsToVisualize.size());
    for (std::size_t gi = 0; gi < _blobGroupsToVisualize.size(); ++gi) {
        const ScreenMap* map = (*maps.Maps)[static_cast<int>(gi)];
        if (!map) continue;
        const BlobGroupToVisualize& g = _blobGroupsToVisualize[gi];
        Material* material = MaterialOf(g);
        // Unlike in method 3, a group without a material or spheres gets no shadows either.
        if (!material || g.Container->Spheres()->Count() == 0) continue;
        const int n = FillArrays(*g.Container, MaxTotalSphereCount, true, largeSphereVecArray.data(),
                                 largeSphereColorArray.data(), _largeSphereTransforms.data());
        const glm::vec4 src = BlobShaderContract::RectData(map->Source, _textureDim);
        const glm::vec4 dst = BlobShaderContract::RectData(map->Destination, _textureDim);
        // Nothing else from blobMatBlock is needed at this point: DrawUsingPartitioning picks up
        // LightDir and then clears the block for each region.
        SetSharedParameters(*material, blobMatBlock);
        DrawDepth(_largeSphereTransforms.data(), n, _depthPropertySet, src, dst);
        // Farther groups (earlier in the list) get their meshes placed deeper.
        const float distance =
            _mainCamera->NearClipPlane + 110.0f - (100.0f / groupCount) * static_cast<float>(gi);
        // A result of true means no region was built, and then the shadows are left out as well.
        if (!DrawUsingPartitioning(*g.Container, distance, src, dst, *material, *renderData.List) &&
            EnableShadows)
            DrawShadows(*g.Container);
    }
}

// Method 3: region meshes without the low-resolution pass, composited by the main camera.
void MultiBlobRenderer::RenderMethod3() {
    MapsScope maps{ScreenAtlasGenerator::GenerateAtlas(*_mainCamera, _blobGroupsToVisualize, _textureDim)};
    RenderDataScope renderData;
    RenderWorld& world = RenderWorld::Of(GetScene());
    for (std::size_t gi = 0; gi < _blobGroupsToVisualize.size(); ++gi) {
        const ScreenMap* map = (*maps.Maps)[static_cast<int>(gi)];
        if (!map) continue;
        const BlobGroupToVisualize& g = _blobGroupsToVisualize[gi];
        Material* material = MaterialOf(g);
        const int n = FillArrays(*g.Container, MaxTotalSphereCount, false, largeSphereVecArray.data(),
                                 largeSphereColorArray.data(), _largeSphereTransforms.data());
        const glm::vec4 src = BlobShaderContract::RectData(map->Source, _textureDim);
        const glm::vec4 dst = BlobShaderContract::RectData(map->Destination, _textureDim);
        blobMatBlock.Clear();
        blobMatBlock.SetVector("SourceRectData", src);
        blobMatBlock.SetVector("DestRectData", dst);
        // Shadows are still drawn for a group that has no material, although its surface is
        // skipped.
        if (n == 0 || !material) {
            if (EnableShadows) DrawShadows(*g.Container);
            continue;
        }
        SetSharedParameters(*material, blobMatBlock);
        // Read back now, since the region loop clears the block and has to put the direction in
        // again each time.
        const glm::vec4 light = blobMatBlock.GetVector("LightDir");
        DrawDepth(_largeSphereTransforms.data(), n, _depthPropertySet, src, dst);
        const int first = renderData.List->Count();
        // All groups use the same distance here, just past the near plane: 0.36 for a near plane
        // of 0.3. Method 2 spreads them out by list position instead.
        if (!BlobRegionMeshes::Build(*_mainCamera, *g.Container,
                                     RegionSettings(1.2f * _mainCamera->NearClipPlane, *material),
                                     largeSphereVecArray, largeSphereColorArray, *renderData.List))
            continue;  // nothing on the screen: no shadows either
        for (int i = first; i < renderData.List->Count(); ++i) {
            const RenderData& data = *(*renderData.List)[i];
            blobMatBlock.Clear();
            // The inner call runs first and fills the small arrays, so SetSpheres sees this
            // region's spheres and not the last one's.
            SetSpheres(blobMatBlock, CopyRenderData(data));
            blobMatBlock.SetVector("SourceRectData", src);
            blobMatBlock.SetVector("DestRectData", dst);
            blobMatBlock.SetVector("LightDir", light);
            world.DrawMesh(*data.Mesh->GetMesh(), glm::mat4(1.0f), *material, _layerBlobCube,
                           _blobRenderCamera, &blobMatBlock, ShadowCasting::Off, false);
        }
        // Submitted once per group, after its regions, and only if Build produced some.
        if (BoxMesh && BlitMaterial)
            world.DrawMesh(*BoxMesh, GroupBoxTransform(*g.Container), *BlitMaterial, _layerDefault,
                           _mainCamera, nullptr, ShadowCasting::Off, false);
        if (EnableShadows) DrawShadows(*g.Container);
    }
}

}  // namespace vesk
