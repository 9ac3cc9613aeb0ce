/*
 * Draws the blob groups queued for a frame through off-screen depth and colour passes whose
 * cameras copy the main camera. OnCreate sizes the buffers, and OnStart then settles the scales
 * and builds cameras and targets. Each FrameStep may first lower quality if frames are slow;
 * Render then culls and sorts the groups, switches the passes, runs the chosen method and narrows
 * the scissors to the areas used. Queued containers last for one Render only: pooled ones go back
 * to their pool even when drawing throws.
 */
#include "blobrender/multi_blob_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "blobrender/blob_region_meshes.h"
#include "blobrender/screen_atlas_generator.h"
#include "blobs/blob_container.h"
#include "core/i_texture_debug_display.h"
#include "core/object_pool_group.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "platform/scene/time.h"
#include "progression/i_data_manager.h"

namespace vesk {
namespace {

// A positive result sorts a behind b, so distances 5, 20, 10 come out as 20, 10, 5.
int FartherFirst(const auto& a, const auto& b) {
    return a.Distance < b.Distance ? 1 : -1;
}

}  // namespace

MultiBlobRenderer::MultiBlobRenderer() = default;

// Settings are copied; cameras, targets, arrays and registrations belong to one renderer.
MultiBlobRenderer::MultiBlobRenderer(const MultiBlobRenderer& o)
    : Component(o),
      IMultiBlobRenderer(o),
      BlitMaterial(o.BlitMaterial),
      BoxMesh(o.BoxMesh),
      CellsPerDim(o.CellsPerDim),
      Enabled(o.Enabled),
      DrawDistance(o.DrawDistance),
      EnableShadows(o.EnableShadows),
      InitialStep(o.InitialStep),
      MaxAreaCount(o.MaxAreaCount),
      PreparedGroupCount(o.PreparedGroupCount),
      MinScore(o.MinScore),
      Option(o.Option),
      RayCastStep(o.RayCastStep),
      RenderMethod(o.RenderMethod),
      ResolutionAdjustment(o.ResolutionAdjustment),
      SceneDepthShader(o.SceneDepthShader),
      ShadowMaterial(o.ShadowMaterial),
      ShowEvalCount(o.ShowEvalCount),
      SmallestInterval(o.SmallestInterval),
      SphereMaterial(o.SphereMaterial),
      SphereMaterial2(o.SphereMaterial2),
      SphereMesh(o.SphereMesh),
      SphereScale(o.SphereScale),
      UseInstancingIfSupported(o.UseInstancingIfSupported),
      LowResMat(o.LowResMat),
      UseLowRes(o.UseLowRes),
      LowQuality(o.LowQuality),
      ResScale(o.ResScale) {}

// The debug display was given raw pointers to the targets, so they are withdrawn before the
// members that own them are destroyed. The static instance is cleared only if it is still this
// renderer; a newer one stays registered.
MultiBlobRenderer::~MultiBlobRenderer() {
    WithdrawDebugTargets();
    if (s_instance == this) s_instance = nullptr;
}

float MultiBlobRenderer::ScaledDeltaTime() {
    return Time::DeltaTime();
}

// Null selects the built-in null manager. Call this after OnCreate, which creates that manager and
// overwrites _dataManager, and before OnStart, which reads the saved scales from it.
void MultiBlobRenderer::Init(IDataManager* dataManager) {
    _dataManager = dataManager ? dataManager : _nullDataManager.get();
}

void MultiBlobRenderer::OnCreate() {
    s_instance = this;
    _largeSphereTransforms.assign(MaxTotalSphereCount, glm::mat4(1.0f));
    largeSphereVecArray.assign(MaxTotalSphereCount, glm::vec4(0.0f));
    largeSphereColorArray.assign(MaxTotalSphereCount, glm::vec4(0.0f));
    _sphereTransforms.assign(MaxSphereCount, glm::mat4(1.0f));
    sphereVecArray.assign(MaxSphereCount, glm::vec4(0.0f));
    sphereColorArray.assign(MaxSphereCount, glm::vec4(0.0f));
    // DrawShadows writes into this array by index and caps its sphere count at the same constant,
    // so the two must change together.
    _tmpShadowInstanceMatrices.assign(MaxShadowSphereCount, glm::mat4(1.0f));
    if (!_depthSphereMesh) {
        // The depth passes draw each sphere as a quad that their vertex stage turns to face the
        // camera and their fragment stage cuts to the exact sphere: a unit square, the corners
        // at plus and minus a half in x and y (the transform scales it to the diameter). Two
        // points no triangle uses give it the bounds of the unit sphere it stands for.
        _depthSphereMesh = std::make_unique<Mesh>("blob depth sphere");
        MeshData& d = _depthSphereMesh->Data();
        d.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0},
                      {-0.5f, 0.5f, 0},  {0, 0, -0.5f},     {0, 0, 0.5f}};
        d.normals.assign(6, glm::vec3(0, 0, -1));
        d.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}};
        d.indices = {0, 1, 2, 0, 2, 3};
        _depthSphereMesh->Apply();
    }
    _blobGroupsToVisualize.reserve(64);
    _kept.Init(64);
    _blobLowResMat = LowResMat;
    if (_blobLowResMat) {
        // The low-resolution material gets its variant here, whatever Option says, because
        // ApplyOption reaches only the registered blob materials.
        _blobLowResMat->EnableKeyword("TUNED");
        _blobLowResMat->DisableKeyword("PARAMETRIC");
    }
    _supportsInstancing = Graphics::SupportsInstancing() && UseInstancingIfSupported;
    if (SphereMaterial) SphereMaterial->EnableInstancing = _supportsInstancing;
    if (SphereMaterial2) SphereMaterial2->EnableInstancing = _supportsInstancing;
    ApplyOption();
    _nullDataManager = std::make_unique<NullDataManager>();
    _dataManager = _nullDataManager.get();
    const Layers& layers = Layers::Current();
    // A negative result for an unknown layer name becomes layer 0, so the layer numbers stay
    // usable as they are.
    _layerDepthSphere = std::max(0, layers.NameToLayer("DepthSphere"));
    _layerBlobCube = std::max(0, layers.NameToLayer("BlobCube"));
    _layerDefault = std::max(0, layers.NameToLayer("Default"));
}

