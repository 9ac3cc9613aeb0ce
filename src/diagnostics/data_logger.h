#pragma once
// The log-only analytics sink, used when no analytics services are present: one log line per call.
#include <string>
#include <string_view>

#include "services/i_data_logger.h"

namespace vesk {

class DataLogger : public IDataLogger {
public:
    void LevelStart(int gameLevel) override;
    void LevelFail(int gameLevel, const LevelData& levelData, const WaveData& waveData) override;
    void LevelSuccess(int gameLevel) override;
    void LevelUpInGame(int gameLevel, const LevelData& levelData) override;
    void LevelStartInGame(int gameLevel, const LevelData& levelData, std::string_view skillName) override;
    void WaveComplete(int gameLevel, const LevelData& levelData, const WaveData& waveData) override;
    void TransactionMoney(int gameLevel, int money, int totalMoney, TransactionMoneyType source) override;
    void ShowInterstitial(int gameLevel) override;
    void ShowRewardedEvent(int gameLevel, RewardImpressionType impressionType) override;
    void FinishRewardedEvent(int gameLevel, RewardImpressionType impressionType,
                             RewardResult result) override;
    void PassiveSkillUpgrade(int gameLevel, std::string_view skillName, int skillLevel) override;
    void FinalBossReached(int gameLevel) override;
    void SkillChestCollected(int gameLevel, const LevelData& levelData) override;

    /// The shortest decimal text that reads back as the same float ("12.5", "0.1").
    static std::string FloatText(float v);

protected:
    /// Writes one line to the log.
    virtual void LogLine(const std::string& line);
};

}  // namespace vesk
