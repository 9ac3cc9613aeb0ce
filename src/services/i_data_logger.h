#pragma once
// Where gameplay, money and ad events are reported for analytics. `gameLevel` is always the
// chapter number shown to the player (saved chapter + 1).
#include <string_view>

#include "progression/transaction_money_type.h"
#include "services/reward_impression_type.h"

namespace vesk {

struct LevelData {
    float levelTime = 0;  ///< seconds since the last in-run level-up
    int level = 1;        ///< in-run level, counted from 1
};

struct WaveData {
    float waveTime = 0;  ///< seconds since the current wave started
    int waveCount = 0;   ///< waves started
};

class IDataLogger {
public:
    virtual ~IDataLogger() = default;
    virtual void LevelStart(int gameLevel) = 0;
    virtual void LevelFail(int gameLevel, const LevelData& levelData, const WaveData& waveData) = 0;
    virtual void LevelSuccess(int gameLevel) = 0;
    virtual void LevelUpInGame(int gameLevel, const LevelData& levelData) = 0;
    virtual void LevelStartInGame(int gameLevel, const LevelData& levelData, std::string_view skillName) = 0;
    virtual void WaveComplete(int gameLevel, const LevelData& levelData, const WaveData& waveData) = 0;
    virtual void TransactionMoney(int gameLevel, int money, int totalMoney, TransactionMoneyType source) = 0;
    virtual void ShowInterstitial(int gameLevel) = 0;
    virtual void ShowRewardedEvent(int gameLevel, RewardImpressionType impressionType) = 0;
    virtual void FinishRewardedEvent(int gameLevel, RewardImpressionType impressionType,
                                     RewardResult result) = 0;
    virtual void PassiveSkillUpgrade(int gameLevel, std::string_view skillName, int skillLevel) = 0;
    virtual void FinalBossReached(int gameLevel) = 0;
    virtual void SkillChestCollected(int gameLevel, const LevelData& levelData) = 0;
};

}  // namespace vesk
