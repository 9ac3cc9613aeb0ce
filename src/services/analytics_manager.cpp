#include "services/analytics_manager.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace vesk {
namespace {
using J = nlohmann::ordered_json;
AnalyticsManager* g_instance = nullptr;

J Line(const char* kind) {
    J j;
    j["time"] = JsonLinesFile::WallClockText();
    j["event"] = kind;
    return j;
}

J Progression(const char* status, int gameLevel, int level = -1) {
    J j = Line("progression");
    j["status"] = status;
    j["progression01"] = std::to_string(gameLevel);
    if (level >= 0) j["progression02"] = std::to_string(level);
    return j;
}

J Design(const std::string& id) {
    J j = Line("design");
    j["id"] = id;
    return j;
}

J Design(const std::string& id, double value) {
    J j = Design(id);
    j["value"] = value;
    return j;
}

J Named(const char* name, int gameLevel) {
    J j = Line("named");
    j["name"] = name;
    j["level"] = gameLevel;
    return j;
}

J Ad(const char* action, const char* type, const std::string& network) {
    J j = Line("ad");
    j["action"] = action;
    j["ad_type"] = type;
    j["network"] = network;
    j["placement"] = "";
    return j;
}

}  // namespace

const char* ToString(TransactionMoneyType type) {
    switch (type) {
        case TransactionMoneyType::Collect:
            return "Collect";
        case TransactionMoneyType::LevelEnd:
            return "LevelEnd";
        case TransactionMoneyType::Upgrade:
            return "Upgrade";
        case TransactionMoneyType::Offline:
            return "Offline";
    }
    return "Unknown";
}

AnalyticsManager* AnalyticsManager::Instance() {
    return g_instance;
}

void AnalyticsManager::SetInstance(AnalyticsManager* manager) {
    g_instance = manager;
}

AnalyticsManager::AnalyticsManager(const std::filesystem::path& folder, std::string networkName,
                                   std::vector<std::string> attributionTokens)
    : _analytics(folder / "analytics.jsonl"),
      _publisher(folder / "publisher.jsonl"),
      _attribution(folder / "attribution.jsonl"),
      _networkName(std::move(networkName)),
      _tokens(std::move(attributionTokens)) {
    _analytics.Append(Line("initialize").dump());
    _publisher.Append(Line("initialize").dump());
}

void AnalyticsManager::LevelStart(int g) {
    J j = Line("level_started");
    j["level"] = g;
    _publisher.Append(j.dump());
}

void AnalyticsManager::LevelFail(int g, const LevelData& levelData, const WaveData&) {
    J j = Line("level_failed");
    j["level"] = g;
    _publisher.Append(j.dump());
    _analytics.Append(Progression("fail", g, levelData.level).dump());
}

void AnalyticsManager::LevelSuccess(int g) {
    J j = Line("level_completed");
    j["level"] = g;
    _publisher.Append(j.dump());
    _analytics.Append(Progression("complete", g).dump());
    if (g >= 1 && g <= 5 && static_cast<std::size_t>(g) <= _tokens.size() && !_tokens[g - 1].empty()) {
        // The token identifies the event to the attribution service; it is configuration and is
        // not copied into the record.
        J a = Line("attribution");
        a["chapter"] = g;
        _attribution.Append(a.dump());
    }
}

void AnalyticsManager::LevelUpInGame(int g, const LevelData& levelData) {
    _analytics.Append(Progression("complete", g, levelData.level).dump());
}

void AnalyticsManager::LevelStartInGame(int g, const LevelData& levelData, std::string_view skillName) {
    _analytics.Append(Progression("start", g, levelData.level).dump());
    _analytics.Append(Design("SelectedSkill:" + std::string(skillName)).dump());
}

void AnalyticsManager::WaveComplete(int g, const LevelData&, const WaveData& waveData) {
    _analytics.Append(Design("WaveComplete:" + std::to_string(waveData.waveCount), waveData.waveTime).dump());
    J j = Named("wave_complete", g);
    j["parameters"] = {{"Time", waveData.waveTime}, {"Wave", waveData.waveCount}};
    _publisher.Append(j.dump());
}

void AnalyticsManager::TransactionMoney(int g, int money, int totalMoney, TransactionMoneyType source) {
    // Coins are reported in nearly every frame of a fight: the two lines are written from a
    // buffer on the stack (their keys as the other events' JSON), so play allocates nothing.
    char time[JsonLinesFile::kWallClockSize];
    JsonLinesFile::WallClockText(time);
    const char* item = ToString(source);
    char line[320];
    int n = std::snprintf(line, sizeof line,
                          "{\"time\":\"%s\",\"event\":\"resource\",\"flow\":\"%s\",\"currency\":\"Money\","
                          "\"amount\":%d,\"item_type\":\"Money\",\"item_id\":\"%s\"}",
                          time, money <= 0 ? "sink" : "source", money, item);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof line)
        _analytics.Append(std::string_view(line, static_cast<std::size_t>(n)));
    n = std::snprintf(line, sizeof line,
                      "{\"time\":\"%s\",\"event\":\"transaction\",\"type\":\"Money\",\"level\":%d,"
                      "\"amount\":%d,\"total\":%d,\"source\":\"%s\"}",
                      time, g, money, totalMoney, item);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof line)
        _publisher.Append(std::string_view(line, static_cast<std::size_t>(n)));
}

void AnalyticsManager::ShowInterstitial(int g) {
    _analytics.Append(Ad("show", "interstitial", _networkName).dump());
    _analytics.Append(Design("ShowInterstitial", 1).dump());
    _publisher.Append(Named("ShowInterstitial", g).dump());
}

void AnalyticsManager::ShowRewardedEvent(int g, RewardImpressionType placement) {
    _analytics.Append(Ad("show", "rewarded_video", _networkName).dump());
    _analytics.Append(Design("ShowRewardedEvent:" + ToString(placement), 1).dump());
    _publisher.Append(Named("ShowRewarded", g).dump());
    _publisher.Append(J(Named(("ShowRewarded:" + ToString(placement)).c_str(), g)).dump());
}

void AnalyticsManager::FinishRewardedEvent(int, RewardImpressionType placement, RewardResult result) {
    if (result == RewardResult::Skipped) return;
    _analytics.Append(Ad("reward_received", "rewarded_video", _networkName).dump());
    _analytics.Append(Design("FinishRewardedEvent:" + ToString(placement) + ":" + ToString(result)).dump());
}

void AnalyticsManager::PassiveSkillUpgrade(int g, std::string_view name, int level) {
    _analytics.Append(
        Design("PassiveSkillUpgrade:" + std::string(name) + ":" + std::to_string(level)).dump());
    J j = Named("PassiveSkillUpgrade", g);
    j["parameters"] = {{"Skill", std::string(name)}, {"skill_level", level}};
    _publisher.Append(j.dump());
}

void AnalyticsManager::FinalBossReached(int g) {
    _analytics.Append(Design("FinalBossReached").dump());
    _publisher.Append(Named("FinalBossReached", g).dump());
}

void AnalyticsManager::SkillChestCollected(int g, const LevelData& levelData) {
    _analytics.Append(Design("SkillChestCollected:" + std::to_string(levelData.level)).dump());
    _publisher.Append(Named("SkillChestCollected", g).dump());
}

}  // namespace vesk
