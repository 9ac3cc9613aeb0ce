/*
 * Runs the hero: each frame the modified stats are rebuilt from the base stats and the passives,
 * and then movement, the active skills and regeneration read them. SetBaseStats creates the health
 * component, and until then the hero counts as dead and the update stops early. Collected drops
 * turn into experience, coins, health or a delayed area action, and results leave as queued
 * events. Damage and healing leave marks that OnLateUpdate turns into particles. Skills can be
 * made ahead by PrepareSkills; AddOrUpgradeSkill takes those first and creates the rest on demand.
 */
#include "characters/player_script.h"

#include <cmath>
#include <exception>
#include <limits>

#include <glm/geometric.hpp>

#include "blobs/query_manager.h"
#include "characters/dev_mode.h"
#include "characters/enemy_script.h"
#include "characters/passive_skill_info.h"
#include "gameplay/skill_info.h"
#include "platform/anim/animator.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/scene/entity.h"
#include "platform/scene/routines.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"
#include "run/event_handler.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "services/vibration_manager.h"

namespace vesk {

namespace {
constexpr int kParticleReserve = 32;
constexpr float kKillAllDamage = 2000000000.0f;
constexpr float kMaxThreshold = 2147483648.0f;  // 2^31, the first float above every int
}  // namespace

// A clone takes the designer values and starts without skills, health or links; skills are created
// with a pointer to their owner, so a clone could not share them.
PlayerScript::PlayerScript(const PlayerScript& other)
    : VeskComponent(other),
      ICharacter(other),
      BaseStats(other.BaseStats),
      BaseCollectionRadius(other.BaseCollectionRadius),
      MaxActiveSkillCount(other.MaxActiveSkillCount),
      MaxPassiveSkillCount(other.MaxPassiveSkillCount),
      LevelUpParticle(other.LevelUpParticle),
      DeathParticle(other.DeathParticle),
      DamageTakenParticle(other.DamageTakenParticle),
      HealParticle(other.HealParticle),
      ReviveParticle(other.ReviveParticle),
      StartingSkillOptions(other.StartingSkillOptions),
      MovementSpeed(other.MovementSpeed),
      BaseMaxHp(other.BaseMaxHp),
      RegenApplyPeriod(other.RegenApplyPeriod) {}

PlayerScript::~PlayerScript() = default;

void PlayerScript::Init(vesk::World* world, EventHandler* eventHandler) {
    // Skills made ahead belong to the world and event handler they were made for.
    if (world != _world || eventHandler != _eventHandler) {
        _preparedSkills.clear();
        _preparedPassives.clear();
    }
    _world = world;
    _eventHandler = eventHandler;
    SetAnimState(AnimState::Idle);
}

void PlayerScript::OnCreate() {
    _particlesOnPlayer.Init(kParticleReserve);
    ReserveSkillLists();
    _animator = GetEntity().GetComponentInChildren<Animator>(true);
}

void PlayerScript::OnStart() {
    _modifiedStats.ResetTo(BaseStats);
    SetBaseStats(CharacterStats());
    SetAnimState(AnimState::Idle);
}

void PlayerScript::OnDestroy() {
    RemoveSkills();
}

void PlayerScript::SetBaseStats(const CharacterStats& baseStats) {
    RemoveSkills();
    _modifiedStats = CharacterStats();
    BaseStats = baseStats;
    // The maximum comes from default stats at this point. A multiplier in baseStats reaches it
    // with the next Regenerate, which raises current health by the same amount.
    _hpComponent = std::make_unique<HpComponent>(BaseMaxHp, _modifiedStats);
    ApplyPassives();
}

void PlayerScript::RemoveSkills() {
    // Each skill hears of its removal while it still exists. The mappings hold raw pointers into
    // the two owning lists, so all four are emptied together.
    for (auto& s : _skills) s->OnRemovedFromCharacter();
    _skills.clear();
    _passiveSkills.clear();
    _activeSkillInfoMapping.clear();
    _passiveSkillInfoMapping.clear();
}

// Reserving up front means that adding a skill within these counts does not reallocate the lists
// during play. At least 4 places are kept even when the limits are lower.
void PlayerScript::ReserveSkillLists() {
    const auto active = static_cast<std::size_t>(std::max(MaxActiveSkillCount, 4));
    const auto passive = static_cast<std::size_t>(std::max(MaxPassiveSkillCount, 4));
    _skills.reserve(active);
    _activeSkillInfoMapping.reserve(active);
    _passiveSkills.reserve(passive);
    _passiveSkillInfoMapping.reserve(passive);
}

// Replaces whatever was prepared before and skips null and repeated entries. Active skills are
// made at level 0 only, because an upgrade changes them in place; passives are made at every
// level, because an upgrade swaps in a new object.
void PlayerScript::PrepareSkills(const std::vector<SkillInfo*>& skills,
                                 const std::vector<PassiveSkillInfo*>& passives) {
    _preparedSkills.clear();
    _preparedPassives.clear();
    ReserveSkillLists();
    _preparedSkills.reserve(skills.size());
    for (SkillInfo* info : skills) {
        if (!info) continue;
        bool seen = false;
        for (const auto& entry : _preparedSkills) seen = seen || entry.first == info;
        if (seen) continue;
        try {
            _preparedSkills.emplace_back(info, info->Create(0, _world, this, _eventHandler));
        } catch (const std::exception& e) {
            // The failed skill has no entry, so AddOrUpgradeSkill will try to create it when it is
            // chosen.
            Log::Warning("skill '" + info->Name + "' not prepared ahead: " + e.what());
        }
    }
    _preparedPassives.reserve(passives.size());
    for (PassiveSkillInfo* info : passives) {
        if (!info) continue;
        bool seen = false;
        for (const auto& entry : _preparedPassives) seen = seen || entry.Info == info;
        if (seen) continue;
        PreparedPassive& entry = _preparedPassives.emplace_back();
        entry.Info = info;
        // An empty level table makes MaxLevel() -1: nothing is reserved and the loop below does
        // not run. Three values give levels 0 to 2.
        entry.Levels.reserve(static_cast<std::size_t>(std::max(info->MaxLevel() + 1, 0)));
        for (int level = 0; level <= info->MaxLevel(); ++level) entry.Levels.push_back(info->Create(level));
    }
}

int PlayerScript::PreparedSkillCount() const {
    int n = 0;
    // Entries stay in the list after their skill is taken, so only those still holding one count.
    for (const auto& entry : _preparedSkills) n += entry.second ? 1 : 0;
    return n;
}

std::unique_ptr<IActiveSkill> PlayerScript::TakePrepared(const SkillInfo& info) {
    for (auto& entry : _preparedSkills)
        if (entry.first == &info && entry.second) return std::move(entry.second);
    return nullptr;
}

std::unique_ptr<IPassiveSkill> PlayerScript::TakePrepared(const PassiveSkillInfo& info, int level) {
    for (PreparedPassive& entry : _preparedPassives) {
        if (entry.Info != &info) continue;
        // A level outside the table returns null here, and the caller's Create then throws for it.
        if (level < 0 || level >= static_cast<int>(entry.Levels.size())) return nullptr;
        return std::move(entry.Levels[static_cast<std::size_t>(level)]);
    }
    return nullptr;
}

// Starting from the base values each time keeps bonuses from piling up: a passive applied on every
// frame would otherwise multiply its own earlier result.
void PlayerScript::ApplyPassives() {
    _modifiedStats.ResetTo(BaseStats);
    for (auto& p : _passiveSkills) p->Apply(BaseStats, _modifiedStats);
}

bool PlayerScript::AddOrUpgradeSkill(SkillInfo& info) {
    for (auto& [definition, skill] : _activeSkillInfoMapping) {
        if (definition != &info) continue;
        // At the top level the same level is set again and the call still succeeds. An owned skill
        // is found before the slot check, so full slots do not block an upgrade.
        const int newLevel = std::min(info.MaxLevel(), skill->Level() + 1);
        skill->SetLevel(newLevel, info.CreateStatForLevel(newLevel));
        return true;
    }
    if (static_cast<int>(_skills.size()) >= MaxActiveSkillCount) return false;
    std::unique_ptr<IActiveSkill> skill = TakePrepared(info);
    if (skill)
        skill->SetLevel(0, info.CreateStatForLevel(0));  // the level tables as they stand now
    else
        skill = info.Create(0, _world, this, _eventHandler);
    // Replaces the wait the skill was made with: a PeriodicHeal, which starts on its full
    // cooldown, first heals after 0.5 s here.
    skill->SetRemainingCooldown(0.5f);
    // The raw pointer is taken before the move below empties the local; the skill itself stays at
    // the same address.
    _activeSkillInfoMapping.emplace_back(&info, skill.get());
    _skills.push_back(std::move(skill));
    return true;
}

bool PlayerScript::AddOrUpgradeSkill(PassiveSkillInfo& info) {
    int newLevel = 0;
    std::pair<PassiveSkillInfo*, IPassiveSkill*>* owned = nullptr;
    for (auto& entry : _passiveSkillInfoMapping)
        if (entry.first == &info) owned = &entry;
    // An owned passive at its top level is rebuilt at that same level.
    if (owned)
        newLevel = std::min(info.MaxLevel(), owned->second->Level() + 1);
    else if (static_cast<int>(_passiveSkills.size()) >= MaxPassiveSkillCount)
        return false;
    // Made before the owned one goes: a definition that fails to make it leaves the hero as it was.
    std::unique_ptr<IPassiveSkill> passive = TakePrepared(info, newLevel);
    if (!passive) passive = info.Create(newLevel);
    if (owned) {
        for (auto it = _passiveSkills.begin(); it != _passiveSkills.end(); ++it)
            if (it->get() == owned->second) {
                // This destroys the old passive, so the mapping's pointer dangles until it is
                // replaced just below.
                _passiveSkills.erase(it);
                break;
            }
        owned->second = passive.get();
    } else {
        _passiveSkillInfoMapping.emplace_back(&info, passive.get());
    }
    // An upgraded passive goes to the end of the list and is therefore applied after the others
    // from now on.
    _passiveSkills.push_back(std::move(passive));
    return true;
}

void PlayerScript::OnUpdate() {
    DebugKeys();
    FollowParticles();
    // Debug keys and particles come first so that a dead hero can still be revived by key and its
    // effects still follow and get released.
    if (!IsAlive()) return;
    const float dt = Time::DeltaTime();
    // Must precede movement, skills and regeneration, which all read the modified stats.
    ApplyPassives();
    const glm::vec3 before = GetTransform().Position();
    Move(dt);
    const bool moved = GetTransform().Position() != before;
    // The index and the size are read afresh each turn, so the loop survives a skill being added
    // during an Update.
    for (std::size_t i = 0; i < _skills.size(); ++i) _skills[i]->Update(dt);
    Regenerate(dt);
    SetAnimState(moved ? AnimState::Running : AnimState::Idle);
}

void PlayerScript::OnLateUpdate() {
    // Several hits within one frame show a single particle.
    if (_damageTakenThisFrame) {
        CreateParticleIfPresent(DamageTakenParticle);
        _damageTakenThisFrame = false;
    }
    // A heal of 5 points or fewer shows no particle.
    if (_healThisFrame > 5) CreateParticleIfPresent(HealParticle);
    _healThisFrame = 0;
}

void PlayerScript::DebugKeys() {
    if (!DevMode::Enabled()) return;
    const Input& in = Input::Current();
    if (in.GetKeyDown(Key::H)) Heal(10);
    if (in.GetKeyDown(Key::R) && !IsAlive()) Revive();
    if (in.GetKeyDown(Key::I)) ApplyDamage(10);
    if (in.GetKeyDown(Key::L)) LevelUp();
    if (in.GetKeyDown(Key::C)) StartMagnet(10000);
    if (in.GetKeyDown(Key::V)) StartKillAll(0.5f, 10000);
}

void PlayerScript::FollowParticles() {
    const glm::vec3 p = GetTransform().Position();
    // Runs backwards because removal fills the gap with the last element, which has already been
    // visited.
    for (int i = _particlesOnPlayer.Count() - 1; i >= 0; --i) {
        Entity* e = _particlesOnPlayer[i].Get();
        if (e && e->ActiveSelf()) {
            e->GetTransform().SetPosition(p);
            continue;
        }
        _particlesOnPlayer.MoveLastToIndexAndPopBack(i);
        // A particle that switched itself off goes back to the factory; one whose entity is gone
        // is just dropped from the list.
        if (e) EntityFactory::Instance().Release(e);
    }
}

void PlayerScript::Move(float dt) {
    if (dt <= 0 || glm::length(MovementDir) <= 0) return;
    const glm::vec2 dir = glm::normalize(MovementDir);
    // The input's y becomes world z. Speed 5 with a multiplier of 1.2 over 0.1 s moves the hero
    // 0.6 units.
    const glm::vec3 velocity =
        glm::vec3(dir.x, 0, dir.y) * MovementSpeed * _modifiedStats[StatType::MovementSpeedMultiplier];
    Transform& t = GetTransform();
    t.SetPositionAndRotation(t.Position() + velocity * dt, Transform::LookRotation(glm::normalize(velocity)));
}

void PlayerScript::Regenerate(float dt) {
    // Passives may have changed the multiplier this frame, so the maximum is refreshed before it
    // is compared and used.
    _hpComponent->Update(_modifiedStats);
    if (_hpComponent->Hp() >= _hpComponent->MaxHp) {
        // While health is full the sum and timer keep restarting, so the first regeneration comes
        // about one whole period after the hero is hurt.
        _regenSum = 0;
        _regenTimer = RegenApplyPeriod;
    }
    _regenTimer -= dt;
    // HpRegen is the share of maximum health restored per period: 0.02 of 100 points with a period
    // of 5 s adds up to 2 points over those 5 s.
    _regenSum +=
        _modifiedStats[StatType::HpRegen] * static_cast<float>(_hpComponent->MaxHp) * dt / RegenApplyPeriod;
    if (_regenTimer <= 0) {
        _regenTimer = RegenApplyPeriod;
        Heal(_regenSum);
        _regenSum = 0;
    }
}

int PlayerScript::NextXpThresholdFor(int level) {
    float threshold = 5.0f;
    // The growth factor shrinks from 2.06 towards 1.06. Level 0 needs 5; level 1 needs 5 × 2.06 =
    // 10.3, rounded to 10; level 2 needs 10.3 × 1.7755 = 18.29, rounded to 18.
    for (int i = 0; i < level && threshold < kMaxThreshold; ++i)
        threshold *= std::pow(0.8f, 1.5f * static_cast<float>(i)) + 1.06f;
    // Past level 295 the product leaves the int range; converting it would be undefined.
    if (threshold >= kMaxThreshold) return std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(threshold));
}

