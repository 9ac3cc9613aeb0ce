/*
 * Follows a run through its events and turns the result into a summary that can be written as
 * JSON. The event handlers keep the outcome and the boss time while the run goes on. Fill joins
 * them with the saved data, the hero's state and, last, a hash of the whole run state. ToJson then
 * writes a summary together with its nested runs and saved record, if it has them.
 */
#include "game/run_recorder.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include "characters/enemy_script.h"
#include "characters/passive_skill_info.h"
#include "characters/player_script.h"
#include "game/game_manager.h"
#include "gameplay/skill_info.h"
#include "platform/base/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "progression/data_manager.h"
#include "run/event_handler.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "skills/projectile.h"
#include "waves/spawn_manager.h"

namespace vesk {
namespace {

// The 64-bit FNV-1a hash: each byte is xored in, then the value is multiplied by the prime,
// wrapping on overflow. The result depends on the order of the calls, so the same values fed in
// another order give another hash.
class Fnv {
public:
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            _h ^= b[i];
            _h *= 1099511628211ull;
        }
    }
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // Hashes the exact bits, so even the smallest rounding difference shows, and 0.0 and -0.0
    // count as different.
    void Float(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Vec(const glm::vec3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    std::uint64_t Value() const { return _h; }

private:
    std::uint64_t _h = 14695981039346656037ull;
};

}  // namespace

const char* RunSummary::OutcomeName(RunOutcome o) {
    switch (o) {
        case RunOutcome::BossKilled:
            return "boss_killed";
        case RunOutcome::Died:
            return "died";
        case RunOutcome::TimeLimit:
            return "time_limit";
        case RunOutcome::None:
            break;
    }
    return "none";
}

namespace {
nlohmann::ordered_json RunJson(const RunSummary& s);
}

std::string RunSummary::ToJson() const {
    nlohmann::ordered_json j = RunJson(*this);
    // Nested runs go through RunJson and not ToJson, so their own `runs` and `record` are not
    // written. The key is left out when there are none.
    if (!runs.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const RunSummary& r : runs) list.push_back(RunJson(r));
        j["runs"] = list;
    }
    if (hasRecord)
        j["record"] = {{"coins", record.coins},
                       {"health_upgrade", record.healthUpgrade},
                       {"damage_upgrade", record.damageUpgrade},
                       {"offline_earnings_upgrade", record.offlineEarningsUpgrade},
                       {"game_count", record.gameCount},
                       {"chapter", record.chapter}};
    return j.dump(2) + "\n";
}

namespace {
nlohmann::ordered_json RunJson(const RunSummary& s) {
    nlohmann::ordered_json j;
    j["seed"] = s.seed;
    j["chapter"] = s.chapter;
    j["outcome"] = RunSummary::OutcomeName(s.outcome);
    j["game_seconds"] = s.gameSeconds;
    j["kills"] = s.kills;
    j["level"] = s.level;
    // Made as an explicit array so that a run without skills writes [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SkillSummary& k : s.skills) list.push_back({{"name", k.name}, {"level", k.level}});
    j["skills"] = list;
    nlohmann::ordered_json passiveList = nlohmann::ordered_json::array();
    for (const SkillSummary& k : s.passives) passiveList.push_back({{"name", k.name}, {"level", k.level}});
    j["passives"] = passiveList;
    j["coins"] = s.coins;
    j["start_max_hp_multiplier"] = s.startMaxHpMultiplier;
    j["start_damage_multiplier"] = s.startDamageMultiplier;
    j["game_count"] = s.gameCount;
    j["saved_coins"] = s.savedCoins;
    j["boss_reached_seconds"] = s.bossReachedSeconds;
    j["frame_ms_p50"] = s.frameMsP50;
    j["frame_ms_p99"] = s.frameMsP99;
    j["frame_ms_max"] = s.frameMsMax;
    j["program_links_after_load"] = s.programLinksAfterLoad;
    j["allocations_per_frame"] = s.allocationsPerFrame;
    j["physics_over_reserve_steps"] = s.physicsOverReserveSteps;
    j["saves_failed"] = s.savesFailed;
    j["pool_allocations"] = s.poolAllocations;
    j["pool_allocations_after_warmup"] = s.poolAllocationsAfterWarmup;
    j["resident_mib_warm"] = s.residentMiBWarm;
    j["resident_mib_end"] = s.residentMiBEnd;
    j["heap_mib_warm"] = s.heapMiBWarm;
    // Sixteen hex digits and the terminator. The hash is written as zero-padded text, 255 as
    // 00000000000000ff, because many JSON readers hold numbers as doubles and would round a 64-bit
    // value.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(s.stateHash));
    j["state_hash"] = hash;
    return j;
}
}  // namespace

void RunRecorder::OnStart() {
    // Fill measures the run's length from this moment, not from zero game time.
    _startSeconds = Time::GameTime();
    _started = true;
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
}

void RunRecorder::OnDestroy() {
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
}

