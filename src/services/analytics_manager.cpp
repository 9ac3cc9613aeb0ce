/*
 * Writes game happenings as JSON lines to three logs, for analytics, publisher and attribution
 * records. A reporting method builds a Line by chaining calls, takes its text and appends it at
 * once; several write the same happening to two logs in different shapes. Line looks after commas,
 * nesting and escapes, so callers give just keys and values in the wanted order, and Number lends
 * the decimal text for ids. Nothing is read back, and the reporting methods keep no state between
 * calls.
 */
#include "services/analytics_manager.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

// Only for the number formatting of the JSON library, so numbers read as its dump() writes them.
#include <nlohmann/detail/conversions/to_chars.hpp>

namespace vesk {
namespace {
AnalyticsManager* g_instance = nullptr;

/// One JSON line built in a buffer on the stack: analytics events come at every level-up, wave
/// and ad, so they are written without touching the heap. The text matches what the JSON
/// library's dump() gives for the same object (key order, string escapes, numbers), so readers
/// of the files see one format. A line too long for the buffer (an odd skill name) spills into a
/// string rather than being cut.
class Line {
public:
    explicit Line(const char* kind) {
        char time[JsonLinesFile::kWallClockSize];
        JsonLinesFile::WallClockText(time);
        Begin(kind, time);
    }
    /// A line stamped with `time` (lines of one happening share it).
    Line(const char* kind, const char* time) { Begin(kind, time); }

    // The parts are escaped one after another into a single string value, so an id made of a
    // prefix and a skill name needs no joined temporary.
    Line& Str(const char* key, std::initializer_list<std::string_view> parts) {
        Key(key);
        Put('"');
        for (std::string_view part : parts) Escaped(part);
        Put('"');
        return *this;
    }
    Line& Str(const char* key, std::string_view value) { return Str(key, {value}); }
    Line& Int(const char* key, long long value) {
        Key(key);
        char digits[24];
        // The longest value, -9223372036854775808, takes 20 characters and a terminator, so 24
        // bytes hold any number and n is its full length.
        const int n = std::snprintf(digits, sizeof digits, "%lld", value);
        Put(digits, static_cast<std::size_t>(n));
        return *this;
    }
    /// A number as a string value ("progression01": "3").
    Line& IntText(const char* key, long long value) {
        char digits[24];
        const int n = std::snprintf(digits, sizeof digits, "%lld", value);
        return Str(key, std::string_view(digits, static_cast<std::size_t>(n)));
    }
    Line& Num(const char* key, double value) {
        Key(key);
        // JSON has no form for NaN or infinity, and the library's to_chars requires a finite
        // value. A whole number keeps a decimal point: 1 is written as 1.0.
        if (!std::isfinite(value)) {
            Put("null", 4);
            return *this;
        }
        char digits[64];
        const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
        Put(digits, static_cast<std::size_t>(end - digits));
        return *this;
    }
    /// Opens a nested object under `key`; Close() ends it.
    Line& Open(const char* key) {
        Key(key);
        Put('{');
        // The next key is the first inside the new object, so it must get no comma.
        _first = true;
        return *this;
    }
    Line& Close() {
        Put('}');
        // The object just closed is a member of the outer one, so the next outer key needs a
        // comma, even if the inner object stayed empty.
        _first = false;
        return *this;
    }
    /// The finished line (the object closed).
    std::string_view Text() {
        // Adds the last brace, so call this once and add nothing afterwards. The view points into
        // this Line; on a temporary it is valid until the end of the full expression, which covers
        // the Append around it.
        Put('}');
        return _spilled ? std::string_view(_spill) : std::string_view(_buf, _size);
    }

private:
    // Leaves the outer object open for the caller's keys, as in {"time":"...","event":"initialize"
    // with the closing brace left to Text().
    void Begin(const char* kind, const char* time) {
        Put('{');
        Str("time", time);
        Str("event", kind);
    }
    void Key(const char* key) {
        if (!_first) Put(',');
        _first = false;
        Put('"');
        Escaped(key);
        Put('"');
        Put(':');
    }
    void Escaped(std::string_view text) {
        for (char ch : text) {
            // Unsigned, because where char is signed the bytes of non-ASCII UTF-8 text are
            // negative and would pass the test for control characters below. As it is, they are
            // copied unchanged.
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
                case '"':
                    Put("\\\"", 2);
                    break;
                case '\\':
                    Put("\\\\", 2);
                    break;
                case '\b':
                    Put("\\b", 2);
                    break;
                case '\f':
                    Put("\\f", 2);
                    break;
                case '\n':
                    Put("\\n", 2);
                    break;
                case '\r':
                    Put("\\r", 2);
                    break;
                case '\t':
                    Put("\\t", 2);
                    break;
                default:
                    if (c < 0x20) {
                        char u[8];
                        std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned>(c));
                        Put(u, 6);
                    } else {
                        Put(ch);
                    }
            }
        }
    }
    void Put(char c) { Put(&c, 1); }
    void Put(const char* p, std::size_t n) {
        // No terminator is stored, so the buffer may fill up completely: with 630 bytes used, a
        // piece of 10 still fits and one of 11 goes to the string.
        if (!_spilled && _size + n <= sizeof _buf) {
            std::memcpy(_buf + _size, p, n);
            _size += n;
            return;
        }
        if (!_spilled) {
            // Happens once per line: the text so far is copied over, and since _spilled stays true
            // every later piece follows it there. Without that flag a short later piece could
            // still fit the buffer and be missing from the result.
            _spill.assign(_buf, _size);
            _spilled = true;
        }
        _spill.append(p, n);
    }

