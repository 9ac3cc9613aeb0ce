#pragma once
// A boss's ground strikes: each use puts SpawnCount warning circles on the ground, TimeOffset
// seconds apart (all at once for 0), around where the hero is heading, and each blow (a meteor,
// a lightning bolt or a blade rain, by its builder) lands TelegraphTime after its warning
// appeared. A warning stays until its blow is over: a meteor's until impact, a blade rain's until
// the rain ends, a lightning bolt's until the bolt is made.
#include <memory>
#include <utility>

#include <glm/vec3.hpp>

#include "core/pooled_list.h"
#include "skills/meteor_builders.h"
#include "skills/telegraphed_skill_base.h"

namespace vesk {

class HitApplier;
class TelegraphIndicator;

/// One warning on the ground and what its blow made (-1 while nothing is).
struct TelegraphObject {
    glm::vec3 Position{0.0f};
    TelegraphIndicator* TelegraphEntity = nullptr;
    float Duration = 0;
    int Obj = -1;
};

class BossMeteor final : public TelegraphedSkillBase {
public:
    /// Room for the warnings of several uses at once; more only grow the list.
    static constexpr int kWarningRoom = 32;
    /// Tries at a spot clear of the other warnings before the last one is taken anyway.
    static constexpr int kPlacementTries = 11;

    BossMeteor(World* world, ICharacter* boss, std::shared_ptr<ActiveSkillStats> stats, float telegraphTime,
               float timeOffset, std::unique_ptr<IMeteorBuilder> builder, float fallRange,
               std::pair<float, float> range, float radialAngleInDegrees, int circularTelegraphTemplate,
               EventHandler* eventHandler);

    bool Use(ICharacter& target) override;
    std::pair<float, float> GetSkillRange() const override { return _range; }
    /// The impact notice of a meteor or the end of a blade rain.
    void OnMeteorDestroyed(int id);

    const SimplePooledList<TelegraphObject>& TelegraphObjects() const { return _telegraphObjects; }
    int MeteorsToCreate() const { return _meteorsToCreate; }
    /// Kept from the definition; the meteor builder applies its own fall range.
    float FallRange() const { return _fallRange; }
    float RadialAngleInDegrees() const { return _radialRangeInDegrees; }

protected:
    void _Update(float dt) override;

private:
    void PlaceWarning();
    void RemoveAt(int index);

    std::unique_ptr<IMeteorBuilder> _meteorBuilder;
    std::shared_ptr<HitApplier> _hitApplier;
    float _fallRange;
    ICharacter* _target = nullptr;
    int _meteorsToCreate = 0;
    SimplePooledList<TelegraphObject> _telegraphObjects;
    std::pair<float, float> _range;
    float _radialRangeInDegrees;
    float _timeOffset;
    float _timeUntilNextMeteor = 0;
};

}  // namespace vesk
