#pragma once
// The analytics back-end on a desktop: each outside service writes what the game reports to it as
// JSON lines in its own file of the data folder (analytics/<service>.jsonl, appended, one event a
// line with its wall-clock time): "analytics" (progression, design, resource and ad events),
// "publisher" (level and named events, transactions) and "attribution" (chapter completions of
// chapters 1 to 5 that have a token). It lives for the whole process.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/json_lines_file.h"
#include "services/i_data_logger.h"

namespace vesk {

class AnalyticsManager final : public IDataLogger {
public:
    /// Files under `folder` (the data folder's "analytics"); `networkName` is the ad network's
    /// name for ad events; `attributionTokens` of chapters 1 to 5 (not written anywhere).
    AnalyticsManager(const std::filesystem::path& folder, std::string networkName,
                     std::vector<std::string> attributionTokens);

    static AnalyticsManager* Instance();
    static void SetInstance(AnalyticsManager* manager);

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

    const JsonLinesFile& AnalyticsFile() const { return _analytics; }
    const JsonLinesFile& PublisherFile() const { return _publisher; }
    const JsonLinesFile& AttributionFile() const { return _attribution; }

private:
    JsonLinesFile _analytics;
    JsonLinesFile _publisher;
    JsonLinesFile _attribution;
    std::string _networkName;
    std::vector<std::string> _tokens;
};

/// The text name of a money source ("Collect", "LevelEnd", "Upgrade", "Offline").
const char* ToString(TransactionMoneyType type);

}  // namespace vesk
