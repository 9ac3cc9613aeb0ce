/*
 * Keeps the cooldown and target tracking that telegraphed skills build on, and makes their warning
 * objects. Each Update lowers the timer, runs the derived skill's _Update, then measures the
 * target's velocity from its last position.
 */
#include "skills/telegraphed_skill_base.h"

#include <algorithm>

#include "gameplay/i_character.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"
#include "skills/telegraph_indicator.h"

namespace vesk {

// The timer starts at a full cooldown. It reads the member, not the parameter, which has been
// moved from by then; this relies on _activeSkillStats being declared before _timer.
TelegraphedSkillBase::TelegraphedSkillBase(World* world, ICharacter* boss,
                                           std::shared_ptr<ActiveSkillStats> stats, float telegraphTime,
                                           int circularTelegraphTemplate, EventHandler* eventHandler)
    : _attachedCharacter(boss),
      _activeSkillStats(std::move(stats)),
      _circularTelegraphTemplate(circularTelegraphTemplate),
      _eventHandler(eventHandler),
      _timer((*_activeSkillStats)[ActiveSkillStatType::Cooldown]),
      _world(world),
      _telegraphTime(telegraphTime) {}

float TelegraphedSkillBase::RemainingCooldown() const {
    // The timer keeps falling below zero until it is reset, hence the clamp. The inner max keeps
    // the upper bound from dropping under the lower one.
    return std::clamp(_timer, 0.0f, std::max(0.0f, Cooldown()));
}

void TelegraphedSkillBase::Update(ICharacter& target, float dt) {
    _timer -= dt;
    // Runs before the velocity is refreshed, so the skill sees the estimate from the previous
    // call.
    _Update(dt);
    const glm::vec3 position = target.Position();
    // The first frame has no earlier position to compare with: the target counts as standing.
    _targetPerceivedVelocity =
        dt > 0 && _hasTargetLastPos ? (position - _targetLastPos) / dt : glm::vec3(0.0f);
    _targetLastPos = position;
    _hasTargetLastPos = true;
}

Entity* TelegraphedSkillBase::MakeBossWarning(float radius) const {
    // Callers must handle null: a negative template id means there is no warning to show.
    if (_circularTelegraphTemplate < 0 || !_attachedCharacter) return nullptr;
    Entity& boss = _attachedCharacter->GetEntity();
    Entity& warning = boss.GetScene().Instantiate(TemplateStore::Current().Get(_circularTelegraphTemplate),
                                                  &boss.GetTransform());
    warning.GetTransform().SetLocalPosition(glm::vec3(0, 0.01f, 0));
    // Must follow the parenting above, since the result depends on the boss's scale: radius 3
    // under scale 2 gives local scale 1.5.
    SetWorldScale(warning, radius);
    warning.SetActive(false);
    return &warning;
}

void SetWorldScale(Entity& e, float size) {
    glm::vec3 parentScale(1.0f);
    if (Transform* parent = e.GetTransform().Parent()) parentScale = parent->LossyScale();
    // A parent axis scaled to zero is treated as 1 to avoid dividing by zero.
    const auto safe = [](float s) { return s != 0 ? s : 1.0f; };
    e.GetTransform().SetLocalScale(
        glm::vec3(size / safe(parentScale.x), size / safe(parentScale.y), size / safe(parentScale.z)));
}

}  // namespace vesk
