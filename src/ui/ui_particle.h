#pragma once
// Bursts of interface particles (coins) that spread out from an origin and fly to a target, usually
// the coin counter. Each arrival is reported once, late in the frame it happened, so a caller can
// credit one coin per arriving particle; bursts larger than maxCount fly maxCount particles and count
// the rest after a short delay, so the reported total is always the requested count.
#include <vector>

#include <glm/vec2.hpp>

#include "core/vesk_component.h"
#include "platform/base/inplace_function.h"

namespace vesk {

class Entity;

class UIParticle : public VeskComponent {
    VESK_COMPONENT(UIParticle)
public:
    UIParticle() = default;
    UIParticle(const UIParticle& o)
        : VeskComponent(o),
          particleTemplate(o.particleTemplate),
          spread(o.spread),
          maxCount(o.maxCount),
          spreadTime(o.spreadTime),
          moveTime(o.moveTime) {}

    /// Template id (TemplateStore) of one particle: an interface rectangle with an image.
    int particleTemplate = -1;
    /// Interface entity the particles fly under (drawn above the screens).
    Entity* parent = nullptr;
    Entity* originEntity = nullptr;
    Entity* targetEntity = nullptr;
    /// Half-width, in screen pixels, of the square the particles spread into.
    float spread = 120.0f;
    /// Particles in flight at once; the rest of a burst is counted without a visual.
    int maxCount = 30;
    /// Duration ranges (seconds, real time) of the spread and of the flight to the target.
    glm::vec2 spreadTime{0.4f, 0.8f};
    glm::vec2 moveTime{0.5f, 0.7f};

    void CreateParticle(int count, Action completed = {}, Action eachOneCompleted = {});
    void CreateParticle(int count, Entity& origin, Action completed = {}, Action eachOneCompleted = {});
    void CreateParticle(int count, Entity& origin, Entity& target, Action completed = {},
                        Action eachOneCompleted = {});
    /// The spread step alone (each particle goes back to the pool when it has spread); no callbacks.
    void OnlySpread(int count, Entity& origin);

    /// Arrivals still to be reported for the running burst.
    int RemainingCount() const { return _remainingCount; }
    /// Particles of this component's pool currently on screen.
    int VisibleCount() const;

    void OnStart() override;
    void OnLateUpdate() override;

private:
    void EnsurePool();
    /// Hands out up to n particles into _batch, placed on the screen point.
    void TakeParticles(int n, glm::vec2 screenPos);
    void Arrive(Entity* particle);

    std::vector<Entity*> _batch;  ///< reserved for maxCount when the pool is made
    int _count = 0;
    bool _isUpdate = false;
    int _remainingCount = 0;
    Action _eachOneCompleted;
    Action _completed;
};

}  // namespace vesk