void MultiBlobRenderer::OnStart() {
    // Settings given after creation (command line, content) reach the materials before the scene's
    // programs are prepared, not at the first draw.
    ApplyOption();
    const auto& lights = RenderWorld::Of(GetScene()).Lights();
    _directionalLight = lights.empty() ? nullptr : lights.front();
    const float initialScale = std::clamp(ResolutionAdjustment.InitialScale, 0.01f, 1.0f);
    float scale = 1;
    if (!_dataManager->Valid() && initialScale < 1) {
        // Without saved data the configured scale applies, but not below MinScale: an InitialScale
        // of 0.5 with a MinScale of 0.7 starts at 0.7.
        scale = std::max(initialScale, std::min(ResolutionAdjustment.MinScale, 1.0f));
        ResolutionAdjustment.Init(scale, ResolutionAdjustment.CurrentDrawDistanceScale);
    }
    if (_dataManager->Valid()) {
        const bool noShadow = ResolutionAdjustment.DisableShadowsIfNeeded ? _dataManager->NoShadow() : false;
        if (noShadow) DisableShadows();
        // The saved scale is raised where it would bring the distance below the minimum. With an
        // initial distance of 100, a minimum of 40 and a saved 0.3, the scale becomes 0.4 and the
        // distance 40.
        const float drawDistanceScale =
            std::max(_dataManager->DrawDistanceScale(),
                     ResolutionAdjustment.MinDrawDistance / ResolutionAdjustment.InitialDrawDistance);
        // A saved scale can lower the configured one but not raise it, and MinScale is the floor.
        // Saved 0.9, initial 0.8 and minimum 0.5 give 0.8.
        const float resolutionScale = std::max(std::min(_dataManager->ResolutionScale(), initialScale),
                                               std::min(ResolutionAdjustment.MinScale, 1.0f));
        ResolutionAdjustment.Init(resolutionScale, drawDistanceScale);
        DrawDistance = ResolutionAdjustment.InitialDrawDistance * drawDistanceScale;
        scale = ResolutionAdjustment.CurrentScale();
    }
    _renderTextureScale = scale;
    PreparePropertySets();
    ScreenAtlasGenerator::Prepare(PreparedGroupCount);
    {
        // A prepared frame's draws: per group two depth draws (instanced), the composite and
        // one or two ray-marched draws per area, each with its spheres' values.
        const std::size_t groups = static_cast<std::size_t>(std::max(PreparedGroupCount, 1));
        // Four groups of up to ten areas reserve 4 × (2 × 10 + 4) = 96 draws.
        const std::size_t draws = groups * (2 * static_cast<std::size_t>(std::max(MaxAreaCount, 1)) + 4);
        RenderWorld::Of(GetScene())
            .ReserveFrame(draws, groups * 2 * MaxSphereCount, draws * 16, draws * (8 * MaxSphereCount + 64));
    }
    if (RenderMethod == 2 || RenderMethod == 3) {
        // Region draws, grids and lists are pooled: filled now rather than at each new peak of
        // groups in play. A group's grid is at most CellsPerDim cells a side (the whole screen).
        RegionPoolBudget budget;
        budget.Groups = PreparedGroupCount;
        budget.AreasPerGroup = std::max(MaxAreaCount, 1);
        budget.CellsPerSide = std::clamp(CellsPerDim, 1, 32);
        budget.SpheresPerGroup = MaxSphereCount;
        BlobRegionMeshes::Prepare(budget);
    }
    _currentResolution = {Screen::Width(), Screen::Height()};
    _mainCamera = Camera::Main();
    // Without a main camera there are no pass cameras and no targets. SetPassesActive and
    // ApplyScissors then return at once and Render runs no method, yet it still releases the
    // queued groups.
    if (!_mainCamera) return;
    const Layers& layers = Layers::Current();
    const std::uint32_t blobLayers = layers.GetMask({"DepthSphere", "BlobCube", "Sphere Node", "Character"});
    const std::uint32_t depthSphere = layers.GetMask({"DepthSphere"});
    const std::uint32_t blobCube = layers.GetMask({"BlobCube"});
    // The depth numbers of the copies follow the texture bindings: SphereMaterial samples the
    // scene depth, SphereMaterial2 samples depth target 1, and the blob materials sample both
    // depth targets and the low-resolution one. A target has to be filled before a later pass
    // reads it. The inverted mask keeps the blob layers out of the scene's depth.
    _sceneDepthCamera = CreateMainCameraCopy(*_mainCamera, "SceneDepthCamera", 0, ~blobLayers);
    _blobDepthRenderCamera1 = CreateMainCameraCopy(*_mainCamera, "BlobDepthRenderCamera1", 1, depthSphere);
    _blobDepthRenderCamera2 = CreateMainCameraCopy(*_mainCamera, "BlobDepthRenderCamera2", 2, depthSphere);
    _blobLowResDepthRenderCamera =
        CreateMainCameraCopy(*_mainCamera, "BlobLowResDepthRenderCamera", 3, blobCube);
    _blobRenderCamera = CreateMainCameraCopy(*_mainCamera, "BlobRenderCamera", 4, blobCube);
    _blitCamera = CreateMainCameraCopy(*_mainCamera, "BlitCamera", 5, blobCube);
    // The main camera's own clear: method 2's blit camera draws the background under the main
    // camera's image, the other methods leave it to the main camera, so the background is the
    // same whether blobs are drawn or not (and no pass clears with a sky it did not ask for).
    _blitCamera->Clear = _mainCamera->Clear;
    _blitCamera->BackgroundColor = _mainCamera->BackgroundColor;
    // 10 places the main camera after the copies, which use 0 to 5.
    _mainCamera->Depth = 10;
    // Must be read before the next line overwrites it; SetPassesActive puts this mode back while
    // there is nothing to draw.
    _mainCameraClear = _mainCamera->Clear;
    _mainCamera->Clear = ClearMode::Nothing;
    _passesActive = true;
    // Comes after the cameras exist, since the targets are attached to them in the same call.
    CreateRenderTargetsAndAssignToCameras();
}

