/*
 * Simulates particles in world space on the CPU and turns them into instanced quads. Each update
 * ages and moves the live particles, emits new ones from the rate and the bursts, and applies the
 * stop action once nothing is playing or alive. Enabling a system lists it with its scene's
 * renderer, which walks that list before rendering and writes one instance per particle. System
 * and renderer share the slot bookkeeping: a system's _renderer and _rendererSlot must match its
 * place in the list.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_world.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace vesk {
namespace {
// Each system gets its own generator from a process-wide sequence: effects stay deterministic and
// never draw from the engine's generator, which gameplay uses.
std::uint64_t g_particleSeed = 0x5eed;
}  // namespace

ParticleSystem::ParticleSystem() : _random(++g_particleSeed) {}

// Copies the settings only. Particles, play state, property block and renderer listing start
// fresh, so a copy is never taken for a listed system.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      Duration(o.Duration),
      Loop(o.Loop),
      PlayOnEnable(o.PlayOnEnable),
      MaxParticles(o.MaxParticles),
      LifetimeMin(o.LifetimeMin),
      LifetimeMax(o.LifetimeMax),
      SpeedMin(o.SpeedMin),
      SpeedMax(o.SpeedMax),
      SizeMin(o.SizeMin),
      SizeMax(o.SizeMax),
      StartColor(o.StartColor),
      Gravity(o.Gravity),
      Drag(o.Drag),
      RateOverTime(o.RateOverTime),
      Bursts(o.Bursts),
      Shape(o.Shape),
      ShapeRadius(o.ShapeRadius),
      ConeAngle(o.ConeAngle),
      SizeOverLife(o.SizeOverLife),
      ColorAtBirth(o.ColorAtBirth),
      ColorAtDeath(o.ColorAtDeath),
      StopAction(o.StopAction),
      SharedMaterial(o.SharedMaterial),
      _random(++g_particleSeed) {}

// A system listed by hand on an inactive entity hears no OnDisable when it goes: it leaves the
// list here, or the renderer would keep drawing a freed system. (A scene's renderer outlives the
// scene's entities.)
ParticleSystem::~ParticleSystem() {
    if (_renderer) _renderer->Remove(this);
}

void ParticleSystem::OnCreate() {
    _particles.reserve(static_cast<std::size_t>(std::max(MaxParticles, 0)));
}

ParticleRenderer& ParticleSystem::SceneRenderer() {
    // A scene keeps its services until its entities are gone, and a system that moves to another
    // scene hears of it (OnSceneChanged), so the pointer stays good.
    if (!_sceneRenderer) _sceneRenderer = &GetScene().GetService<ParticleRenderer>();
    return *_sceneRenderer;
}

void ParticleSystem::OnEnable() {
    SceneRenderer().Add(this);
    if (PlayOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    if (_renderer) _renderer->Remove(this);
    _playing = false;
    _particles.clear();
}

// The cached pointer must be cleared before SceneRenderer is called, or the system would be listed
// with the old scene again.
void ParticleSystem::OnSceneChanged(Scene& previous) {
    if (auto* r = previous.FindService<ParticleRenderer>()) r->Remove(this);
    _sceneRenderer = nullptr;
    SceneRenderer().Add(this);
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime());
}

// Rewinds the clock, the emission remainder and the bursts, but leaves live particles alone.
void ParticleSystem::Play() {
    _playing = true;
    _time = 0;
    _emitDebt = 0;
    _nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the limit the request is dropped, not queued, so a large burst is cut short.
    if (static_cast<int>(_particles.size()) >= MaxParticles) return;
    const Transform& t = GetTransform();
    Particle p;
    glm::vec3 dir(0, 1, 0), offset(0.0f);
    const float tau = 2 * glm::pi<float>();
    switch (Shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // An even draw of z with an even angle spreads directions evenly over the sphere; r
            // completes the unit length.
            const float z = _random.Range(Shape == ParticleShape::Sphere ? -1.0f : 0.0f, 1.0f);
            const float a = _random.Range(0.0f, tau);
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = glm::vec3(r * std::cos(a), z, r * std::sin(a));  // y is "up" for the hemisphere
            // The cube root fills the ball evenly by volume: a draw of 0.125 lands at half the
            // radius.
            offset = dir * ShapeRadius * std::cbrt(_random.Value());
            break;
        }
        case ParticleShape::Cone: {
            const float a = _random.Range(0.0f, tau);
            // The square root keeps directions from crowding the axis: with ConeAngle 25, a draw
            // of 0.25 gives 12.5 degrees.
            const float spread = glm::radians(ConeAngle) * std::sqrt(_random.Value());
            dir = glm::vec3(std::sin(spread) * std::cos(a), std::sin(spread) * std::sin(a), std::cos(spread));
            // Offset and direction share the angle a, so a particle starting off the axis also
            // leans away from it.
            const float rr = ShapeRadius * std::sqrt(_random.Value());
            offset = glm::vec3(rr * std::cos(a), rr * std::sin(a), 0);
            break;
        }
        case ParticleShape::Circle: {
            const float a = _random.Range(0.0f, tau);
            dir = glm::vec3(std::cos(a), 0, std::sin(a));
            offset = dir * ShapeRadius;
            break;
        }
    }
    // Only rotation and position are applied, so the entity's scale does not change ShapeRadius.
    // Particles do not follow the entity after this.
    const glm::quat rot = t.Rotation();
    p.Position = t.Position() + rot * offset;
    p.Velocity = rot * dir * _random.Range(SpeedMin, SpeedMax);
    // The floor keeps the division by Lifetime in QueueDraws finite.
    p.Lifetime = std::max(_random.Range(LifetimeMin, LifetimeMax), 1e-3f);
    p.Size = _random.Range(SizeMin, SizeMax);
    p.Color = StartColor;
    _particles.push_back(p);
}

// Existing particles move before new ones are emitted, so a new particle is first drawn at age 0.
// A dt of zero or less skips everything, the stop action included.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the live particles; the dead are swapped out (order does not matter on screen).
    const float keep = Drag > 0 ? std::max(0.0f, 1.0f - Drag * dt) : 1.0f;
    // The index stays put after a removal, because the particle swapped in from the back has not
    // been stepped yet.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Gravity is added before drag, and the position uses the new velocity. Drag 2 with dt 0.1
        // keeps 0.8 of it; the clamp at 0 stops a long step from reversing the motion.
        p.Velocity = (p.Velocity + Gravity * dt) * keep;
        p.Position += p.Velocity * dt;
        ++i;
    }
    if (_playing) {
        const float from = _time;
        _time += dt;
        // Without Loop, emission is cut at Duration: with Duration 1, a step from 0.9 to 1.1 emits
        // for 0.1 s only.
        const float end = Loop ? _time : std::min(_time, Duration);
        if (from < end) {
            // The fraction carries over: at rate 10 and steps of 0.04 s the debt goes 0.4, 0.8,
            // 1.2, then one particle is emitted and 0.2 remains.
            _emitDebt += RateOverTime * (end - from);
            const int n = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(n);
            Emit(n);
        }
        // Bursts whose time has come (a looping system repeats them every Duration).
        while (!Bursts.empty()) {
            // Bursts must be sorted by Time, since a later one waits for those before it. Without
            // the Duration check, a zero Duration would wrap forever here.
            if (_nextBurst >= Bursts.size()) {
                if (!Loop || Duration <= 0) break;
                if (_time < Duration) break;
                // Subtracting keeps the overshoot: 1.05 with Duration 1 becomes 0.05, so a burst
                // at 0 fires in this same step.
                _time -= Duration;
                _nextBurst = 0;
                continue;
            }
            if (Bursts[_nextBurst].Time > _time) break;
            Emit(Bursts[_nextBurst].Count);
            ++_nextBurst;
        }
        if (Loop && Bursts.empty() && Duration > 0 && _time >= Duration) _time = std::fmod(_time, Duration);
        // A burst timed after Duration keeps a system that does not loop playing until it has
        // fired.
        if (!Loop && _time >= Duration && _nextBurst >= Bursts.size()) _playing = false;
    }
    // Reached on every step while idle, also by a system that was never played.
    if (!IsAlive()) {
        switch (StopAction) {
            case ParticleStopAction::None:
                break;
            case ParticleStopAction::Disable:
                GetEntity().SetActive(false);
                break;
            case ParticleStopAction::Destroy:
                GetEntity().Destroy();
                break;
        }
    }
}

ParticleRenderer::ParticleRenderer(Scene& scene)
    : _scene(scene), _quad(std::make_unique<Mesh>("particle quad")) {
    _systems.reserve(256);
    MeshData& d = _quad->Data();
    // The sides are 1 long and centred on the origin, so an instance's scale is the particle's
    // full width.
    d.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    d.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    d.indices = {0, 1, 2, 0, 2, 3};
    _quad->Apply();
    RenderWorld::Of(scene).PreRender().Add([this]() { QueueDraws(); });
}

ParticleRenderer::~ParticleRenderer() = default;

// A failed shader lookup is remembered, so it is not repeated for every system and frame.
Material* ParticleRenderer::MaterialOf(const ParticleSystem& system) {
    if (system.SharedMaterial) return system.SharedMaterial;
    if (!_default && !_defaultMissing) {
        const Shader* sh = ShaderLibrary::Current().Find("particles");
        _defaultMissing = sh == nullptr;
        if (sh) _default = std::make_unique<Material>(sh, "particles");
    }
    return _default.get();
}

// Describes the same quad, material, layer and shadow settings that QueueDraws uses; keep the two
// in step.
void ParticleSystem::ListDraws(Scene& scene, std::vector<DrawPrototype>& out) {
    ParticleRenderer& r = scene.GetService<ParticleRenderer>();
    DrawPrototype d;
    d.MeshRef = &r.Quad();
    d.MaterialRef = r.MaterialOf(*this);
    d.Casting = ShadowCasting::Off;
    d.ReceiveShadows = false;
    d.Instanced = true;
    d.Layer = GetEntity().Layer();
    out.push_back(d);
}

// A full list of 256 with 64 holes is compacted to 192 entries, while with 63 holes it grows. The
// slot is read after that, because compaction changes the size.
void ParticleRenderer::Add(ParticleSystem* p) {
    if (p->_renderer == this) return;
    if (p->_renderer) p->_renderer->Remove(p);
    // Full: close the holes when they are a good share of the list, else grow, so that each add
    // costs O(1) on average and a list of steady size stops growing.
    if (_systems.size() == _systems.capacity() && _holes > 0 &&
        static_cast<std::size_t>(_holes) * 4 >= _systems.size())
        Compact();
    p->_renderer = this;
    p->_rendererSlot = static_cast<int>(_systems.size());
    _systems.push_back(p);
}

void ParticleRenderer::Remove(ParticleSystem* p) {
    if (p->_renderer != this) return;
    // Leaving a null instead of erasing keeps the slots of all other systems valid.
    _systems[static_cast<std::size_t>(p->_rendererSlot)] = nullptr;
    ++_holes;
    p->_renderer = nullptr;
    p->_rendererSlot = -1;
}

void ParticleRenderer::Compact() {
    std::size_t kept = 0;
    for (ParticleSystem* s : _systems) {
        if (!s) continue;
        s->_rendererSlot = static_cast<int>(kept);
        _systems[kept++] = s;
    }
    _systems.resize(kept);
    _holes = 0;
}

void ParticleRenderer::QueueDraws() {
    // Compacting first means the loop below meets no nulls.
    if (_holes > 0) Compact();
    RenderWorld& world = RenderWorld::Of(_scene);
    for (ParticleSystem* s : _systems) {
        if (s->ParticleCount() == 0) continue;
        Material* mat = MaterialOf(*s);
        if (!mat) continue;
        const auto& ps = s->Particles();
        // Particles beyond the instance limit are still simulated but not drawn.
        const int count = std::min(static_cast<int>(ps.size()), RenderWorld::kMaxInstances);
        InstanceData* out = world.QueueInstanced(*_quad, *mat, count, s->PropertyBlock(), ShadowCasting::Off,
                                                 false, s->GetEntity().Layer(), nullptr);
        const bool sized = !s->SizeOverLife.Keys().empty();
        for (int i = 0; i < count; ++i) {
            const Particle& p = ps[static_cast<std::size_t>(i)];
            // Stays below 1, because Simulate removes a particle once its Age reaches its
            // Lifetime.
            const float life = p.Age / p.Lifetime;
            const float size = p.Size * (sized ? s->SizeOverLife.Evaluate(life) : 1.0f);
            InstanceData& d = out[i];
            // The three rows form a uniform scale with the position in the last column and no
            // rotation.
            d.Row0 = {size, 0, 0, p.Position.x};
            d.Row1 = {0, size, 0, p.Position.y};
            d.Row2 = {0, 0, size, p.Position.z};
            // With the default colours, alpha is 0.75 of the particle's own at a quarter of its
            // life.
            d.Color = p.Color * glm::mix(s->ColorAtBirth, s->ColorAtDeath, life);
            d.Data = {life, 0, 0, 0};
        }
    }
}

}  // namespace vesk
