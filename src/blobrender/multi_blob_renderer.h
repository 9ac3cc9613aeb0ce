#pragma once
// Draws every blob group handed in during a frame as smooth merged surfaces. Late in the frame it
// culls the groups by distance, orders them far to near, and runs one of four render methods: the
// spheres' depth goes into two depth targets (each group in its own atlas region), a ray-marching
// blob shader shades the merged surface into a colour target, and a composite draws that onto the
// screen. Six copies of the main camera render these passes. It also lowers the draw distance,
// shadows and the off-screen resolution when the frame rate stays low.
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "blobrender/blob_group_to_visualize.h"
#include "blobrender/resolution_adjustment.h"
#include "blobs/i_multi_blob_renderer.h"
#include "core/pooled_list.h"
#include "platform/render/camera.h"
#include "platform/render/draw_source.h"
#include "platform/render/property_set.h"
#include "platform/scene/component.h"

namespace vesk {

class Camera;
class IDataManager;
class Light;
class Material;
class Mesh;
class RenderData;
class RenderTarget;
struct RegionMeshSettings;
class ScreenMap;
class Shader;

enum class ShaderOption : int { NoOpt = 0, Tuned = 1, Parametric = 2 };

class MultiBlobRenderer final : public Component, public IMultiBlobRenderer, public IDrawSource {
    VESK_COMPONENT(MultiBlobRenderer)
public:
    static constexpr int MaxTotalSphereCount = 2400;
    static constexpr int MaxSphereCount = 120;
    static constexpr int MaxShadowSphereCount = 1200;

    MultiBlobRenderer();
    MultiBlobRenderer(const MultiBlobRenderer& other);
    ~MultiBlobRenderer() override;

    // Settings.
    Material* BlitMaterial = nullptr;
    /// Unit cube centred on the origin (a group's box).
    const Mesh* BoxMesh = nullptr;
    int CellsPerDim = 10;
    bool Enabled = true;
    float DrawDistance = 120;
    bool EnableShadows = false;
    float InitialStep = 0.325f;
    int MaxAreaCount = 0;
    /// Groups per frame whose region draws methods 2 and 3 make ready at start (more still draw,
    /// allocating when first reached).
    int PreparedGroupCount = 8;
    float MinScore = 0;
    ShaderOption Option = ShaderOption::Tuned;
    float RayCastStep = 0.24f;
    int RenderMethod = 0;
    vesk::ResolutionAdjustment ResolutionAdjustment;
    const Shader* SceneDepthShader = nullptr;
    Material* ShadowMaterial = nullptr;
    bool ShowEvalCount = true;
    float SmallestInterval = 0.309f;
    Material* SphereMaterial = nullptr;
    Material* SphereMaterial2 = nullptr;
    /// Sphere of diameter 1 centred on the origin.
    const Mesh* SphereMesh = nullptr;
    float SphereScale = 1;
    bool UseInstancingIfSupported = true;
    Material* LowResMat = nullptr;
    bool UseLowRes = false;
    bool LowQuality = false;
    int ResScale = 1;

    static MultiBlobRenderer* Instance() { return s_instance; }
    /// Replaces the rendering-quality settings store (null: the null store).
    void Init(IDataManager* dataManager);

    MaterialId AddBlobMaterial(Material* blobMaterial) override;
    /// The depth spheres, ray-marched boxes, composites and shadow spheres this renderer draws
    /// with the materials registered so far (the scene's start-ups register them).
    void ListDraws(Scene& scene, std::vector<DrawPrototype>& out) override;
    MaterialId GetIdForBlobMaterial(Material* blobMaterial);
    void AddBlobGroupToVisualize(IBlobContainer* blobGroup,
                                 const BlobMaterialPropertyGroup* propertyGroup) override;
    int PendingGroupCount() const { return static_cast<int>(_blobGroupsToVisualize.size()); }
    const std::vector<Material*>& BlobMaterials() const { return _blobMaterials; }

    // What set-up made (null before the start).
    Camera* MainCamera() const { return _mainCamera; }
    Camera* SceneDepthCamera() const { return _sceneDepthCamera; }
    Camera* BlobDepthRenderCamera1() const { return _blobDepthRenderCamera1; }
    Camera* BlobDepthRenderCamera2() const { return _blobDepthRenderCamera2; }
    Camera* BlobLowResDepthRenderCamera() const { return _blobLowResDepthRenderCamera; }
    Camera* BlobRenderCamera() const { return _blobRenderCamera; }
    Camera* BlitCamera() const { return _blitCamera; }
    RenderTarget* DepthTarget1() const { return _depthTarget1Texture.get(); }
    RenderTarget* DepthTarget2() const { return _depthTarget2Texture.get(); }
    RenderTarget* ColorTarget() const { return _colorTargetTexture.get(); }
    RenderTarget* SceneDepthTarget() const { return _sceneDepthTexture.get(); }
    RenderTarget* LowResTarget() const { return _lowResRealDepthTexture.get(); }
    glm::ivec2 TextureDim() const { return _textureDim; }
    glm::ivec2 LowResDim() const { return _lowResDim; }
    float RenderTextureScale() const { return _renderTextureScale; }
    bool ShadowsDisabled() const { return _shadowsDisabled; }
    /// Times the targets were made.
    int TargetGenerations() const { return _targetGenerations; }
    /// Whether the camera copies render this frame: only when there is a group to draw (otherwise
    /// the main camera clears and draws the scene alone, as without this renderer).
    bool PassesActive() const { return _passesActive; }