void PlayerScript::OnXpCollected(const XpDropScript& drop) {
    OnDropCollected(drop.DropType, drop.XpAmount);
    VibrationManager::Haptic(HapticType::LightImpact, 0.3f);
}

void PlayerScript::OnDropCollected(DropType type, int amount) {
    switch (type) {
        case DropType::Xp:
            Xp += amount;
            // One drop can give several levels, so the threshold is read again after each. With
            // thresholds of 5, 10 and 18, 17 points give two levels and leave 2.
            for (int threshold = NextXpThreshold(); Xp >= threshold; threshold = NextXpThreshold()) {
                Xp -= threshold;
                LevelUp();
            }
            break;
        case DropType::Coin:
            OnCoinCollected(amount);
            break;
        case DropType::Heal:
            // The amount is a percentage of maximum health: 20 with a maximum of 150 heals 30.
            Heal(static_cast<float>(amount) * static_cast<float>(MaxHp()) / 100.0f);
            break;
        case DropType::Magnet:
            StartMagnet(static_cast<float>(amount));
            break;
        case DropType::KillAll:
            // For this drop and the magnet, the amount is the range of the effect.
            StartKillAll(0.5f, static_cast<float>(amount));
            break;
        case DropType::SkillChest:
            if (_eventHandler) _eventHandler->AddEvent(SkillChestCollectedEvent{});
            Log::Info("Chest");
            break;
        default:
            throw ArgumentOutOfRangeError("type");
    }
}

