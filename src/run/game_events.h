#pragma once
// The game event records. Each is a small value made with every field set and read-only afterwards
// (listeners receive them as const references). Pointers in them refer to scene objects or data
// that outlive the frame's late step, when the events are delivered.
#include <string_view>
#include <variant>

#include "run/hp_event.h"
#include "run/i_event.h"

namespace vesk {

class World;
class PlayerScript;
class GameManager;
class EnemyScript;
struct WaveConfiguration;
struct UpgradeSkillData;

struct LevelReadyEvent : IEvent {
    LevelReadyEvent(::vesk::World* world, ::vesk::GameManager* gameManager, ::vesk::PlayerScript* player)
        : World(world), Player(player), GameManager(gameManager) {}
    ::vesk::World* World;
    ::vesk::PlayerScript* Player;
    ::vesk::GameManager* GameManager;
};

struct LevelUpEvent : IEvent {
    LevelUpEvent(::vesk::PlayerScript* player, int currentLevel)
        : Player(player), CurrentLevel(currentLevel) {}
    ::vesk::PlayerScript* Player;
    int CurrentLevel;  ///< the new level
};

struct PlayerDeathEvent : IEvent {
    explicit PlayerDeathEvent(::vesk::PlayerScript* player) : Player(player) {}
    ::vesk::PlayerScript* Player;
};

struct CoinCollectedEvent : IEvent {
    CoinCollectedEvent(::vesk::PlayerScript* player, int amount) : _playerScript(player), _amount(amount) {}
    ::vesk::PlayerScript* Player() const { return _playerScript; }
    int CollectedCoinAmount() const { return _amount; }

private:
    ::vesk::PlayerScript* _playerScript;
    int _amount;
};

struct WaveStartEvent : IEvent {
    explicit WaveStartEvent(const ::vesk::WaveConfiguration* wave) : WaveConfiguration(wave) {}
    const ::vesk::WaveConfiguration* WaveConfiguration;  ///< the wave that starts
};

struct KillAllEvent : IEvent {};

struct FinalBossReached : IEvent {
    /// The boss; null when the chapter has none (listeners must cope with that).
    explicit FinalBossReached(::vesk::EnemyScript* boss) : enemy(boss) {}
    ::vesk::EnemyScript* enemy;
};

struct SkillDamageEvent : IEvent {
    /// The name must stay valid until delivery: pass an interned name (NameTable::Intern).
    SkillDamageEvent(std::string_view name, float damage) : skillName(name), damageTaken(damage) {}
    std::string_view skillName;
    float damageTaken;
};

struct SkillSelectedEvent : IEvent {
    /// The chosen offer; it must live until the event is delivered in this frame's late step.
    explicit SkillSelectedEvent(const ::vesk::UpgradeSkillData* data) : upgradeSkillData(data) {}
    const ::vesk::UpgradeSkillData* upgradeSkillData;
};

struct ReviveCompletedEvent : IEvent {};
struct BossKilledEvent : IEvent {};
struct SkillChestCollectedEvent : IEvent {};

/// One queued event. The empty alternative stands for a missing event; delivering it is an error.
using GameEvent =
    std::variant<std::monostate, LevelReadyEvent, LevelUpEvent, PlayerDeathEvent, CoinCollectedEvent,
                 WaveStartEvent, KillAllEvent, FinalBossReached, SkillDamageEvent, SkillSelectedEvent,
                 ReviveCompletedEvent, BossKilledEvent, SkillChestCollectedEvent, HpEvent>;

}  // namespace vesk
