#pragma once
// GPU animation instancing: baked clips played per enemy without bones in the scene. The data
// store loads the baked file (by path, as a task that completes in a later frame); each enemy's
// AnimationInstancing component keeps its clip, time, speed and cross-fade; the scene's
// AnimationInstancingRenderer draws every enemy of one kind, material and layer with one
// instanced draw per frame (chunks of RenderWorld::kMaxInstances).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/anim/baked_animation.h"
#include "platform/render/draw_source.h"
#include "platform/render/property_set.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace vesk {

class Material;
class Mesh;
class Texture;

/// A load of animation data; copies share the same load.
class AnimationLoadTask {
public:
    AnimationLoadTask() = default;
    /// True once the load finished (well or not). The file is read on the first call made in a
    /// frame after the load was asked for.
    bool IsDone() const;
    bool Succeeded() const;
    const std::string& Error() const;
    /// Finishes the load now.
    void Wait() const;
    explicit operator bool() const { return _state != nullptr; }

    struct State;

private:
    friend class AnimationDataStore;
    std::shared_ptr<State> _state;
};

class AnimationDataStore {
public:
    static AnimationDataStore& Current();
    /// The path components use when theirs is empty (the app sets it to the assets' copy).
    static const std::string& DefaultPath();
    static void SetDefaultPath(std::string path);

    bool IsDataLoaded(std::string_view path) const;
    /// Starts loading `path` (or returns the load already under way or done).
    AnimationLoadTask LoadAsync(const std::string& path);
    /// Loads now; false with the reason in `error`.
    bool LoadNow(const std::string& path, std::string* error = nullptr);
    /// Data made in code (tests, tools) under a path of one's choice.
    void Add(const std::string& path, std::unique_ptr<BakedAnimation> data);

    const BakedAnimation* Data(std::string_view path) const;
    const Texture* DataTexture(std::string_view path) const;
    /// Reads `path` ahead for the renderer's preparation (its texture, bodies and materials) without
    /// making it loaded: Data, DataTexture and IsDataLoaded answer as before until a load of it
    /// completes. The data texture, null when it cannot be read.
    const Texture* Stage(const std::string& path);

    struct ModelAssets {
        const BakedModel* Model = nullptr;
        const Mesh* MeshRef = nullptr;
        Material* MaterialRef = nullptr;
    };
    /// The mesh (the creature kind's body) and material ("anim_instanced") of a model; null
    /// members when the model or its shader is missing.
    const ModelAssets* Assets(std::string_view path, std::string_view model);
    void Clear();

    void Complete(AnimationLoadTask::State& state);

private:
    struct Entry;
    Entry* Find(std::string_view path) const;
    void BuildAllModels(Entry& e);
    std::vector<std::unique_ptr<Entry>> _entries;
};

class AnimationInstancing : public Component, public IDrawSource {
    VESK_COMPONENT(AnimationInstancing)
public:
    AnimationInstancing() = default;
    explicit AnimationInstancing(std::string prototype) : Prototype(std::move(prototype)) {}

    /// The model (creature kind) in the data.
    std::string Prototype;
    /// Empty: AnimationDataStore::DefaultPath().
    std::string DataPath;
    /// Null: the store's mesh and material for the model.
    const Mesh* SharedMesh = nullptr;
    Material* SharedMaterial = nullptr;
    float PlaybackSpeed = 1.0f;
    /// Per-instance tint.
    glm::vec4 Color{1.0f};

    /// The data for this enemy's path is loaded and holds its model.
    bool IsLoaded() const;
    /// The clip's index, -1 when it is missing or the data is not loaded.
    int FindAnimation(std::string_view clipName) const;
    int ClipCount() const;
    /// Plays a clip from its start; an index outside the clips is ignored.
    void PlayAnimation(int index);
    /// Blends from the current clip to `index` over `duration` seconds; the clip starts at its
    /// beginning. An index outside the clips is ignored; the current clip again changes nothing.
    void CrossFade(int index, float duration);
    int CurrentAnimation() const { return _clip; }
    float CurrentTime() const { return _time; }
    /// (frame a, frame b, weight of b, 0): the instance data the shader reads.
    glm::vec4 InstanceState() const;
    const BakedModel* Model() const;
    std::uint32_t BoneCount() const;
    const std::string& ResolvedPath() const;

    void Advance(float dt);
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void ListDraws(Scene& scene, std::vector<DrawPrototype>& out) override;

private:
    mutable const BakedModel* _model = nullptr;
    int _clip = -1;
    float _time = 0;
    int _fromClip = -1;
    float _fromTime = 0;
    float _fade = 0;
    float _fadeDuration = 0;
};

/// Draws a scene's animated instances (a scene service hooked to the render world's pre-render).
class AnimationInstancingRenderer : public SceneService {
public:
    explicit AnimationInstancingRenderer(Scene& scene);
    void Add(AnimationInstancing* a);
    void Remove(AnimationInstancing* a);
    int Count() const { return static_cast<int>(_members.size()); }
    /// Queues this frame's instanced draws (the render world calls it before the cameras).
    void QueueDraws();

private:
    struct Group {
        const Mesh* MeshRef;
        Material* MaterialRef;
        const Texture* Data;
        std::uint32_t Bones;
        int Layer;
        int Count;
    };
    Scene& _scene;
    std::vector<AnimationInstancing*> _members;
    std::vector<int> _groupOf;
    std::vector<Group> _groups;
    PropertySet _props;
};

}  // namespace vesk
