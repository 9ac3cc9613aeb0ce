#pragma once
// Follows the run for its summary: how it ended, when the final boss appeared, and the
// deterministic state hash of the run's final state.
#include <cstdint>
#include <string>
#include <vector>

#include "core/vesk_component.h"
#include "run/i_event_listener.h"

namespace vesk {

class EventHandler;
class GameManager;

enum class RunOutcome : int { None = 0, BossKilled = 1, Died = 2, TimeLimit = 3 };

struct SkillSummary {
    std::string name;
    int level = 1;  ///< as shown to the player, from 1
};

/// The saved progress after the last run of a process.
struct RecordSummary {
    int coins = 0;
    int healthUpgrade = 0;
    int damageUpgrade = 0;
    int offlineEarningsUpgrade = 0;
    int gameCount = 0;
    int chapter = 0;  ///< chapters completed
};

/// The summary of a run; the first block is deterministic for a seed, the rest are measurements.
struct RunSummary {
    std::uint64_t seed = 0;
    int chapter = 1;  ///< as shown to the player, from 1
    RunOutcome outcome = RunOutcome::None;
    double gameSeconds = 0;
    int kills = 0;
    int level = 1;
    /// Every active skill the hero holds, in the order it took them.
    std::vector<SkillSummary> skills;
    /// Every passive skill the hero took, in the order it took them.
    std::vector<SkillSummary> passives;
    int coins = 0;
    /// The hero's base stats (from the permanent upgrades and remote scales).
    float startMaxHpMultiplier = 1;
    float startDamageMultiplier = 1;
    /// The saved record when the summary was taken: games counted (this run included) and money.
    int gameCount = 0;
    int savedCoins = 0;
    std::uint64_t stateHash = 0;
    double bossReachedSeconds = -1;  ///< game time the final boss appeared; -1 never
    double frameMsP50 = 0;
    double frameMsP99 = 0;
    double frameMsMax = 0;
    /// Shader programs linked during play (after the scene's preparation); rendered runs only.
    int programLinksAfterLoad = 0;
    double allocationsPerFrame = 0;
    /// Physics steps that outgrew their world's reserved pairs, manifolds or contacts (and so
    /// allocated); the first of each world is in the log with its figures.
    std::int64_t physicsOverReserveSteps = 0;
    int savesFailed = 0;  ///< saves of the preference store that failed (each was logged)
    /// Set on the process's summary: one entry per run (the keys above) and the record after the
    /// last run.
    std::vector<RunSummary> runs;
    bool hasRecord = false;
    RecordSummary record;
    /// Entities the pooled factory has made so far (a pool that spills past warm-up grows this).
    int poolAllocations = 0;
    /// Of those, the ones made after the run's first 10 s of game time (its warm-up).
    int poolAllocationsAfterWarmup = 0;
    /// The process's resident memory less its file-backed pages (its heap, stacks and other
    /// anonymous memory) after the run's first 10 s and at its end, in MiB; 0 unknown.
    double residentMiBWarm = 0;
    double residentMiBEnd = 0;
    /// The heap the program holds (asked for and not freed) after the run's first 10 s, in MiB.
    double heapMiBWarm = 0;

    static const char* OutcomeName(RunOutcome o);
    /// The JSON object of the summary (keys as the run's callers read them), with "runs" and
    /// "record" when they are set.
    std::string ToJson() const;
};

class RunRecorder : public VeskComponent, public IEventListener {
    VESK_COMPONENT(RunRecorder)
public:
    RunRecorder() = default;
    RunRecorder(const RunRecorder& other) : VeskComponent(other), IEventListener(other) {}

    RunOutcome Outcome() const { return _outcome; }
    double BossReachedSeconds() const { return _bossReached; }
    bool Ended() const { return _outcome != RunOutcome::None; }
    /// Game time when this run's scene started (runs of one process follow each other).
    double StartSeconds() const { return _startSeconds; }
    /// False until the run's scene has started it (a scene just loaded has not).
    bool Started() const { return _started; }

    /// The deterministic part of the summary from the scene's run controller (null: nothing).
    void Fill(RunSummary& out) const;
    /// A hash of the run's state: time, counters, the hero (with its skill levels), every enemy, drop and
    /// projectile (positions by their bit patterns) and the engine generator's state.
    static std::uint64_t StateHash(const GameManager& manager);

    void OnStart() override;
    void OnDestroy() override;
    void OnPlayerDeath(const PlayerDeathEvent& e) override;
    /// A revived hero's run goes on: it has not ended.
    void OnReviveCompleted(const ReviveCompletedEvent& e) override;
    void OnBossKilled(const BossKilledEvent& e) override;
    void OnFinalBossReached(const FinalBossReached& e) override;

private:
    EventHandler* _eventHandler = nullptr;
    RunOutcome _outcome = RunOutcome::None;
    double _bossReached = -1;
    double _startSeconds = 0;
    bool _started = false;
};

}  // namespace vesk
