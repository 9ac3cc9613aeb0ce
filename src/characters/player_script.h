#pragma once
// The hero: moves on the ground plane in the direction its controller sets, owns up to
// MaxActiveSkillCount active and MaxPassiveSkillCount passive skills, collects drops, levels up on
// an accelerating experience curve, regenerates, dies and can be revived.
//
// Skills are reached through their header-only interfaces (IActiveSkill, SkillInfo,
// PassiveSkillInfo), so the character library does not link the skill library.
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "characters/hp_component.h"
#include "characters/i_passive_skill.h"
#include "characters/player_anim_state.h"
#include "core/pooled_list.h"
#include "core/vesk_component.h"
#include "gameplay/character_stats.h"
#include "gameplay/drop_type.h"
#include "gameplay/i_active_skill.h"
#include "gameplay/i_character.h"
#include "platform/base/inplace_function.h"
#include "platform/ui/runtime_ptr.h"

namespace vesk {

class World;
class EventHandler;
class SkillInfo;
class PassiveSkillInfo;
class XpDropScript;
class Animator;

class PlayerScript final : public VeskComponent, public ICharacter {
    VESK_COMPONENT(PlayerScript)
public:
    using ActiveSkillList = std::vector<std::unique_ptr<IActiveSkill>>;
    using PassiveSkillList = std::vector<std::unique_ptr<IPassiveSkill>>;
    /// Owned skills by definition, in the order they were first taken.
    using ActiveSkillMapping = std::vector<std::pair<SkillInfo*, IActiveSkill*>>;
    using PassiveSkillMapping = std::vector<std::pair<PassiveSkillInfo*, IPassiveSkill*>>;
    /// How a magnet pick-up reaches the drop collection: pull experience and coins within range.
    using DropMagnet = InplaceFunction<void(const glm::vec3& center, float range), 32>;

    PlayerScript() = default;
    /// A clone copies the designer values; skills, health and effects start empty.
    PlayerScript(const PlayerScript& other);
    ~PlayerScript() override;
    LateGroup GetLateGroup() const override { return LateGroup::HeroAndEffects; }

    // Designer values.
    CharacterStats BaseStats;
    float BaseCollectionRadius = 3;
    int MaxActiveSkillCount = 4;
    int MaxPassiveSkillCount = 4;
    int LevelUpParticle = -1;
    int DeathParticle = -1;
    int DamageTakenParticle = -1;
    int HealParticle = -1;
    int ReviveParticle = -1;
    std::vector<SkillInfo*> StartingSkillOptions;
    float MovementSpeed = 12;
    int BaseMaxHp = 100;
    float RegenApplyPeriod = 5;

    /// Desired direction (x -> world x, y -> world z), written by the controller.
    glm::vec2 MovementDir{0.0f};
    /// Set by the run controller: collects experience and coin drops for a magnet.
    DropMagnet CollectDropsInRange;

    /// Called by the run controller right after cloning.
    void Init(World* world, EventHandler* eventHandler);
    /// Removes all skills and starts afresh with full health on `baseStats`.
    void SetBaseStats(const CharacterStats& baseStats);
    /// Every active skill hears it is removed; both skill lists and maps are emptied.
    void RemoveSkills();
    /// Makes ahead what learning these skills during the run needs, so that a level-up allocates
    /// nothing: each active skill at level 0 (with the room its shots take in the movement pools),
    /// each passive at every level, and the hero's skill lists at their full size. Called when a
    /// run starts, after Init; it replaces an earlier preparation and leaves owned skills alone.
    /// A definition that cannot be made now is left to fail when it is learned, as before.
    void PrepareSkills(const std::vector<SkillInfo*>& skills, const std::vector<PassiveSkillInfo*>& passives);
    /// Active skills made ahead and not yet learned.
    int PreparedSkillCount() const;
    /// Upgrades an owned skill (to at most MaxLevel; true also at the top) or takes a new one at
    /// level 0 with 0.5 s to its first burst (the prepared one when there is one). False when all
    /// active slots are taken.
    bool AddOrUpgradeSkill(SkillInfo& info);
    /// Upgrades an owned passive (it moves to the end of the list) or takes a new one. False when
    /// all passive slots are taken.
    bool AddOrUpgradeSkill(PassiveSkillInfo& info);
    /// After a rewarded revive: clears enemies within 100 units and restores full health.
    void Revive();
    /// A drop reached the hero.
    void OnXpCollected(const XpDropScript& drop);
    /// The effect of a drop of `type` with payload `amount`. A type outside DropType fails with
    /// ArgumentOutOfRangeError("type").
    void OnDropCollected(DropType type, int amount);
    void OnCoinCollected(int amount);
    /// Kills every non-boss enemy within 1000 units after `delay` seconds of real time.
    void KillAll(float delay);