// The first ending stands: a death after the boss kill leaves the outcome at BossKilled.
void RunRecorder::OnPlayerDeath(const PlayerDeathEvent&) {
    if (_outcome == RunOutcome::None) _outcome = RunOutcome::Died;
}

// Takes back a death only, so a revived hero can still end the run with a boss kill or a second
// death.
void RunRecorder::OnReviveCompleted(const ReviveCompletedEvent&) {
    if (_outcome == RunOutcome::Died) _outcome = RunOutcome::None;
}

void RunRecorder::OnBossKilled(const BossKilledEvent&) {
    if (_outcome == RunOutcome::None) _outcome = RunOutcome::BossKilled;
}

void RunRecorder::OnFinalBossReached(const FinalBossReached&) {
    // The boss may be missing (a chapter without one); the time still counts.
    if (_bossReached < 0) _bossReached = Time::GameTime();
}

// Writes only the fields it has a source for; the frame, memory and seed values in `out` keep what
// the caller put there. Without a game manager it stops early, and the chapter, kills, hero values
// and hash stay as they were.
void RunRecorder::Fill(RunSummary& out) const {
    out.outcome = _outcome;
    out.gameSeconds = Time::GameTime() - _startSeconds;
    out.bossReachedSeconds = _bossReached;
    if (DataManager::HasData()) {
        out.gameCount = DataManager::GameData().gameCount;
        out.savedCoins = DataManager::GameData().money;
    }
    const GameManager* m = GetScene().FindComponent<GameManager>();
    if (!m) return;
    // Indices count from 0 inside the game and from 1 in the summary, so chapter index 0 is
    // reported as 1; the hero's and skills' levels are shifted likewise.
    out.chapter = m->CurrentChapterIndex() + 1;
    out.kills = m->KillCount;
    if (const PlayerScript* p = m->Player()) {
        out.level = p->Level() + 1;
        out.coins = p->Coins();
        out.startMaxHpMultiplier = p->BaseStats.Get(StatType::MaxHpMultiplier);
        out.startDamageMultiplier = p->BaseStats.Get(StatType::DamageMultiplier);
        // Cleared first so that filling the same summary twice does not list the skills twice.
        out.skills.clear();
        for (const auto& [info, skill] : p->ActiveSkillInfoMapping())
            out.skills.push_back({info ? info->Name : std::string("?"), skill ? skill->Level() + 1 : 0});
        out.passives.clear();
        for (const auto& [info, passive] : p->PassiveSkillInfoMapping())
            out.passives.push_back(
                {info ? info->Name : std::string("?"), passive ? passive->Level() + 1 : 0});
    }
    out.stateHash = StateHash(*m);
}

// Folds the run state into one number in a fixed order. Adding, dropping or moving a value here
// changes the hashes, so they no longer compare with those recorded before.
std::uint64_t RunRecorder::StateHash(const GameManager& m) {
    Fnv h;
    h.Int(Time::FrameCount());
    h.Float(static_cast<float>(Time::GameTime()));
    h.Int(m.KillCount);
    // Including the random engine's state reveals runs that have drawn different numbers even
    // while their positions still agree.
    h.Int(static_cast<std::int64_t>(Random::Engine().State()));
    if (const PlayerScript* p = m.Player()) {
        h.Vec(p->Position());
        h.Float(p->Hp());
        h.Int(p->Level());
        h.Int(p->Xp);
        h.Int(p->Coins());
        // A missing skill counts as -1, which keeps it apart from a skill at level 0.
        for (const auto& [info, skill] : p->ActiveSkillInfoMapping()) h.Int(skill ? skill->Level() : -1);
        for (const auto& [info, passive] : p->PassiveSkillInfoMapping())
            h.Int(passive ? passive->Level() : -1);
    }
    if (const World* w = m.World()) {
        // Each count goes in ahead of its items, which marks where one list ends and the next
        // begins. Items are hashed in list order, so the same enemies in another order give
        // another hash.
        h.Int(w->Enemies().Count());
        for (int i = 0; i < w->Enemies().Count(); ++i) {
            const EnemyScript* e = w->Enemies()[i];
            h.Vec(e->Position());
            if (e->HpComponent()) h.Float(e->HpComponent()->Hp());
        }
        h.Int(w->Gems().Count());
        for (int i = 0; i < w->Gems().Count(); ++i) h.Vec(w->Gems()[i]->GetTransform().Position());
        h.Int(w->Projectiles().Count());
        for (int i = 0; i < w->Projectiles().Count(); ++i)
            h.Vec(w->Projectiles()[i]->GetTransform().Position());
    }
    // There is no spawner before StartGame, and then nothing is added for it.
    if (const SpawnManager* s = m.Spawner()) {
        h.Int(s->CurrentWaveIndex());
        h.Int(s->FinalBossSpawned() ? 1 : 0);
    }
    return h.Value();
}

}  // namespace vesk
