#pragma once
// A simulated ad network standing in for the mediation SDK on a desktop: it initialises with the
// app key and unit ids, loads each ad format after a delay, fills a load with a set chance (its
// own seeded generator, so the game's generator and its determinism are untouched), retries a
// failed load after a delay that doubles up to a ceiling, and records everything it does as JSON
// lines. Time is the caller's real-time clock, so headless runs (virtual real time) replay alike.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/callback_list.h"
#include "platform/services/json_lines_file.h"

namespace vesk {

enum class AdFormat : int { Banner = 0, Interstitial = 1, Rewarded = 2 };

struct AdNetworkSettings {
    std::string appKey;
    std::string bannerUnit;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::string networkName = "simulated";
    double fillRate = 0.9;      ///< chance in [0, 1] that a load fills
    double loadSeconds = 2.0;   ///< real seconds a load takes
    double retrySeconds = 5.0;  ///< wait after the first failed load; doubles per failure
    double maxRetrySeconds = 60.0;
    double initSeconds = 0.5;  ///< real seconds until the network says it is initialised
    std::uint64_t seed = 1;
};

class AdNetworkSimulator {
public:
    AdNetworkSimulator(AdNetworkSettings settings, JsonLinesFile record);

    /// Starts initialisation at `now`; OnInitialized fires from the Update that passes initSeconds,
    /// and the interstitial and rewarded formats start loading then.
    void Init(double now);
    /// Advances initialisation, loads and retries to `now`.
    void Update(double now);
    bool IsInitialized() const { return _initialized; }

    /// Starts a load unless the format is loading, loaded or showing.
    void Load(AdFormat format, double now);
    bool IsReady(AdFormat format) const;
    /// Shows a loaded ad for `placement` (false when none is loaded); a shown interstitial or
    /// rewarded ad starts the next load when it closes.
    bool Show(AdFormat format, std::string_view placement, double now);
    /// The shown ad closed; `result` is the rewarded outcome text ("Finished", "Skipped") or empty.
    void Closed(AdFormat format, std::string_view result, double now);

    const AdNetworkSettings& Settings() const { return _settings; }
    const JsonLinesFile& Record() const { return _record; }
    int Failures(AdFormat format) const { return _slots[static_cast<int>(format)].failures; }

    CallbackList<> OnInitialized;
    CallbackList<AdFormat> OnAdLoaded;

private:
    enum class SlotState : int { Idle = 0, Loading = 1, Ready = 2, Showing = 3, Waiting = 4 };
    struct Slot {
        SlotState state = SlotState::Idle;
        double at = 0;  ///< Loading: when it completes; Waiting: when it retries
        int failures = 0;
    };
    double Uniform();
    void Write(std::string_view event, AdFormat format, double now, std::string_view extra = {});
    const std::string& UnitOf(AdFormat format) const;

    AdNetworkSettings _settings;
    JsonLinesFile _record;
    Slot _slots[3];
    bool _initStarted = false;
    bool _initialized = false;
    double _initAt = 0;
    std::uint64_t _state;
};

const char* ToString(AdFormat format);

}  // namespace vesk