void MultiBlobRenderer::PreparePropertySets() {
    // The per-draw sets are cleared and refilled for every draw; filled once with the most
    // spheres a draw takes, their storage holds every later draw.
    for (PropertySet* set : {&blobMatBlock, &blobLowResMatBlock, &_depthPropertySet, &_shadowPropertySet}) {
        // Uses the largest sphere count a draw may have, so that later draws need no more room
        // than this one.
        SetSpheres(*set, MaxSphereCount);
        for (const char* v : {"SourceRectData", "DestRectData", "CameraWorldPos", "LightDir",
                              "_LowResDepthTexture_TexelSize", "CameraForward"})
            set->SetVector(v, glm::vec4(0.0f));
        for (const char* f :
             {"UseLowRes", "LowQuality", "ShowEvalCount", "InitialStep", "SmallestInterval", "RayCastStep"})
            set->SetFloat(f, 0);
        set->Clear();
    }
    Shader::SetGlobalVector("CameraWorldPos", glm::vec4(0.0f));
    Shader::SetGlobalVector("CameraForward", glm::vec4(0.0f));
}

void MultiBlobRenderer::OnDestroy() {
    // Groups queued after the last Render would otherwise never return to their pool.
    ReleaseGroups();
    WithdrawDebugTargets();
    if (s_instance == this) s_instance = nullptr;
}

void MultiBlobRenderer::OnAppPause(bool paused) {
    // Counting starts afresh on resuming, so that the pause does not weigh on the measured frame
    // rate.
    if (!paused) ResolutionAdjustment.ResetFpsCounters();
}

