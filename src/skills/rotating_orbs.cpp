/*
 * Keeps a pooled list of projectiles equal in number to the spawn count and places them on a
 * turning circle around the hero. Each update first rebuilds the ring if the count changed, then
 * advances one shared angle and derives each orb's place from it. Count, radius and speed are read
 * from the stats anew, so a modifier shows in the next update.
 */
#include "skills/rotating_orbs.h"

#include <algorithm>
#include <cmath>

#include "characters/hit_applier.h"
#include "core/object_pool_group.h"
#include "gameplay/i_character.h"
#include "platform/scene/entity.h"
#include "run/entity_factory.h"
#include "skills/full_turn.h"
#include "skills/projectile.h"

namespace vesk {

namespace {
// Orbs a ring is expected to hold at most; the list and the orb pool are made this large up front.
constexpr int kOrbRoom = 12;
}  // namespace

RotatingOrbs::RotatingOrbs(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                           int level, EventHandler* eventHandler, int projectileTemplate)
    : ActiveSkillBase(world, character, std::move(stats), level, eventHandler),
      _hitApplier(std::make_shared<HitApplier>(character, SharedStats(), eventHandler, "RotatingOrbs")),
      _projectiles(ObjectPoolGroup::Allocate<PooledList<Projectile*>>()),
      _projectileTemplate(projectileTemplate) {
    // The list starts empty, so the first Update that sees a positive count makes the orbs.
    _projectiles->Init(kOrbRoom);
    EntityFactory::Instance().Hint(_projectileTemplate, kOrbRoom);
}

RotatingOrbs::~RotatingOrbs() {
    // A skill made ahead and never learned still holds its list.
    if (_projectiles) ObjectPoolGroup::Release(_projectiles);
}

int RotatingOrbs::ProjectileCount() const {
    return Stats().GetModifiedCount(ActiveSkillStatType::SpawnCount, Character()->Stats());
}

float RotatingOrbs::Radius() const {
    return Stats().GetModifiedStat(ActiveSkillStatType::Radius, Character()->Stats());
}

float RotatingOrbs::LinearSpeed() const {
    return Stats().GetModifiedStat(ActiveSkillStatType::ProjectileSpeed, Character()->Stats());
}

void RotatingOrbs::Update(float dt) {
    _time += dt;
    // A negative count could never equal the list's count and would rebuild the ring each frame.
    const int count = std::max(0, ProjectileCount());
    if (count != _projectiles->Count()) ResetProjectiles(count);
    UpdateProjectiles(dt);
}

// Clearing the list after the release keeps a later call from releasing the same orbs twice.
void RotatingOrbs::ReleaseOrbs() {
    for (int i = 0; i < _projectiles->Count(); ++i) EntityFactory::Instance().Release((*_projectiles)[i]);
    _projectiles->Clear();
}

void RotatingOrbs::ResetProjectiles(int count) {
    ReleaseOrbs();
    ICharacter& hero = *Character();
    for (int i = 0; i < count; ++i) {
        Projectile* orb =
            EntityFactory::Instance().Instantiate<Projectile>(_projectileTemplate, hero.Position());
        // No movement component, since UpdateProjectiles sets the transforms. The orbs share one
        // hit applier.
        orb->Init(GetWorld(), &hero, SharedStats(), _hitApplier, nullptr);
        _projectiles->Add(orb);
    }
}

// Linear speed over radius is the turning rate: speed 4 at radius 2 gives 2 radians per second, so
// a wider ring turns more slowly.
void RotatingOrbs::UpdateProjectiles(float dt) {
    const int n = _projectiles->Count();
    if (n == 0) return;
    const float radius = Radius();
    // A radius of 0 would stop the ring rather than spin it infinitely fast.
    if (radius > 0) _startingAngle += LinearSpeed() / radius * dt;
    // Taking off a turn leaves the directions unchanged and stops the angle from growing until
    // float steps become coarse.
    if (_startingAngle > FullTurn::kTwoPi) _startingAngle -= FullTurn::kTwoPi;
    const glm::vec3 center = Character()->Position();
    for (int i = 0; i < n; ++i) {
        // Four orbs stand pi / 2 apart. The facing set below is the tangent, so each orb looks
        // along its path.
        const float angle = _startingAngle + FullTurn::kTwoPi / static_cast<float>(n) * static_cast<float>(i);
        const glm::vec3 offset(std::cos(angle), 0, std::sin(angle));
        (*_projectiles)[i]->GetTransform().SetPositionAndRotation(
            center + offset * radius,
            Transform::LookRotation(glm::vec3(-std::sin(angle), 0, std::cos(angle))));
    }
}

// The orbs must go back before the list that holds them. The null pointer tells the destructor
// that the list is already released; Update and Orbs must not be called afterwards, as both
// dereference it.
void RotatingOrbs::_OnRemovedFromCharacter() {
    ReleaseOrbs();
    ObjectPoolGroup::Release(_projectiles);
    _projectiles = nullptr;
}

}  // namespace vesk
