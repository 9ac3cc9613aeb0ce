/*
 * Drops its blades at a steady rate, waits out the fall of the last one, then releases itself and
 * reports its Id. OnInit clears the run state and Init must follow it, as OnUpdate idles while
 * _world is null. Once _finished is set, OnUpdate stops spawning and only counts _timer down.
 */
#include "skills/blade_rain.h"

#include "platform/base/random.h"
#include "platform/scene/templates.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "run/entity_factory.h"
#include "skills/falling_object.h"

namespace vesk {

void BladeRain::OnInit() {
    Id = -1;
    _onDestroyedCallback = Callback{};
    _world = nullptr;
    _shooterCharacter = nullptr;
    _finished = false;
    _remainingBladeCount = BladeCount;
    _partialBlades = 0;
}

void BladeRain::Init(World* world, ICharacter* shooter, std::shared_ptr<IHitListener> hitApplier,
                     const glm::vec3& groundPos, float radius, Callback onDestroyedCallback) {
    _world = world;
    _shooterCharacter = shooter;
    _hitApplier = std::move(hitApplier);
    _groundPos = groundPos;
    _radius = radius;
    _onDestroyedCallback = onDestroyedCallback;
    Id = _nextId++;
}

void BladeRain::OnUpdate() {
    if (!_world) return;
    const float dt = Time::DeltaTime();
    if (!_finished) {
        // The fraction of a blade carries over between frames: 10 blades in 5 s make 2 per second,
        // so a 0.25 s frame adds 0.5 and every second such frame drops one.
        _partialBlades += static_cast<float>(BladeCount) / RainDuration * dt;
        while (_partialBlades >= 1 && !_finished) {
            _partialBlades -= 1;
            SpawnBlade();
            if (_remainingBladeCount <= 0) {
                _finished = true;
                float startingSpeed = 20;
                if (FallingObject >= 0)
                    if (const auto* blade =
                            TemplateStore::Current().Get(FallingObject).GetComponent<vesk::FallingObject>())
                        startingSpeed = blade->StartingSpeed;
                // A drop of 60 at speed 20 gives a wait of 3 s; a speed of 0 or less ends the wait
                // on the next update.
                _timer = startingSpeed > 0 ? BladeStartHeight / startingSpeed : 0;
            }
        }
        return;
    }
    _timer -= dt;
    if (_timer <= 0) {
        // Copied first, since Release gives this object back to its pool before the callback runs.
        const Callback callback = _onDestroyedCallback;
        const int id = Id;
        _world = nullptr;
        EntityFactory::Instance().Release(&GetEntity());
        if (callback.Invoke) callback(id);
    }
}

// A missing template still uses up a blade, so the rain ends on time.
void BladeRain::SpawnBlade() {
    _remainingBladeCount -= 1;
    if (FallingObject < 0) return;
    Random& random = Random::Engine();
    const glm::vec2 a = random.InsideUnitCircle() * _radius;
    const glm::vec2 c = random.InsideUnitCircle() * _radius;
    const glm::vec3 position = _groundPos + glm::vec3(a.x, BladeStartHeight, a.y);
    const glm::vec3 look(c.x, 0, c.y);
    const glm::quat rotation = glm::length(look) > 0 ? Transform::LookRotation(look) : glm::quat(1, 0, 0, 0);
    vesk::FallingObject* blade =
        EntityFactory::Instance().Instantiate<vesk::FallingObject>(FallingObject, position, rotation);
    blade->Init(_world, _shooterCharacter, _hitApplier);
}

}  // namespace vesk