Camera* MultiBlobRenderer::CreateMainCameraCopy(Camera& source, const char* name, float depth,
                                                std::uint32_t cullingMask) {
    Camera& c = source.CreateFollowingCopy(name);
    c.Depth = depth;
    c.CullingMask = cullingMask;
    c.Clear = ClearMode::Color;
    // Zero in all four channels leaves alpha 0 wherever a pass draws nothing. OnStart replaces
    // this colour for the blit camera.
    c.BackgroundColor = glm::vec4(0.0f);
    c.RenderShadows = false;
    return &c;
}

// Builds the five targets for the current screen size and scale, then binds them again everywhere.
// Assigning the new targets destroys the old ones, while cameras, materials and the debug display
// were given plain pointers, so any new user of a target must be rebound here too. A 1920 × 1080
// screen at scale 0.5 gives 960 × 540, and ResScale 4 makes the low-resolution target 240 × 135.
void MultiBlobRenderer::CreateRenderTargetsAndAssignToCameras() {
    const int w = Screen::Width(), h = Screen::Height();
    _textureDim = {std::max(1, static_cast<int>(static_cast<float>(w) * _renderTextureScale)),
                   std::max(1, static_cast<int>(static_cast<float>(h) * _renderTextureScale))};
    const int res = std::max(ResScale, 1);
    _lowResDim = {std::max(1, _textureDim.x / res), std::max(1, _textureDim.y / res)};
    auto make = [](glm::ivec2 d, int depth, const char* name) {
        auto t = std::make_unique<RenderTarget>(std::min(d.x, Texture::kMaxSide),
                                                std::min(d.y, Texture::kMaxSide), depth);
        t->Name = name;
        t->Filter = FilterMode::Nearest;
        return t;
    };
    _depthTarget1Texture = make(_textureDim, 24, "BlobDepthTarget1");
    _depthTarget2Texture = make(_textureDim, 24, "BlobDepthTarget2");
    _colorTargetTexture = make(_textureDim, 24, "BlobColorTarget");
    // The composite reads it at screen pixels: filtered, a scaled-down target's edges stay smooth.
    _colorTargetTexture->Filter = FilterMode::Linear;
    _sceneDepthTexture = make(_textureDim, 16, "SceneDepthTarget");
    _lowResRealDepthTexture = make(_lowResDim, 16, "BlobLowResDepthTarget");
    ++_targetGenerations;
    // Fresh targets have no cleared content yet, so the next ApplyScissors must open the whole
    // area once.
    _clearWhole = true;
    // The pass cameras are created together in OnStart, so testing one of them covers the others.
    if (_sceneDepthCamera) {
        _sceneDepthCamera->TargetTexture = _sceneDepthTexture.get();
        _blobDepthRenderCamera1->TargetTexture = _depthTarget1Texture.get();
        _blobDepthRenderCamera2->TargetTexture = _depthTarget2Texture.get();
        _blobLowResDepthRenderCamera->TargetTexture = _lowResRealDepthTexture.get();
        _blobRenderCamera->TargetTexture = _colorTargetTexture.get();
        // No target texture means that the blit camera draws to the screen.
        _blitCamera->TargetTexture = nullptr;
        if (SceneDepthShader) _sceneDepthCamera->SetReplacementShader(SceneDepthShader, "RenderType");
    }
    if (SphereMaterial2) SphereMaterial2->SetTexture("_DepthTexture", _depthTarget1Texture.get());
    for (Material* m : _blobMaterials)
        if (m) BindBlobMaterialTextures(*m);
    if (_blobLowResMat) {
        _blobLowResMat->SetTexture("_DepthTexture", _depthTarget2Texture.get());
        _blobLowResMat->SetTexture("_SceneDepthTexture", _depthTarget1Texture.get());
    }
    if (BlitMaterial) BlitMaterial->SetTexture("_MainTexture", _colorTargetTexture.get());
    if (SphereMaterial) SphereMaterial->SetTexture("_DepthTexture", _sceneDepthTexture.get());
    if (ITextureDebugDisplay* d = ITextureDebugDisplay::Current()) {
        // Drops the entries for the replaced targets before the new ones are listed.
        d->Clear();
        d->AddTexture(_sceneDepthTexture.get(), "_sceneDepthTexture");
        d->AddTexture(_depthTarget1Texture.get(), "_depthTarget1Texture");
        d->AddTexture(_depthTarget2Texture.get(), "_depthTarget2Texture");
        d->AddTexture(_colorTargetTexture.get(), "_colorTargetTexture");
        d->AddTexture(_lowResRealDepthTexture.get(), "_lowResRealDepthTexture");
    }
}