    char _buf[640];
    std::size_t _size = 0;
    bool _first = true;
    bool _spilled = false;
    std::string _spill;
};

/// An integer's decimal text, for ids that carry a number ("WaveComplete:3").
class Number {
public:
    // The view from Text() points into this object, so a Number must live until a Line has copied
    // its digits.
    explicit Number(long long value)
        : _size(static_cast<std::size_t>(std::snprintf(_digits, sizeof _digits, "%lld", value))) {}
    std::string_view Text() const { return std::string_view(_digits, _size); }

private:
    char _digits[24];
    std::size_t _size;
};

// Both levels are written as string values. A negative `level` leaves out progression02, which
// tells a finished game level (LevelSuccess) from a level gained within one (LevelUpInGame).
Line Progression(const char* status, int gameLevel, int level = -1) {
    Line j("progression");
    j.Str("status", status);
    j.IntText("progression01", gameLevel);
    if (level >= 0) j.IntText("progression02", level);
    return j;
}

// The line is returned still open, so callers can add a "parameters" object before Text().
Line Named(const char* name, int gameLevel) {
    Line j("named");
    j.Str("name", name);
    j.Int("level", gameLevel);
    return j;
}

Line Ad(const char* action, const char* type, const std::string& network) {
    Line j("ad");
    j.Str("action", action);
    j.Str("ad_type", type);
    j.Str("network", network);
    j.Str("placement", "");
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
    // Reached only by a value outside the enum, such as a cast integer.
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
    // The analytics and publisher logs get a line for each manager made; the attribution log is
    // written by LevelSuccess alone.
    _analytics.Append(Line("initialize").Text());
    _publisher.Append(Line("initialize").Text());
}

// Goes to the publisher log only; the "start" lines of the analytics log come from
// LevelStartInGame.
void AnalyticsManager::LevelStart(int g) {
    _publisher.Append(Line("level_started").Int("level", g).Text());
}

void AnalyticsManager::LevelFail(int g, const LevelData& levelData, const WaveData&) {
    _publisher.Append(Line("level_failed").Int("level", g).Text());
    _analytics.Append(Progression("fail", g, levelData.level).Text());
}

void AnalyticsManager::LevelSuccess(int g) {
    _publisher.Append(Line("level_completed").Int("level", g).Text());
    _analytics.Append(Progression("complete", g).Text());
    // Levels 1 to 5 use tokens 0 to 4. The lower bound is tested first, so neither the cast nor
    // the index meets a value below 1. With two tokens, level 3 lies past the list and writes
    // nothing.
    if (g >= 1 && g <= 5 && static_cast<std::size_t>(g) <= _tokens.size() && !_tokens[g - 1].empty()) {
        // The token identifies the event to the attribution service; it is configuration and is
        // not copied into the record.
        _attribution.Append(Line("attribution").Int("chapter", g).Text());
    }
}

void AnalyticsManager::LevelUpInGame(int g, const LevelData& levelData) {
    // Game level 2 with an inner level of 4 gives status "complete", progression01 "2" and
    // progression02 "4".
    _analytics.Append(Progression("complete", g, levelData.level).Text());
}

void AnalyticsManager::LevelStartInGame(int g, const LevelData& levelData, std::string_view skillName) {
    _analytics.Append(Progression("start", g, levelData.level).Text());
    _analytics.Append(Line("design").Str("id", {"SelectedSkill:", skillName}).Text());
}

