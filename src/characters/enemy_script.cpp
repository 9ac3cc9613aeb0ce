/*
 * Carries an enemy through its pooled lives: OnCreate prepares the clone, OnInit resets each life,
 * and the two Init calls connect it to its world, target and events. Each frame the AI decides and
 * calls back into this class to set pose, velocity and rotation. Damage that empties the hit
 * points leads to Die, which picks a drop, tells the listeners and hands the enemy back to the
 * world.
 */
#include "characters/enemy_script.h"

#include "characters/boss_enemy_ai.h"
#include "characters/enemy_ai.h"
#include "characters/player_script.h"
#include "gameplay/i_telegraphed_skill.h"
#include "platform/anim/animation_instancing.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"
#include "run/event_handler.h"
#include "run/world.h"
#include "run/xp_drop_script.h"

namespace vesk {

// Copies the settings and leaves out run-time state such as hit points, AI and listeners, which a
// clone must not share. A new setting has to be added to this list, or clones will start with its
// default.
EnemyScript::EnemyScript(const EnemyScript& other)
    : VeskComponent(other),
      ICharacter(other),
      IPooledEntity(other),
      TargetUpdateCooldown(other.TargetUpdateCooldown),
      Drops(other.Drops),
      DeathParticleTemplate(other.DeathParticleTemplate),
      HitParticleTemplate(other.HitParticleTemplate),
      Speed(other.Speed),
      Dps(other.Dps),
      MaxHp(other.MaxHp),
      IsBoss(other.IsBoss),
      BossRadius(other.BossRadius),
      BossDps(other.BossDps),
      BossFollowerOffset(other.BossFollowerOffset),
      AttackAnimationName(other.AttackAnimationName),
      AttackAnimSpeed(other.AttackAnimSpeed),
      RunAnimationName(other.RunAnimationName),
      RunAnimSpeed(other.RunAnimSpeed),
      MinIntervalBetweenSkillUsage(other.MinIntervalBetweenSkillUsage),
      Skills(other.Skills) {}

EnemyScript::~EnemyScript() = default;

void EnemyScript::OnCreate() {
    OnInit();
    _instancedAnimation = GetEntity().GetComponentInChildren<AnimationInstancing>(true);
    // An ordinary enemy's chase needs nothing from its spawner, so it is made with the clone
    // (pools fill before the run) instead of at its first spawn. A boss's depends on its skills.
    if (!IsBoss && !_ai && !_readyAi) _readyAi = std::make_unique<EnemyAI>();
}

// Runs once from OnCreate and again for a reused enemy. The death flag must be cleared or the next
// Die would return at once, and old listeners are dropped so that they hear nothing of the new
// life.
void EnemyScript::OnInit() {
    _died = false;
    _onDestroyed.Clear();
    if (_hpComponent)
        _hpComponent->Reset(_stats);
    else
        _hpComponent = std::make_unique<vesk::HpComponent>(MaxHp, _stats);
    _rb = GetEntity().GetComponent<Rigidbody>();
    _collider = GetEntity().GetComponent<Collider>();
    if (Rigidbody* rb = _rb.Get()) rb->SetDrag(2);
}

void EnemyScript::Init(vesk::World& world) {
    _world = &world;
}

// A boss's skills are created with the current world, so Init(World&) has to come first. The AI is
// built only on the first call; later lives keep it, and a boss keeps its skills too.
void EnemyScript::Init(PlayerScript* target, EventHandler* eventHandler) {
    _eventHandler = eventHandler;
    if (!_ai) {
        if (IsBoss) {
            std::vector<std::unique_ptr<ITelegraphedSkill>> skills;
            for (TelegraphedSkillInfo* info : Skills)
                if (info) skills.push_back(info->CreateSkill(_world, this, eventHandler));
            _ai = std::make_unique<BossEnemyAI>(std::move(skills), MinIntervalBetweenSkillUsage);
        } else {
            _ai = _readyAi ? std::move(_readyAi) : std::make_unique<EnemyAI>();
        }
    }
    // This order matters: the AI's OnInit clears its target.
    _ai->OnInit(*this, Forward(), TargetUpdateCooldown);
    _ai->SetTarget(target);
}

void EnemyScript::OnUpdate() {
    // Catches hit points lost by a way other than ApplyDamage, which calls Die itself.
    if (!IsAlive()) {
        Die();
        return;
    }
    if (!_animLoaded && _instancedAnimation && _instancedAnimation->IsLoaded()) SetUpAnimation();
    if (_ai) _ai->Update(Time::DeltaTime());
}

void EnemyScript::SetUpAnimation() {
    _animLoaded = true;
    AnimationInstancing& anim = *_instancedAnimation.Get();
    _runAnimationIndex = anim.FindAnimation(RunAnimationName);
    _attackAnimationIndex = anim.FindAnimation(AttackAnimationName);
    if (_runAnimationIndex < 0)
        Log::Error("Animation not found: " + RunAnimationName + " in " + GetEntity().Name());
    if (_attackAnimationIndex < 0)
        Log::Error("Animation not found: " + AttackAnimationName + " in " + GetEntity().Name());
    anim.PlayAnimation(_runAnimationIndex);
    // Matches the clip just started, so if the enemy is touching the player the next pose update
    // sees a change and fades to the attack.
    _animState = EnemyAnimStateType::Run;
    anim.PlaybackSpeed = RunAnimSpeed;
}

void EnemyScript::SetAnimState(EnemyAnimStateType state) {
    // The AI asks for a pose every frame; without this check the cross-fade would restart each
    // time.
    if (state == _animState) return;
    _animState = state;
    if (AnimationInstancing* anim = _instancedAnimation.Get()) {
        const bool attack = state == EnemyAnimStateType::Attack;
        anim->CrossFade(attack ? _attackAnimationIndex : _runAnimationIndex, 0.1f);
        anim->PlaybackSpeed = attack ? AttackAnimSpeed : RunAnimSpeed;
    }
}

void EnemyScript::OnTouchingPlayer() {
    if (_ai) _ai->OnPlayerTouched();
}

void EnemyScript::SetVelocityAndRotation(const glm::vec3& velocity, const glm::quat& rotation) {
    if (Rigidbody* rb = _rb.Get()) rb->SetVelocity(velocity);
    GetTransform().SetRotation(rotation);
}

// An enemy with a body is moved through the physics, one without through its transform; both keep
// the rotation.
void EnemyScript::RelocateTo(const glm::vec3& position) {
    if (Rigidbody* rb = _rb.Get())
        rb->Teleport(position, GetTransform().Rotation());
    else
        GetTransform().SetPosition(position);
}

glm::vec3 EnemyScript::Position() const {
    return GetTransform().Position();
}

glm::vec3 EnemyScript::Forward() const {
    return GetTransform().Forward();
}

bool EnemyScript::IsAlive() const {
    return _hpComponent && _hpComponent->IsAlive();
}

// Needs the hit point component that OnInit creates, as there is no null check here.
int EnemyScript::Heal(float amount) {
    return _hpComponent->Heal(amount, _stats);
}

// Returns what the hit point component reports, or 0 for an enemy that is dead or cannot take
// damage. A killing hit shows the death effect instead of the hit effect, and the latter needs a
// result above 1.
int EnemyScript::ApplyDamage(float damage) {
    if (!IsAlive() || !_canTakeDamage) return 0;
    const int n = _hpComponent->ApplyDamage(damage, _stats);
    if (!IsAlive())
        Die();
    else if (n > 1)
        CreateParticleIfPresent(HitParticleTemplate);
    return n;
}

void EnemyScript::Die() {
    if (_died) return;  // an enemy outside any world stays in the scene; it dies once
    // Set before anything is notified, so a listener that leads back here cannot cause a second
    // drop or event.
    _died = true;
    if (IsBoss && _eventHandler) _eventHandler->AddEvent(BossKilledEvent{});

    float total = 0;
    for (const DropConfiguration& d : Drops) total += d.ProbabilityWeight;
    // Weighted pick: with weights 1 and 3 and a random value of 0.5, pick is 2; the running sum 1
    // does not pass it, 4 does, so the second entry wins. The strict comparison skips zero
    // weights, and an empty list drops nothing.
    const float pick = total * Random::Engine().Value();
    float running = 0;
    for (const DropConfiguration& d : Drops) {
        running += d.ProbabilityWeight;
        if (running > pick) {
            // A winning entry with a negative template uses up the pick without dropping anything.
            if (d.DropTemplate >= 0 && _world)
                _world->CreateGem(d.DropTemplate, Position(), glm::quat(1, 0, 0, 0));
            break;
        }
    }

    CreateParticleIfPresent(DeathParticleTemplate);
    _onDestroyed.NotifyAll(this);
    // Comes last because the drop, the effect and the listeners still need the enemy and its
    // position.
    if (_world) _world->DestroyEnemy(this);
}

void EnemyScript::ApplyImpulse(const glm::vec3& direction, float magnitude) {
    // Scaling by mass cancels it out of the result: magnitude 5 along a unit direction changes the
    // velocity by 5 whether the body weighs 1 or 10.
    if (Rigidbody* rb = _rb.Get()) rb->AddForce(direction * magnitude * rb->Mass(), ForceMode::Impulse);
}

// Only a player counts as an enemy's target. The search goes up the hierarchy, so a collider on a
// child of the player works too; otherwise `target` becomes null.
bool EnemyScript::TryGetTargetOnCollision(Collider& collider, ICharacter*& target) {
    PlayerScript* player = collider.GetEntity().GetComponentInParent<PlayerScript>();
    target = player;
    return player != nullptr;
}

void EnemyScript::CreateParticleIfPresent(int templateId) {
    if (templateId < 0) return;
    // Not parented to the enemy: a pooled enemy is deactivated at death and reused later, and an
    // effect under it would neither finish nor return to its own pool.
    EntityFactory::Instance().Instantiate(templateId, Position(), true);
}

}  // namespace vesk