void MultiBlobRenderer::WithdrawDebugTargets() {
    ITextureDebugDisplay* d = ITextureDebugDisplay::Current();
    if (!d) return;
    // Removes only this renderer's own targets and passes over those not created yet, as when
    // OnStart never ran.
    for (const RenderTarget* t :
         {_sceneDepthTexture.get(), _depthTarget1Texture.get(), _depthTarget2Texture.get(),
          _colorTargetTexture.get(), _lowResRealDepthTexture.get()})
        if (t) d->RemoveTexture(t);
}

void MultiBlobRenderer::BindBlobMaterialTextures(Material& mat) const {
    // A material may be registered before the targets exist; CreateRenderTargetsAndAssignToCameras
    // binds it later, along with the others.
    if (!_depthTarget1Texture) return;
    mat.SetTexture("_DepthTexture", _depthTarget2Texture.get());
    mat.SetTexture("_SceneDepthTexture", _depthTarget1Texture.get());
    mat.SetTexture("_LowResDepthTexture", _lowResRealDepthTexture.get());
}

MaterialId MultiBlobRenderer::AddBlobMaterial(Material* blobMaterial) {
    // The id is the index in _blobMaterials, so entries must not be removed or reordered while
    // property groups hold ids. A null material takes an id as well, and MaterialOf then returns
    // null for it.
    const int id = static_cast<int>(_blobMaterials.size());
    _blobMaterials.push_back(blobMaterial);
    if (blobMaterial) {
        BindBlobMaterialTextures(*blobMaterial);
        ApplyOptionToMat(*blobMaterial);
    }
    return MaterialId(id);
}

// Describes the mesh, material, layer, instancing and shadow combinations that this renderer may
// draw, so they can be prepared ahead. A new kind of draw needs an entry here. Combinations
// lacking a mesh or material are skipped.
void MultiBlobRenderer::ListDraws(Scene&, std::vector<DrawPrototype>& out) {
    auto add = [&](const Mesh* mesh, const Material* material, int layer, bool instanced,
                   ShadowCasting casting) {
        if (!mesh || !material) return;
        DrawPrototype d;
        d.MeshRef = mesh;
        d.MaterialRef = material;
        d.Layer = layer;
        d.Instanced = instanced;
        d.Casting = casting;
        d.ReceiveShadows = false;
        out.push_back(d);
    };
    // SphereMesh serves as a switch here: without it the depth spheres are not listed, even though
    // their quad is built in any case.
    const Mesh* depthSphere = SphereMesh ? _depthSphereMesh.get() : nullptr;
    add(depthSphere, SphereMaterial, _layerDepthSphere, _supportsInstancing, ShadowCasting::Off);
    add(depthSphere, SphereMaterial2, _layerDepthSphere, _supportsInstancing, ShadowCasting::Off);
    add(SphereMesh, ShadowMaterial, _layerDefault, _supportsInstancing, ShadowCasting::ShadowsOnly);
    add(BoxMesh, _blobLowResMat, _layerBlobCube, false, ShadowCasting::Off);
    for (const Material* m : _blobMaterials) add(BoxMesh, m, _layerBlobCube, false, ShadowCasting::Off);
    add(BoxMesh, BlitMaterial, _layerBlobCube, false, ShadowCasting::Off);
    add(BoxMesh, BlitMaterial, _layerDefault, false, ShadowCasting::Off);
}

MaterialId MultiBlobRenderer::GetIdForBlobMaterial(Material* blobMaterial) {
    // Returns the first match, so a material that was added twice yields its lower id. An unknown
    // material is registered on the spot.
    for (std::size_t i = 0; i < _blobMaterials.size(); ++i)
        if (_blobMaterials[i] == blobMaterial) return MaterialId(static_cast<int>(i));
    return AddBlobMaterial(blobMaterial);
}

void MultiBlobRenderer::AddBlobGroupToVisualize(IBlobContainer* blobGroup,
                                                const BlobMaterialPropertyGroup* propertyGroup) {
    // Only the pointers are kept, so container and property group must stay alive until the next
    // Render. A BlobContainer is handed over with this call: Render releases it to the pool, and
    // the caller must not release it again.
    _blobGroupsToVisualize.push_back(BlobGroupToVisualize{blobGroup, propertyGroup});
}

void MultiBlobRenderer::ApplyOptionToMat(Material& mat) const {
    // At most one of the two keywords may be on, so each case also switches off what an earlier
    // option left enabled.
    switch (_currentOption) {
        case ShaderOption::Parametric:
            mat.EnableKeyword("PARAMETRIC");
            mat.DisableKeyword("TUNED");
            break;
        case ShaderOption::Tuned:
            mat.EnableKeyword("TUNED");
            mat.DisableKeyword("PARAMETRIC");
            break;
        case ShaderOption::NoOpt:
            mat.DisableKeyword("TUNED");
            mat.DisableKeyword("PARAMETRIC");
            break;
        default:
            throw ArgumentOutOfRangeError("Option", "not a shader option");
    }
}