    // State.
    float Hp() const;
    int MaxHp() const;
    int NextXpThreshold() const { return NextXpThresholdFor(_level); }
    int Xp = 0;
    int Level() const { return _level; }
    int Coins() const { return _coins; }
    bool Alive() const { return IsAlive(); }
    const ActiveSkillList& ActiveSkills() const { return _skills; }
    const PassiveSkillList& PassiveSkills() const { return _passiveSkills; }
    const ActiveSkillMapping& ActiveSkillInfoMapping() const { return _activeSkillInfoMapping; }
    const PassiveSkillMapping& PassiveSkillInfoMapping() const { return _passiveSkillInfoMapping; }
    HpComponent* GetHpComponent() const { return _hpComponent.get(); }
    vesk::AnimState CurrentAnimState() const { return _animState; }
    /// Effects currently following the hero.
    int ParticlesOnPlayerCount() const { return _particlesOnPlayer.Count(); }

    /// Experience needed to leave `level`: 5 x the product of (0.8^(1.5 i) + 1.06) over i < level,
    /// in single precision, rounded half to even.
    static int NextXpThresholdFor(int level);

    // ICharacter.
    glm::vec3 Position() const override;
    glm::vec3 Forward() const override;
    bool CanTakeDamage() const override { return _canTakeDamage; }
    void SetCanTakeDamage(bool value) override { _canTakeDamage = value; }
    Entity& GetEntity() const override { return Component::GetEntity(); }
    vesk::World* GetWorld() const override { return _world; }
    bool IsAlive() const override;
    const CharacterStats& Stats() const override { return _modifiedStats; }
    int Heal(float amount) override;
    int ApplyDamage(float damage) override;
    void ApplyImpulse(const glm::vec3& direction, float magnitude) override;
    bool TryGetTargetOnCollision(Collider& collider, ICharacter*& target) override;

    // Engine hooks.
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    /// A touching enemy is told so on every frame the contact continues; the first report of a
    /// contact (a brush in passing) does not count, so contact damage starts on its second frame.
    void OnCollisionStay(const Collision& collision) override;

private:
    void DebugKeys();
    void FollowParticles();
    void ApplyPassives();
    void Move(float dt);
    void Regenerate(float dt);
    void LevelUp();
    void Die();
    void KillAllAction(float range);
    void StartMagnet(float range);
    void StartKillAll(float delay, float range);
    void SetAnimState(vesk::AnimState state);
    Entity* CreateParticleIfPresent(int templateId);
    void ReserveSkillLists();
    std::unique_ptr<IActiveSkill> TakePrepared(const SkillInfo& info);
    std::unique_ptr<IPassiveSkill> TakePrepared(const PassiveSkillInfo& info, int level);

    /// A passive made ahead at each of its levels (an entry is emptied when taken).
    struct PreparedPassive {
        PassiveSkillInfo* Info = nullptr;
        std::vector<std::unique_ptr<IPassiveSkill>> Levels;
    };

    int _coins = 0;
    CharacterStats _modifiedStats;
    bool _canTakeDamage = true;
    ActiveSkillList _skills;
    PassiveSkillList _passiveSkills;
    vesk::AnimState _animState = vesk::AnimState::Idle;
    bool _damageTakenThisFrame = false;
    int _healThisFrame = 0;
    ActiveSkillMapping _activeSkillInfoMapping;
    PassiveSkillMapping _passiveSkillInfoMapping;
    std::vector<std::pair<const SkillInfo*, std::unique_ptr<IActiveSkill>>> _preparedSkills;
    std::vector<PreparedPassive> _preparedPassives;
    Handle<Entity> _deathParticle;
    int _level = 0;
    SimplePooledList<Handle<Entity>> _particlesOnPlayer;
    float _regenSum = 0;
    float _regenTimer = 0;
    Handle<Animator> _animator;
    vesk::World* _world = nullptr;
    EventHandler* _eventHandler = nullptr;
    std::unique_ptr<HpComponent> _hpComponent;
};

}  // namespace vesk
