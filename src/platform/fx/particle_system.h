#pragma once
// A CPU particle system for effects: bursts and a rate of emission, random lifetime, speed and
// size, size and colour over each particle's life, gravity and drag; drawn as camera-facing
// quads with one instanced draw per system. A system that does not loop finishes when its
// duration has passed and its last particle died, then applies its stop action: pooled effects
// use Disable, which deactivates the system's entity (put the longest system on the effect's
// root with Disable, child systems with None). Enabling the entity plays it again from the start.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/base/curve.h"
#include "platform/base/random.h"
#include "platform/render/draw_source.h"
#include "platform/render/property_set.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace vesk {

class Material;
class Mesh;
class ParticleRenderer;

struct ParticleBurst {
    float Time = 0;  ///< seconds after the start
    int Count = 10;
};

/// Where particles start and which way they fly.
enum class ParticleShape : int {
    Sphere = 0,      ///< anywhere in a ball, outwards
    Hemisphere = 1,  ///< the upper half (entity up)
    Cone = 2,        ///< along the entity's forward within ConeAngle, from a disc
    Circle = 3,      ///< on a ring in the entity's xz plane, outwards
};

enum class ParticleStopAction : int { None = 0, Disable = 1, Destroy = 2 };

struct Particle {
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    float Age = 0;
    float Lifetime = 1;
    float Size = 1;
    glm::vec4 Color{1.0f};
};

class ParticleSystem : public Component, public IDrawSource {
    VESK_COMPONENT(ParticleSystem)
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    float Duration = 1.0f;
    bool Loop = false;
    bool PlayOnEnable = true;
    int MaxParticles = 200;
    float LifetimeMin = 0.5f, LifetimeMax = 1.0f;
    float SpeedMin = 2.0f, SpeedMax = 4.0f;
    float SizeMin = 0.3f, SizeMax = 0.5f;
    glm::vec4 StartColor{1.0f};
    glm::vec3 Gravity{0.0f};
    /// Fraction of the velocity lost per second.
    float Drag = 0.0f;
    float RateOverTime = 0.0f;
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape = ParticleShape::Sphere;
    float ShapeRadius = 0.1f;
    float ConeAngle = 25.0f;  ///< degrees
    /// Size multiplier over the life (0..1); empty: 1.
    Curve SizeOverLife;
    /// Colour multiplier from birth to death, blended linearly.
    glm::vec4 ColorAtBirth{1.0f};
    glm::vec4 ColorAtDeath{1.0f, 1.0f, 1.0f, 0.0f};
    ParticleStopAction StopAction = ParticleStopAction::Disable;
    /// Null: the renderer's default particle material.
    Material* SharedMaterial = nullptr;

    /// Per-system values for its draws (a tint in "_Color", as the skills give their effects).
    void SetPropertyBlock(const PropertySet& values) {
        _block.CopyFrom(values.View());
        _hasBlock = true;
    }
    void ClearPropertyBlock() {
        _block.Clear();
        _hasBlock = false;
    }
    const PropertySet* PropertyBlock() const { return _hasBlock ? &_block : nullptr; }

    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    void Emit(int count);
    /// Advances by dt seconds (the per-frame step calls it with the scaled frame time).
    void Simulate(float dt);
    bool IsPlaying() const { return _playing; }
    /// Playing or with particles left.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    float Time() const { return _time; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSceneChanged(Scene& previous) override;
    void OnUpdate() override;
    void ListDraws(Scene& scene, std::vector<DrawPrototype>& out) override;

private:
    friend class ParticleRenderer;
    void Spawn();
    std::vector<Particle> _particles;
    PropertySet _block;
    bool _hasBlock = false;
    Random _random;
    float _time = 0;
    float _emitDebt = 0;
    std::size_t _nextBurst = 0;
    bool _playing = false;
    /// Its scene's renderer, found once (a pooled effect is enabled again and again).
    ParticleRenderer& SceneRenderer();
    ParticleRenderer* _sceneRenderer = nullptr;
    /// The renderer that lists it and its slot there (none while it is not listed).
    ParticleRenderer* _renderer = nullptr;
    int _rendererSlot = -1;
};

/// Draws a scene's particle systems (a scene service hooked to the render world's pre-render), in
/// the order they were added. Adding and removing cost the same however many systems are listed:
/// pooled hit effects come and go by the hundred in a busy frame.
class ParticleRenderer : public SceneService {
public:
    explicit ParticleRenderer(Scene& scene);
    ~ParticleRenderer() override;
    /// Lists `p` last (nothing when it is listed already; taken from another renderer's list).
    void Add(ParticleSystem* p);
    /// Takes `p` off the list (nothing when it is not listed here).
    void Remove(ParticleSystem* p);
    /// Listed systems.
    int Count() const { return static_cast<int>(_systems.size()) - _holes; }
    void QueueDraws();
    const Mesh& Quad() const { return *_quad; }
    /// The system's material, or the default particle material (null when its shader is missing).
    Material* MaterialOf(const ParticleSystem& system);

private:
    /// Closes the holes removals left, keeping the order.
    void Compact();

    Scene& _scene;
    /// By the order of adding; a removed system leaves a null until the next compaction.
    std::vector<ParticleSystem*> _systems;
    int _holes = 0;
    std::unique_ptr<Mesh> _quad;
    std::unique_ptr<Material> _default;
    bool _defaultMissing = false;
};

}  // namespace vesk