void MultiBlobRenderer::ApplyOption() {
    if (Option == _currentOption) return;
    const ShaderOption previous = _currentOption;
    // Set before the loop because ApplyOptionToMat reads _currentOption. If that throws, the old
    // value returns, so the next call tries again instead of leaving early as if the option were
    // applied.
    _currentOption = Option;
    try {
        for (Material* m : _blobMaterials)
            if (m) ApplyOptionToMat(*m);
    } catch (...) {
        _currentOption = previous;
        throw;
    }
}

void MultiBlobRenderer::DisableShadows() {
    // Affects every light in the scene, not just the one that serves the blobs.
    for (Light* l : RenderWorld::Of(GetScene()).Lights()) l->Shadows = LightShadows::None;
    _shadowsDisabled = true;
}

// Takes at most one measure per slow report: first the draw distance down to its minimum, then the
// resolution until the scale is under 0.88, then the shadows if allowed, then the resolution
// again. Each measure resets the counters, so the next report judges only frames drawn after it.
void MultiBlobRenderer::ReactToFrameRate(float dt) {
    if (!ResolutionAdjustment.ReduceScaleBasedOnFps) return;
    bool slow = false;
    ResolutionAdjustment.Update(dt, slow);
    if (!slow) return;
    vesk::ResolutionAdjustment& r = ResolutionAdjustment;
    if (r.InitialDrawDistance * r.CurrentDrawDistanceScale > r.MinDrawDistance + 0.001f) {
        // With an initial distance of 100, a minimum of 50 and a rate of 0.8, the distance goes
        // 80, 64, 51.2, 50. The margin of 0.001 in the test keeps rounding from repeating the last
        // step.
        r.CurrentDrawDistanceScale = std::max(r.MinDrawDistance / r.InitialDrawDistance,
                                              r.CurrentDrawDistanceScale * r.DrawDistanceScaleRate);
        DrawDistance = r.InitialDrawDistance * r.CurrentDrawDistanceScale;
        _dataManager->SetDrawDistanceScale(r.CurrentDrawDistanceScale);
        r.ResetFpsCounters();
    } else if (r.CurrentScale() < 0.88000005f && !_dataManager->NoShadow() && r.DisableShadowsIfNeeded) {
        DisableShadows();
        _dataManager->SetNoShadow(true);
        r.ResetFpsCounters();
    } else {
        const float scale = r.ReduceScale();
        r.ResetFpsCounters();
        if (std::abs(scale - _renderTextureScale) > 0.01f) {
            _renderTextureScale = scale;
            // No real screen has this size, so Render sees a change and rebuilds the targets at
            // the new scale.
            _currentResolution = {0, 0};
            _dataManager->SetResolutionScale(scale);
        } else {
            // The scale hardly moved, so no measure is left and the adjustment switches itself
            // off.
            r.ReduceScaleBasedOnFps = false;
        }
    }
}

void MultiBlobRenderer::FrameStep(float dt) {
    // Runs first so that a lowered scale or distance already counts in this frame's Render.
    ReactToFrameRate(dt);
    Render();
}

Material* MultiBlobRenderer::MaterialOf(const BlobGroupToVisualize& g) const {
    if (!g.PropertyGroup) return nullptr;
    const int id = g.PropertyGroup->GetMaterialId().Id();
    // Ids index the vector directly, so one that was never handed out must be stopped here.
    // Callers must also expect null, from a missing property group or a registered null material.
    if (id < 0 || id >= static_cast<int>(_blobMaterials.size()))
        throw ArgumentOutOfRangeError("propertyGroup",
                                      "the material id " + std::to_string(id) + " is not registered");
    return _blobMaterials[static_cast<std::size_t>(id)];
}

void MultiBlobRenderer::ReleaseGroups() {
    // Only BlobContainer objects go back to the pool; other container types remain with whoever
    // queued them.
    for (const BlobGroupToVisualize& g : _blobGroupsToVisualize)
        if (auto* c = dynamic_cast<BlobContainer*>(g.Container)) ObjectPoolGroup::Release(c);
    _blobGroupsToVisualize.clear();
}