    /// The frame step: the frame-rate reaction, then the drawing (what the late step runs).
    void FrameStep(float dt);

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override { FrameStep(ScaledDeltaTime()); }
    LateGroup GetLateGroup() const override { return LateGroup::BlobRendering; }
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    struct CullEntry {
        BlobGroupToVisualize Group;
        float Distance = 0;
    };
    static float ScaledDeltaTime();
    void ApplyOption();
    void ApplyOptionToMat(Material& mat) const;
    void ReactToFrameRate(float dt);
    void DisableShadows();
    Camera* CreateMainCameraCopy(Camera& source, const char* name, float depth, std::uint32_t cullingMask);
    /// Makes the five targets and shows them on the current debug display, if any.
    void CreateRenderTargetsAndAssignToCameras();
    /// Takes the targets off the current debug display before they go.
    void WithdrawDebugTargets();
    void BindBlobMaterialTextures(Material& mat) const;
    void Render();
    void ReleaseGroups();
    void SetPassesActive(bool active);
    void PreparePropertySets();
    void RunMethod();

    // The render methods.
    void RenderMethod0(bool lowRes);
    void RenderMethod2();
    void RenderMethod3();
    void SetSharedParameters(Material& material, PropertySet& blobSet);
    void SetParametric(PropertySet& set) const;
    void DrawDepth(const glm::mat4* sphereTransforms, int sphereCount, PropertySet& depthPropertySet,
                   const glm::vec4& sourceRectData, const glm::vec4& destRectData);
    bool DrawUsingPartitioning(const IBlobContainer& blobGroup, float distanceToNearPlane,
                               const glm::vec4& sourceRectData, const glm::vec4& destRectData,
                               Material& blobMaterial, PooledList<RenderData*>& renderDataToRemove);
    void DrawShadows(const IBlobContainer& container);
    int FillArrays(const IBlobContainer& group, int limit, bool withAlpha, glm::vec4* vecs, glm::vec4* colors,
                   glm::mat4* transforms) const;
    glm::mat4 GroupBoxTransform(const IBlobContainer& group) const;
    int CopyRenderData(const RenderData& data);
    // The first n entries of the sphere arrays as the draw's spheres (at least one is bound).
    void SetSpheres(PropertySet& set, int n) const;
    RegionMeshSettings RegionSettings(float distanceToNearPlane, const Material& material) const;
    Material* MaterialOf(const BlobGroupToVisualize& g) const;

    static inline MultiBlobRenderer* s_instance = nullptr;

    IDataManager* _dataManager = nullptr;
    std::unique_ptr<IDataManager> _nullDataManager;
    Light* _directionalLight = nullptr;
    PropertySet _depthPropertySet, blobMatBlock, blobLowResMatBlock, _shadowPropertySet;
    std::vector<BlobGroupToVisualize> _blobGroupsToVisualize;
    SimplePooledList<CullEntry> _kept;
    std::vector<Material*> _blobMaterials;
    std::vector<glm::mat4> _largeSphereTransforms;
    std::vector<glm::vec4> largeSphereVecArray, largeSphereColorArray;
    std::vector<glm::mat4> _sphereTransforms;
    std::vector<glm::vec4> sphereVecArray, sphereColorArray;
    std::vector<glm::mat4> _tmpShadowInstanceMatrices;
    Material* _blobLowResMat = nullptr;
    std::unique_ptr<RenderTarget> _depthTarget1Texture, _depthTarget2Texture, _colorTargetTexture,
        _sceneDepthTexture, _lowResRealDepthTexture;
    ShaderOption _currentOption = ShaderOption::NoOpt;
    glm::ivec2 _currentResolution{0, 0};
    glm::ivec2 _textureDim{1, 1};
    glm::ivec2 _lowResDim{1, 1};
    float _renderTextureScale = 1;
    bool _supportsInstancing = false;
    bool _shadowsDisabled = false;
    int _targetGenerations = 0;
    bool _passesActive = false;
    ClearMode _mainCameraClear = ClearMode::Sky;
    Camera* _mainCamera = nullptr;
    Camera* _sceneDepthCamera = nullptr;
    Camera* _blobDepthRenderCamera1 = nullptr;
    Camera* _blobDepthRenderCamera2 = nullptr;
    Camera* _blobLowResDepthRenderCamera = nullptr;
    Camera* _blobRenderCamera = nullptr;
    Camera* _blitCamera = nullptr;
    int _layerDepthSphere = 0, _layerBlobCube = 0, _layerDefault = 0;
};

}  // namespace vesk