void PlayerScript::OnCoinCollected(int amount) {
    _coins += amount;
    if (_eventHandler) _eventHandler->AddEvent(CoinCollectedEvent(this, amount));
}

void PlayerScript::LevelUp() {
    CreateParticleIfPresent(LevelUpParticle);
    _level += 1;
    // A dead hero still gains the level, but no event announces it.
    if (IsAlive() && _eventHandler) _eventHandler->AddEvent(LevelUpEvent(this, _level));
}

float PlayerScript::Hp() const {
    return _hpComponent ? static_cast<float>(_hpComponent->Hp()) : 0.0f;
}

int PlayerScript::MaxHp() const {
    return _hpComponent ? _hpComponent->MaxHp : 0;
}

bool PlayerScript::IsAlive() const {
    // Also false before the health component exists, so Heal and ApplyDamage return 0 then instead
    // of using a null pointer.
    return _hpComponent && _hpComponent->IsAlive();
}

int PlayerScript::Heal(float amount) {
    if (!IsAlive()) return 0;
    const int n = _hpComponent->Heal(amount, _modifiedStats);
    if (n <= 0) return n;
    _healThisFrame = n;
    if (_eventHandler) _eventHandler->AddEvent(HpEvent(this, Position(), static_cast<float>(n)));
    return n;
}