void MultiBlobRenderer::Render() {
    if (_mainCamera && glm::ivec2(Screen::Width(), Screen::Height()) != _currentResolution) {
        _currentResolution = {Screen::Width(), Screen::Height()};
        CreateRenderTargetsAndAssignToCameras();
    }
    // Cull by the nearest sphere surface and order far to near.
    _kept.Clear();
    const glm::vec3 eye = _mainCamera ? _mainCamera->GetTransform().Position() : glm::vec3(0.0f);
    for (const BlobGroupToVisualize& g : _blobGroupsToVisualize) {
        // An empty container keeps this largest value and is therefore culled by any ordinary draw
        // distance. A sphere of radius 5 whose centre is 30 away counts as 25, and an eye inside a
        // sphere gives a negative distance.
        float distance = std::numeric_limits<float>::max();
        for (const Sphere& s : *g.Container->Spheres())
            distance = std::min(distance, glm::length(eye - s.Center) - s.Radius);
        if (distance <= DrawDistance) {
            _kept.Add(CullEntry{g, distance});
        } else if (auto* c = dynamic_cast<BlobContainer*>(g.Container)) {
            // A culled group leaves the list here, so ReleaseGroups will not see it and its
            // container must go back now.
            ObjectPoolGroup::Release(c);
        }
    }
    _kept.Sort(FartherFirst<CullEntry, CullEntry>);
    _blobGroupsToVisualize.clear();
    // The list now holds just the kept groups in drawing order, and it is again the one place from
    // which containers are released.
    for (const CullEntry& e : _kept) _blobGroupsToVisualize.push_back(e.Group);
    _kept.Clear();
    // Six passes over off-screen targets (one of them the whole scene's depth) cost about as much
    // as the scene itself: without a group to draw they are left out.
    SetPassesActive(Enabled && !_blobGroupsToVisualize.empty());
    // Starts empty each frame: the method run below adds its regions, and ApplyScissors reads them
    // afterwards.
    _usedSource = _usedDest = UsedArea{};
    try {
        if (Enabled && _mainCamera) {
            ApplyOption();
            RunMethod();
        }
        ApplyScissors();
    } catch (...) {
        // Whatever failed, the frame's containers go back and no stale group is drawn again.
        ReleaseGroups();
        throw;
    }
    ReleaseGroups();
}

void MultiBlobRenderer::SetPassesActive(bool active) {
    if (!_sceneDepthCamera) return;
    // Only method 2 composites through the blit camera, and only methods 1 and 2 draw the
    // low-resolution pass: the other methods leave those passes out, and the main camera then
    // clears the screen itself.
    const bool lowRes = active && (RenderMethod == 1 || RenderMethod == 2);
    const bool blit = active && RenderMethod == 2;
    // Idle passes give the main camera its own clear back. In method 2 it must not clear, or it
    // would wipe what the blit camera drew; in the other methods it uses the same mode as saved in
    // the blit camera.
    const ClearMode mainClear = !active ? _mainCameraClear : blit ? ClearMode::Nothing : _blitCamera->Clear;
    // Leaving early matters beyond speed: going on would set _clearWhole each frame, and the
    // scissors would never narrow.
    if (active == _passesActive && lowRes == _blobLowResDepthRenderCamera->Enabled() &&
        blit == _blitCamera->Enabled() && mainClear == _mainCamera->Clear)
        return;
    _passesActive = active;
    // Targets that missed frames may hold anything outside what the last frame used.
    _clearWhole = true;
    for (Camera* c : {_sceneDepthCamera, _blobDepthRenderCamera1, _blobDepthRenderCamera2, _blobRenderCamera})
        c->SetEnabled(active);
    _blobLowResDepthRenderCamera->SetEnabled(lowRes);
    _blitCamera->SetEnabled(blit);
    _mainCamera->Clear = mainClear;
}

void MultiBlobRenderer::UsedArea::Add(const Rectangle& r) {
    // Bounds holds the lower corner in x, y and the upper corner in z, w. Adding start (20, 5)
    // with size (10, 10) to (0, 0, 10, 10) gives (0, 0, 30, 15).
    Bounds = glm::vec4(glm::min(glm::vec2(Bounds.x, Bounds.y), r.Start),
                       glm::max(glm::vec2(Bounds.z, Bounds.w), r.Start + r.Dim));
}

void MultiBlobRenderer::NoteUsedRegions(const PooledList<ScreenMap*>& maps) {
    for (const ScreenMap* map : maps) {
        if (!map) continue;
        // Source is the region on the screen and Destination its place in the atlas; they are kept
        // apart because different passes draw in each.
        _usedSource.Add(map->Source);
        _usedDest.Add(map->Destination);
    }
}