void AnalyticsManager::WaveComplete(int g, const LevelData&, const WaveData& waveData) {
    const Number wave(waveData.waveCount);
    _analytics.Append(
        Line("design").Str("id", {"WaveComplete:", wave.Text()}).Num("value", waveData.waveTime).Text());
    // For game level 2, wave 3 and a time of 12.5, the line ends in
    // "name":"wave_complete","level":2,"parameters":{"Time":12.5,"Wave":3}}.
    _publisher.Append(Named("wave_complete", g)
                          .Open("parameters")
                          .Num("Time", waveData.waveTime)
                          .Int("Wave", waveData.waveCount)
                          .Close()
                          .Text());
}

void AnalyticsManager::TransactionMoney(int g, int money, int totalMoney, TransactionMoneyType source) {
    // Coins are reported in nearly every frame of a fight; both lines share one time.
    char time[JsonLinesFile::kWallClockSize];
    JsonLinesFile::WallClockText(time);
    const char* item = ToString(source);
    // The sign decides the flow and the amount keeps it: -50 is a sink with amount -50, and 0
    // counts as a sink too.
    _analytics.Append(Line("resource", time)
                          .Str("flow", money <= 0 ? "sink" : "source")
                          .Str("currency", "Money")
                          .Int("amount", money)
                          .Str("item_type", "Money")
                          .Str("item_id", item)
                          .Text());
    _publisher.Append(Line("transaction", time)
                          .Str("type", "Money")
                          .Int("level", g)
                          .Int("amount", money)
                          .Int("total", totalMoney)
                          .Str("source", item)
                          .Text());
}

void AnalyticsManager::ShowInterstitial(int g) {
    _analytics.Append(Ad("show", "interstitial", _networkName).Text());
    _analytics.Append(Line("design").Str("id", "ShowInterstitial").Num("value", 1).Text());
    _publisher.Append(Named("ShowInterstitial", g).Text());
}

void AnalyticsManager::ShowRewardedEvent(int g, RewardImpressionType placement) {
    const Number number(static_cast<int>(placement));
    // Where NameOf gives null, the placement's number stands in. The view may then point into
    // `number`, so that local has to outlive the lines built below.
    const std::string_view name = NameOf(placement) ? std::string_view(NameOf(placement)) : number.Text();
    _analytics.Append(Ad("show", "rewarded_video", _networkName).Text());
    _analytics.Append(Line("design").Str("id", {"ShowRewardedEvent:", name}).Num("value", 1).Text());
    _publisher.Append(Named("ShowRewarded", g).Text());
    // The line above has one name for all placements; this one carries the placement in its name.
    _publisher.Append(Line("named").Str("name", {"ShowRewarded:", name}).Int("level", g).Text());
}

void AnalyticsManager::FinishRewardedEvent(int, RewardImpressionType placement, RewardResult result) {
    // A skipped ad leaves no record here; any other result goes to the analytics log alone.
    if (result == RewardResult::Skipped) return;
    const Number placementNumber(static_cast<int>(placement)), resultNumber(static_cast<int>(result));
    const std::string_view placementName =
        NameOf(placement) ? std::string_view(NameOf(placement)) : placementNumber.Text();
    const std::string_view resultName =
        NameOf(result) ? std::string_view(NameOf(result)) : resultNumber.Text();
    _analytics.Append(Ad("reward_received", "rewarded_video", _networkName).Text());
    _analytics.Append(
        Line("design").Str("id", {"FinishRewardedEvent:", placementName, ":", resultName}).Text());
}

void AnalyticsManager::PassiveSkillUpgrade(int g, std::string_view name, int level) {
    const Number levelText(level);
    // The analytics id packs skill and level into one text, so a skill "Dash" at level 2 reads
    // PassiveSkillUpgrade:Dash:2. The publisher line keeps the two as separate parameters.
    _analytics.Append(Line("design").Str("id", {"PassiveSkillUpgrade:", name, ":", levelText.Text()}).Text());
    _publisher.Append(Named("PassiveSkillUpgrade", g)
                          .Open("parameters")
                          .Str("Skill", name)
                          .Int("skill_level", level)
                          .Close()
                          .Text());
}

void AnalyticsManager::FinalBossReached(int g) {
    _analytics.Append(Line("design").Str("id", "FinalBossReached").Text());
    _publisher.Append(Named("FinalBossReached", g).Text());
}

void AnalyticsManager::SkillChestCollected(int g, const LevelData& levelData) {
    const Number level(levelData.level);
    // The level from `levelData` goes into the analytics id, while the game level `g` goes into
    // the publisher line.
    _analytics.Append(Line("design").Str("id", {"SkillChestCollected:", level.Text()}).Text());
    _publisher.Append(Named("SkillChestCollected", g).Text());
}

}  // namespace vesk