int PlayerScript::ApplyDamage(float damage) {
    if (!IsAlive() || !_canTakeDamage) return 0;
    const int n = _hpComponent->ApplyDamage(damage, _modifiedStats);
    if (n > 0) _damageTakenThisFrame = true;
    // The check at the top turns away further damage once health is 0, so Die runs once per death.
    if (!_hpComponent->IsAlive()) Die();
    VibrationManager::Haptic(HapticType::LightImpact, 0.1f);
    return n;
}

void PlayerScript::Die() {
    SetAnimState(AnimState::Defeated);
    Entity* fx = CreateParticleIfPresent(DeathParticle);
    // Remembered so that Revive can end the effect early.
    _deathParticle = fx;
    if (_eventHandler) _eventHandler->AddEvent(PlayerDeathEvent(this));
    // Death always buzzes, whatever pulse played just before.
    VibrationManager::Backend().Play(HapticType::Failure);
}

void PlayerScript::Revive() {
    if (IsAlive()) return;
    // Only while it still follows the hero: once it deactivated itself it went back to its pool and
    // may already serve someone else.
    if (Entity* fx = _deathParticle.Get()) {
        for (int i = _particlesOnPlayer.Count() - 1; i >= 0; --i) {
            if (_particlesOnPlayer[i].Get() != fx) continue;
            _particlesOnPlayer.MoveLastToIndexAndPopBack(i);
            EntityFactory::Instance().Release(fx);
        }
    }
    _deathParticle.Reset();
    // Strikes the enemies within 100 units, bosses excepted, before the hero gets its health back.
    KillAllAction(100);
    // Goes straight to the component because Heal refuses a dead hero. Damage taken cannot drop
    // below 0, so any maximum below 10000 ends at full health.
    _hpComponent->Heal(10000, _modifiedStats);
    CreateParticleIfPresent(HealParticle);
    SetAnimState(AnimState::Idle);
    CreateParticleIfPresent(ReviveParticle);
    if (_eventHandler) _eventHandler->AddEvent(ReviveCompletedEvent{});
}

