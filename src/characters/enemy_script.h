#pragma once
// The pooled component of every enemy, bosses included. The world creates enemies through the
// entity factory and the spawner completes their set-up with the player and the event queue. The
// AI sets the physics body's velocity each frame; health reaching 0 leaves at most one drop, chosen
// by weight, and hands the enemy back to the factory.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "characters/drop_configuration.h"
#include "characters/enemy_ai_interface.h"
#include "characters/hp_component.h"
#include "core/vesk_component.h"
#include "gameplay/character_stats.h"
#include "gameplay/i_character.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/runtime_ptr.h"
#include "run/event_dispatcher.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class World;
class EventHandler;
class PlayerScript;
class Rigidbody;
class TelegraphedSkillInfo;
class AnimationInstancing;

enum class EnemyAnimStateType : int {
    Run = 0,
    Attack = 1,
    None = 2,
};

class EnemyScript final : public VeskComponent, public ICharacter, public IPooledEntity {
    VESK_COMPONENT(EnemyScript)
public:
    EnemyScript() = default;
    /// A clone copies the designer values; the AI, health and links start afresh.
    EnemyScript(const EnemyScript& other);
    ~EnemyScript() override;

    // Designer values.
    float TargetUpdateCooldown = 0.4f;
    std::vector<DropConfiguration> Drops;
    int DeathParticleTemplate = -1;
    int HitParticleTemplate = -1;
    float Speed = 5;
    float Dps = 40;
    int MaxHp = 10;
    bool IsBoss = false;
    float BossRadius = 15;
    float BossDps = 100;
    glm::vec3 BossFollowerOffset{0, 2, -2};
    std::string AttackAnimationName;
    float AttackAnimSpeed = 1;
    std::string RunAnimationName;
    float RunAnimSpeed = 1;
    float MinIntervalBetweenSkillUsage = 3;
    std::vector<TelegraphedSkillInfo*> Skills;

    /// Stores the world; called by World::CreateEnemy.
    void Init(vesk::World& world);
    /// Creates the AI on first use (a boss AI for a boss) and starts it chasing `target`.
    void Init(PlayerScript* target, EventHandler* eventHandler);
    /// Each hand-out: full health, no death listeners, body drag 2.
    void OnInit() override;

    /// Notified with the enemy when it dies.
    EventDispatcher<EnemyScript*>& OnDestroyed() { return _onDestroyed; }
    /// The player reports a continuing contact.
    void OnTouchingPlayer();
    void SetVelocityAndRotation(const glm::vec3& velocity, const glm::quat& rotation);
    /// Moves the enemy (and its body) at once.
    void RelocateTo(const glm::vec3& position);
    void SetAnimState(EnemyAnimStateType state);
    EnemyAnimStateType AnimState() const { return _animState; }
    vesk::HpComponent* HpComponent() const { return _hpComponent.get(); }
    IEnemyAI* AI() const { return _ai.get(); }
    Rigidbody* Body() const { return _rb.Get(); }
    /// The enemy's own collider (the first on its entity), looked up once per spawn: area skills
    /// test it against thousands of enemies a frame.
    Collider* BodyCollider() const { return _collider.Get(); }
    int AttackAnimationIndex() const { return _attackAnimationIndex; }
    int RunAnimationIndex() const { return _runAnimationIndex; }

    // ICharacter.
    glm::vec3 Position() const override;
    glm::vec3 Forward() const override;
    bool CanTakeDamage() const override { return _canTakeDamage; }
    void SetCanTakeDamage(bool value) override { _canTakeDamage = value; }
    Entity& GetEntity() const override { return Component::GetEntity(); }
    vesk::World* GetWorld() const override { return _world; }
    bool IsAlive() const override;
    const CharacterStats& Stats() const override { return _stats; }
    int Heal(float amount) override;
    int ApplyDamage(float damage) override;
    void ApplyImpulse(const glm::vec3& direction, float magnitude) override;
    bool TryGetTargetOnCollision(Collider& collider, ICharacter*& target) override;

    // Engine hooks.
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Die();
    void SetUpAnimation();
    void CreateParticleIfPresent(int templateId);

    EventDispatcher<EnemyScript*> _onDestroyed;
    vesk::World* _world = nullptr;
    CharacterStats _stats;
    std::unique_ptr<IEnemyAI> _ai;
    /// Made with the clone and taken over by the first Init; until then the enemy has no AI.
    std::unique_ptr<IEnemyAI> _readyAi;
    bool _canTakeDamage = true;
    Handle<Rigidbody> _rb;
    Handle<Collider> _collider;
    EventHandler* _eventHandler = nullptr;
    EnemyAnimStateType _animState = EnemyAnimStateType::None;
    int _attackAnimationIndex = -1;
    int _runAnimationIndex = -1;
    std::unique_ptr<vesk::HpComponent> _hpComponent;
    Handle<AnimationInstancing> _instancedAnimation;
    bool _animLoaded = false;
    bool _died = false;
};

}  // namespace vesk
