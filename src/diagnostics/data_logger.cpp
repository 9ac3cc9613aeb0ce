/*
 * Turns each analytics event into one line of text and passes it to the virtual LogLine, which
 * sends it to the info log. Overriding that one method therefore redirects the output of all
 * events. No state is kept between calls, so the events may come in any order. Parameters left
 * unnamed are the ones whose values do not appear in the line.
 */
#include "diagnostics/data_logger.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/base/log.h"

namespace vesk {
namespace {
std::string S(int v) {
    return std::to_string(v);
}
}  // namespace

std::string DataLogger::FloatText(float v) {
    // NaN equals nothing, itself included, so the read-back test below could never succeed for it.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char b[32];
    // Tries more significant digits until the text reads back as v. For 12.5 the texts are
    // "1e+01", "12" and then "12.5", which matches. Nine digits identify every finite float, so
    // the last try is always exact.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(b, sizeof b, "%.*g", precision, static_cast<double>(v));
        // The comparison is made as float: 0.1f widened to double is not 0.1, yet "0.1" reads back
        // as the same float.
        if (std::strtof(b, nullptr) == v) break;
    }
    return b;
}

void DataLogger::LogLine(const std::string& line) {
    Log::Info(line);
}

void DataLogger::LevelStart(int gameLevel) {
    LogLine("LevelStart " + S(gameLevel));
}

void DataLogger::LevelFail(int gameLevel, const LevelData& levelData, const WaveData& waveData) {
    LogLine("LevelFail : " + S(gameLevel) + " " + S(levelData.level) + " " + S(waveData.waveCount));
}

void DataLogger::LevelSuccess(int gameLevel) {
    LogLine("LevelSuccess " + S(gameLevel));
}

void DataLogger::LevelUpInGame(int, const LevelData& levelData) {
    LogLine("LevelUpInGame " + S(levelData.level));
}

void DataLogger::LevelStartInGame(int, const LevelData& levelData, std::string_view skillName) {
    LogLine("LevelStartInGame " + S(levelData.level) + " " + std::string(skillName));
}

void DataLogger::WaveComplete(int, const LevelData&, const WaveData& waveData) {
    LogLine("WaveComplete " + S(waveData.waveCount) + "Time : " + FloatText(waveData.waveTime));
}

void DataLogger::TransactionMoney(int, int money, int totalMoney, TransactionMoneyType) {
    LogLine("TransactionMoney " + S(money) + "Total : " + S(totalMoney));
}

void DataLogger::ShowInterstitial(int) {
    LogLine("ShowInterstitial");
}

void DataLogger::ShowRewardedEvent(int, RewardImpressionType impressionType) {
    LogLine("ShowRewardedEvent :" + ToString(impressionType));
}

void DataLogger::FinishRewardedEvent(int, RewardImpressionType impressionType, RewardResult result) {
    LogLine("FinishRewardedEvent :" + ToString(impressionType) + " " + ToString(result));
}

void DataLogger::PassiveSkillUpgrade(int, std::string_view skillName, int skillLevel) {
    LogLine("PassiveSkillUpgrade " + std::string(skillName) + " " + S(skillLevel));
}

void DataLogger::FinalBossReached(int gameLevel) {
    LogLine("FinalBossReached " + S(gameLevel));
}

void DataLogger::SkillChestCollected(int, const LevelData& levelData) {
    LogLine("SkillChestCollected " + S(levelData.level));
}

}  // namespace vesk