void PlayerScript::KillAll(float delay) {
    StartKillAll(delay, 1000);
}

void PlayerScript::StartKillAll(float delay, float range) {
    // The range is captured by value because the action runs after this call has returned. The
    // circle is centred on the hero's position at that later moment.
    Routines::WaitRealSeconds(*this, delay, [this, range]() { KillAllAction(range); });
}

void PlayerScript::StartMagnet(float range) {
    Routines::WaitSeconds(*this, 0.2f, [this, range]() {
        // Checked after the wait: a hero who died meanwhile collects nothing, and an unset
        // callback is skipped.
        if (IsAlive() && CollectDropsInRange) CollectDropsInRange(Position(), range);
    });
}

void PlayerScript::KillAllAction(float range) {
    // Queued before the world check, so listeners hear of it even when there is no world to
    // search.
    if (_eventHandler) _eventHandler->AddEvent(KillAllEvent{});
    if (!_world) return;
    QueryResult<EnemyScript*>& result = _world->GetQueryManager().GetEnemiesInCircle(Position(), range);
    QueryResult<EnemyScript*>::Use use(result);
    const PooledList<EnemyScript*>& enemies = *result.Entities();
    for (int i = 0; i < enemies.Count(); ++i)
        if (!enemies[i]->IsBoss) enemies[i]->ApplyDamage(kKillAllDamage);
    // So does clearing the field.
    VibrationManager::Backend().Play(HapticType::HeavyImpact);
}

glm::vec3 PlayerScript::Position() const {
    return GetTransform().Position();
}

glm::vec3 PlayerScript::Forward() const {
    return GetTransform().Forward();
}

void PlayerScript::ApplyImpulse(const glm::vec3& direction, float magnitude) {
    // The impulse is one immediate shift, not a lasting velocity: a unit direction with magnitude
    // 2 moves the hero 2 units.
    GetTransform().Translate(direction * magnitude);
}

bool PlayerScript::TryGetTargetOnCollision(Collider& collider, ICharacter*& target) {
    EnemyScript* enemy = collider.GetEntity().GetComponentInParent<EnemyScript>();
    // Written even when no enemy is found, so the caller's target becomes null along with the
    // false result.
    target = enemy;
    return enemy != nullptr;
}

void PlayerScript::OnCollisionStay(const Collision& collision) {
    if (!collision.OtherEntity) return;
    if (EnemyScript* enemy = collision.OtherEntity->GetComponentInParent<EnemyScript>())
        enemy->OnTouchingPlayer();
}

void PlayerScript::SetAnimState(AnimState state) {
    // Stored even without an animator.
    _animState = state;
    if (Animator* a = _animator.Get()) a->SetInteger("AnimState", static_cast<int>(state));
}

Entity* PlayerScript::CreateParticleIfPresent(int templateId) {
    // A negative id means that no particle is configured.
    if (templateId < 0) return nullptr;
    Entity& e = EntityFactory::Instance().Instantiate(templateId, GetTransform().Position());
    // Joining this list is what makes FollowParticles move the particle with the hero and release
    // it later.
    _particlesOnPlayer.Add(Handle<Entity>(&e));
    return &e;
}

}  // namespace vesk
