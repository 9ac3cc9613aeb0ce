/*
 * Runs a boss skill as a list of timed warnings, each followed by a blow from the meteor builder.
 * Use only arms the skill; _Update places the warnings and walks _telegraphObjects, where an entry
 * counts down, makes its blow and stays until OnMeteorDestroyed brings back the id the builder
 * gave. RemoveAt takes an entry off and releases its warning entity.
 */
#include "skills/boss_meteor.h"

#include <glm/geometric.hpp>

#include "characters/hit_applier.h"
#include "gameplay/i_character.h"
#include "platform/base/random.h"
#include "run/entity_factory.h"
#include "skills/telegraph_indicator.h"

namespace vesk {

// The base is built first and stats is moved into it, so the hit applier has to take
// _activeSkillStats instead.
BossMeteor::BossMeteor(World* world, ICharacter* boss, std::shared_ptr<ActiveSkillStats> stats,
                       float telegraphTime, float timeOffset, std::unique_ptr<IMeteorBuilder> builder,
                       float fallRange, std::pair<float, float> range, float radialAngleInDegrees,
                       int circularTelegraphTemplate, EventHandler* eventHandler)
    : TelegraphedSkillBase(world, boss, std::move(stats), telegraphTime, circularTelegraphTemplate,
                           eventHandler),
      _meteorBuilder(std::move(builder)),
      _hitApplier(std::make_shared<HitApplier>(boss, _activeSkillStats, eventHandler, "BossMeteor")),
      _fallRange(fallRange),
      _range(range),
      _radialRangeInDegrees(radialAngleInDegrees),
      _timeOffset(timeOffset) {
    _telegraphObjects.Init(kWarningRoom);
}

bool BossMeteor::Use(ICharacter& target) {
    if (RemainingCooldown() > 0) return false;
    ResetCooldown();
    _target = &target;
    _meteorsToCreate = static_cast<int>((*_activeSkillStats)[ActiveSkillStatType::SpawnCount]);
    _timeUntilNextMeteor = _timeOffset;
    return true;
}

void BossMeteor::_Update(float dt) {
    if (_meteorsToCreate > 0) {
        _timeUntilNextMeteor -= dt;
        while (_timeUntilNextMeteor <= 0 && _meteorsToCreate > 0) {
            _meteorsToCreate -= 1;
            // Set afresh, not added to, so any overshoot is dropped and a positive offset gives at
            // most one warning a frame; with 0 the loop places them all at once.
            _timeUntilNextMeteor = _timeOffset;
            PlaceWarning();
        }
    }
    for (int i = 0; i < _telegraphObjects.Count(); ++i) {
        TelegraphObject& t = _telegraphObjects[i];
        t.Duration -= dt;
        if (t.Duration > 0 || t.Obj != -1) continue;
        const int obj = _meteorBuilder->CreateMeteor(
            _world, _attachedCharacter, _activeSkillStats, _hitApplier, t.Position,
            EventDispatcher<int>::Bind<&BossMeteor::OnMeteorDestroyed>(this));
        if (obj >= 0) {
            t.Obj = obj;
            continue;
        }
        // Nothing to wait for: the warning goes now, and the walk resumes next frame.
        RemoveAt(i);
        // RemoveAt filled slot i with the last entry, which ++i would step over.
        break;
    }
}

void BossMeteor::PlaceWarning() {
    if (!_target) return;
    const float r = (*_activeSkillStats)[ActiveSkillStatType::Radius];
    // Aims where the hero should be when the blow lands: at 3 units per second and a 1.5 s
    // telegraph, 4.5 units ahead.
    const glm::vec3 predicted = _target->Position() + TargetPerceivedVelocity() * _telegraphTime;
    glm::vec3 candidate = predicted;
    Random& random = Random::Engine();
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        const glm::vec2 p = random.InsideUnitCircle();
        candidate = predicted + glm::vec3(p.x, 0, p.y) * r * 2.0f;
        bool clear = true;
        // Centres 2r apart mean that circles of radius r do not overlap: with r = 2 a candidate 3
        // away from another warning is refused, one 4 away passes.
        for (int k = 0; k < _telegraphObjects.Count() && clear; ++k)
            clear = glm::length(_telegraphObjects[k].Position - candidate) >= 2 * r;
        if (clear) break;
    }
    TelegraphIndicator* warning = nullptr;
    if (_circularTelegraphTemplate >= 0) {
        warning = EntityFactory::Instance().Instantiate<TelegraphIndicator>(
            _circularTelegraphTemplate, candidate + glm::vec3(0, 0.1f, 0), glm::quat(1, 0, 0, 0));
        warning->GetTransform().SetLocalScale(glm::vec3(r));
        warning->Show(_telegraphTime);
    }
    // Added even without a warning entity, so the blow still comes; it uses candidate itself, not
    // the spot 0.1 higher where the circle is shown.
    _telegraphObjects.Add(TelegraphObject{candidate, warning, _telegraphTime, -1});
}

void BossMeteor::OnMeteorDestroyed(int id) {
    for (int i = 0; i < _telegraphObjects.Count(); ++i)
        if (_telegraphObjects[i].Obj == id) {
            RemoveAt(i);
            return;
        }
}

void BossMeteor::RemoveAt(int index) {
    if (TelegraphIndicator* warning = _telegraphObjects[index].TelegraphEntity)
        EntityFactory::Instance().Release(&warning->GetEntity());
    _telegraphObjects.MoveLastToIndexAndPopBack(index);
}

}  // namespace vesk
