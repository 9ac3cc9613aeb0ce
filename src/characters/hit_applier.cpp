/*
 * Reads a skill's damage for its owner's current stats, applies it to the struck character and
 * lets the whole points lost decide what follows. A result of zero ends either path before any
 * event is queued, and on a single hit before the knock-back too.
 */
#include "characters/hit_applier.h"

#include <glm/geometric.hpp>

#include "gameplay/active_skill_stats.h"
#include "gameplay/character_stats.h"
#include "gameplay/i_character.h"
#include "run/event_handler.h"
#include "run/name_table.h"

namespace vesk {

HitApplier::HitApplier(ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                       EventHandler* eventHandler, std::string_view skillName)
    : _eventHandler(eventHandler),
      _activeSkillStats(std::move(stats)),
      _character(character),
      _skillName(NameTable::Intern(skillName)) {}

// The two events carry different numbers: a hit of 50 that takes a target's last 3 points queues
// -50 as the health change and 3 as the skill's damage.
void HitApplier::Report(ICharacter& hitCharacter, float damage, int taken) {
    if (!_eventHandler) return;
    _eventHandler->AddEvent(HpEvent(&hitCharacter, hitCharacter.Position(), -damage));
    _eventHandler->AddEvent(SkillDamageEvent(_skillName, static_cast<float>(taken)));
}

void HitApplier::OnHit(Entity& /*entity*/, ICharacter& hitCharacter) {
    const CharacterStats& owner = _character->Stats();
    const float damage = _activeSkillStats->GetModifiedStat(ActiveSkillStatType::Damage, owner);
    const int taken = hitCharacter.ApplyDamage(damage);
    if (taken <= 0) return;
    Report(hitCharacter, damage, taken);
    const float force = _activeSkillStats->GetModifiedStat(ActiveSkillStatType::KnockBackForce, owner);
    if (force > 0) {
        glm::vec3 direction = hitCharacter.Position() - _character->Position();
        const float length = glm::length(direction);
        // Two characters at the same position give length 0, and dividing by it would make the
        // impulse NaN.
        if (length > 0) hitCharacter.ApplyImpulse(direction / length, force);
    }
}

void HitApplier::OnContinousHit(Entity& /*entity*/, ICharacter& hitCharacter, float duration) {
    const CharacterStats& owner = _character->Stats();
    const float dps = _activeSkillStats->GetModifiedStat(ActiveSkillStatType::AreaDps, owner);
    // A skill without area damage leaves here, before the target is touched.
    if (dps <= 0) return;
    const float damage = dps * duration * owner[StatType::DamageMultiplier];
    const int taken = hitCharacter.ApplyDamage(damage);
    if (taken <= 0) return;
    Report(hitCharacter, damage, taken);
}

}  // namespace vesk