void MultiBlobRenderer::ApplyScissors() {
    if (!_sceneDepthCamera || !_passesActive) return;
    // A pass clears and draws only the part of its target that this frame uses, together with
    // what the last frame used there (so nothing it drew is left behind); a pixel drawn once
    // is thus cleared the frame after it stops being used. The rest stays cleared.
    auto rect = [](const UsedArea& now, const UsedArea& last, float scale, glm::ivec2 size, bool whole) {
        PixelRect r{0, 0, size.x, size.y};
        if (whole) return r;
        glm::vec4 b = now.Bounds;
        if (!last.Empty())
            b = glm::vec4(glm::min(glm::vec2(b.x, b.y), glm::vec2(last.Bounds.x, last.Bounds.y)),
                          glm::max(glm::vec2(b.z, b.w), glm::vec2(last.Bounds.z, last.Bounds.w)));
        // Still inverted bounds mean that neither this frame nor the last used anything, so the
        // pass gets an empty rectangle.
        if (b.x > b.z) return PixelRect{0, 0, 0, 0};
        // A pixel of margin: the regions' edges fall between pixels and the targets are sampled
        // at the nearest texel.
        const int x0 = std::clamp(static_cast<int>(std::floor(b.x * scale)) - 1, 0, size.x);
        const int y0 = std::clamp(static_cast<int>(std::floor(b.y * scale)) - 1, 0, size.y);
        const int x1 = std::clamp(static_cast<int>(std::ceil(b.z * scale)) + 1, 0, size.x);
        const int y1 = std::clamp(static_cast<int>(std::ceil(b.w * scale)) + 1, 0, size.y);
        // At scale 1, bounds from 10.4 to 20.2 give x0 = 9 and x1 = 22, a width of 13.
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    };
    auto apply = [](Camera* c, const PixelRect& r) {
        c->UseScissor = true;
        c->ScissorRect = r;
    };
    const RenderTarget& main = *_colorTargetTexture;
    // Read from the target itself, whose sides may have been capped at Texture::kMaxSide.
    const glm::ivec2 size(main.Width(), main.Height());
    const PixelRect screen = rect(_usedSource, _lastSource, 1.0f, size, _clearWhole);
    const PixelRect atlas = rect(_usedDest, _lastDest, 1.0f, size, _clearWhole);
    // The scene depth and blob colour passes work at screen positions, the two sphere depth passes
    // at atlas positions.
    apply(_sceneDepthCamera, screen);
    apply(_blobRenderCamera, screen);
    apply(_blobDepthRenderCamera1, atlas);
    apply(_blobDepthRenderCamera2, atlas);
    const RenderTarget& low = *_lowResRealDepthTexture;
    // Converts full-size pixels to low-resolution ones: widths of 240 and 960 give 0.25, so a
    // bound at 400 lands at 100.
    const float lowScale = static_cast<float>(low.Width()) / static_cast<float>(std::max(size.x, 1));
    apply(_blobLowResDepthRenderCamera,
          rect(_usedSource, _lastSource, lowScale, {low.Width(), low.Height()}, _clearWhole));
    // Saved only after the rectangles above have used the previous values. One frame of history is
    // enough, because each frame clears what the one before it drew.
    _lastSource = _usedSource;
    _lastDest = _usedDest;
    _clearWhole = false;
}

void MultiBlobRenderer::RunMethod() {
    switch (RenderMethod) {
        case 0:
            RenderMethod0(false);
            break;
        case 1:
            // Same path as method 0 with the flag set; SetPassesActive enables the low-resolution
            // pass for this method and not for 0.
            RenderMethod0(true);
            break;
        case 2:
            RenderMethod2();
            break;
        case 3:
            RenderMethod3();
            break;
        default:
            break;  // any other method draws nothing
    }
}

void MultiBlobRenderer::DrawShadows(const IBlobContainer& container) {
    if (!SphereMesh || !ShadowMaterial) return;
    // Spheres beyond the array's size cast no shadow.
    const int n = std::min(container.Spheres()->Count(), MaxShadowSphereCount);
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        const Sphere& s = (*container.Spheres())[i];
        glm::mat4 m(s.Radius);
        // mat4(s.Radius) puts the radius on the whole diagonal, the last element included, so this
        // column must be rewritten to set the position and bring w back to 1.
        m[3] = glm::vec4(s.Center, 1.0f);
        _tmpShadowInstanceMatrices[static_cast<std::size_t>(i)] = m;
    }
    RenderWorld& world = RenderWorld::Of(GetScene());
    // One instanced draw covers the n matrices, otherwise each sphere is drawn singly. ShadowsOnly
    // keeps these spheres out of the visible image either way.
    if (_supportsInstancing) {
        world.DrawMeshInstanced(*SphereMesh, *ShadowMaterial, _tmpShadowInstanceMatrices.data(), n,
                                &_shadowPropertySet, ShadowCasting::ShadowsOnly, false, _layerDefault,
                                nullptr);
    } else {
        for (int i = 0; i < n; ++i)
            world.DrawMesh(*SphereMesh, _tmpShadowInstanceMatrices[static_cast<std::size_t>(i)],
                           *ShadowMaterial, _layerDefault, _mainCamera, &_shadowPropertySet,
                           ShadowCasting::ShadowsOnly, false);
    }
}

}  // namespace vesk
