#pragma once
// What a ground-strike skill drops on a point: a meteor, a lightning bolt or a blade rain. The
// builder returns an identifier of what it made, whose end it reports through the callback, or -1
// when it keeps no track (the bolt strikes at once).
#include <memory>

#include <glm/vec3.hpp>

#include "run/event_dispatcher.h"

namespace vesk {

class World;
class ICharacter;
class ActiveSkillStats;
class HitApplier;

class IMeteorBuilder {
public:
    using Callback = EventDispatcher<int>::Action;
    virtual ~IMeteorBuilder() = default;
    virtual int CreateMeteor(World* world, ICharacter* character,
                             const std::shared_ptr<ActiveSkillStats>& stats,
                             const std::shared_ptr<HitApplier>& hitApplier, const glm::vec3& target,
                             Callback destroyedCallback) = 0;
};

/// A meteor thrown from height 60 above a random point within fallRange of the target.
class MeteorBuilder final : public IMeteorBuilder {
public:
    static constexpr float kStartHeight = 60;
    static constexpr float kSpeed = 80;
    MeteorBuilder(int meteorTemplate, float fallRange)
        : _meteorTemplate(meteorTemplate), _fallRange(fallRange) {}
    int CreateMeteor(World* world, ICharacter* character, const std::shared_ptr<ActiveSkillStats>& stats,
                     const std::shared_ptr<HitApplier>& hitApplier, const glm::vec3& target,
                     Callback destroyedCallback) override;

private:
    int _meteorTemplate;
    float _fallRange;
};

class LightningStrikeBuilder final : public IMeteorBuilder {
public:
    explicit LightningStrikeBuilder(int strikeTemplate) : _strikeTemplate(strikeTemplate) {}
    int CreateMeteor(World* world, ICharacter* character, const std::shared_ptr<ActiveSkillStats>& stats,
                     const std::shared_ptr<HitApplier>& hitApplier, const glm::vec3& target,
                     Callback destroyedCallback) override;

private:
    int _strikeTemplate;
};

class BladeRainBuilder final : public IMeteorBuilder {
public:
    explicit BladeRainBuilder(int bladeRainTemplate) : _bladeRainTemplate(bladeRainTemplate) {}
    int CreateMeteor(World* world, ICharacter* character, const std::shared_ptr<ActiveSkillStats>& stats,
                     const std::shared_ptr<HitApplier>& hitApplier, const glm::vec3& target,
                     Callback destroyedCallback) override;

private:
    int _bladeRainTemplate;
};

}  // namespace vesk
