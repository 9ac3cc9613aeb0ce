/*
 * Runs one small state machine per ad format, driven by the caller's clock. Init() sets a start
 * time, and the Update() that reaches it begins the interstitial and rewarded loads. A load moves
 * a slot from Idle to Loading, and a later Update() makes it Ready or, on failure, Waiting until
 * the retry. Show() and Closed() carry a full-screen ad through Showing back to Idle and into the
 * next load. Nothing happens between calls, so Update() has to be called regularly.
 */
#include "platform/services/ad_network_simulator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace vesk {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

// Doubling the seed and adding 1 makes the state odd, hence never zero, a value xorshift could not
// leave. Seed 0 starts at 1 and seed 1 at 3.
AdNetworkSimulator::AdNetworkSimulator(AdNetworkSettings settings, JsonLinesFile record)
    : _settings(std::move(settings)), _record(std::move(record)), _state(_settings.seed * 2 + 1) {
    // std::clamp lets NaN through, so it is caught first; an infinite rate becomes 0 as well.
    if (!std::isfinite(_settings.fillRate)) _settings.fillRate = 0;
    _settings.fillRate = std::clamp(_settings.fillRate, 0.0, 1.0);
}

double AdNetworkSimulator::Uniform() {
    // xorshift64*: small, seeded, and separate from the game's generator.
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    const std::uint64_t v = _state * 2685821657736338717ull;
    // The top 53 bits divided by 2^53 give a value in [0, 1). Compared with `<`, a fill rate of 1
    // therefore always fills and 0 never does.
    return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

const std::string& AdNetworkSimulator::UnitOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return _settings.bannerUnit;
        case AdFormat::Interstitial:
            return _settings.interstitialUnit;
        case AdFormat::Rewarded:
            break;
    }
    return _settings.rewardedUnit;
}

void AdNetworkSimulator::Write(std::string_view event, AdFormat format, double now, std::string_view extra) {
    // The key and unit ids are configuration, not something to copy into files: a unit is named
    // by its format only.
    nlohmann::ordered_json j;
    j["time"] = JsonLinesFile::WallClockText();
    j["real_time"] = now;
    j["event"] = std::string(event);
    j["format"] = ToString(format);
    j["network"] = _settings.networkName;
    if (!extra.empty()) j["detail"] = std::string(extra);
    _record.Append(j.dump());
}

void AdNetworkSimulator::Init(double now) {
    // Repeated calls are ignored, so the start time cannot be pushed back.
    if (_initStarted) return;
    _initStarted = true;
    _initAt = now + std::max(0.0, _settings.initSeconds);
    nlohmann::ordered_json j;
    j["time"] = JsonLinesFile::WallClockText();
    j["real_time"] = now;
    j["event"] = "init";
    j["network"] = _settings.networkName;
    j["app_key_set"] = !_settings.appKey.empty();
    j["fill_rate"] = _settings.fillRate;
    _record.Append(j.dump());
}

void AdNetworkSimulator::Update(double now) {
    if (_initStarted && !_initialized && now >= _initAt) {
        // Has to be set before the loads below, because Load() does nothing until the network is
        // initialised.
        _initialized = true;
        Write("initialized", AdFormat::Banner, now);
        Load(AdFormat::Interstitial, now);
        Load(AdFormat::Rewarded, now);
        OnInitialized.Invoke();
    }
    if (!_initialized) return;
    for (int i = 0; i < 3; ++i) {
        Slot& s = _slots[i];
        const AdFormat format = static_cast<AdFormat>(i);
        if (s.state == SlotState::Waiting && now >= s.at) {
            // Load() accepts only an Idle slot, so the retry passes through Idle. The new load is
            // completed by a later Update() at the earliest, even with a load time of 0.
            s.state = SlotState::Idle;
            Write("retry", format, now, std::to_string(s.failures));
            Load(format, now);
        } else if (s.state == SlotState::Loading && now >= s.at) {
            // A missing unit id fails before Uniform() is called and so uses up no random number;
            // swapping the tests would change the later results of a seeded run.
            if (!UnitOf(format).empty() && Uniform() < _settings.fillRate) {
                // The slot is Ready before the callbacks run, so a listener can call Show() at
                // once.
                s.state = SlotState::Ready;
                s.failures = 0;
                Write("loaded", format, now);
                OnAdLoaded.Invoke(format);
            } else {
                ++s.failures;
                // With the default settings the waits are 5, 10, 20 and 40 seconds, then 60. The
                // exponent stops at 30 to keep the factor bounded however long the failures go on.
                const double wait =
                    std::min(_settings.maxRetrySeconds,
                             _settings.retrySeconds * std::ldexp(1.0, std::min(s.failures - 1, 30)));
                s.state = SlotState::Waiting;
                s.at = now + std::max(0.0, wait);
                Write("load_failed", format, now, UnitOf(format).empty() ? "no unit id" : "no fill");
            }
        }
    }
}

void AdNetworkSimulator::Load(AdFormat format, double now) {
    Slot& s = _slots[static_cast<int>(format)];
    if (!_initialized || s.state != SlotState::Idle) return;
    s.state = SlotState::Loading;
    s.at = now + std::max(0.0, _settings.loadSeconds);
    Write("load", format, now);
}

bool AdNetworkSimulator::IsReady(AdFormat format) const {
    return _slots[static_cast<int>(format)].state == SlotState::Ready;
}

bool AdNetworkSimulator::Show(AdFormat format, std::string_view placement, double now) {
    Slot& s = _slots[static_cast<int>(format)];
    if (s.state != SlotState::Ready) {
        Write("show_unavailable", format, now, placement);
        return false;
    }
    // A banner stays Ready while shown, so it can be shown again without a new load, and Closed()
    // ignores it.
    s.state = format == AdFormat::Banner ? SlotState::Ready : SlotState::Showing;
    Write("show", format, now, placement);
    return true;
}

void AdNetworkSimulator::Closed(AdFormat format, std::string_view result, double now) {
    Slot& s = _slots[static_cast<int>(format)];
    if (s.state != SlotState::Showing) return;
    s.state = SlotState::Idle;
    Write("closed", format, now, result);
    Load(format, now);
}

}  // namespace vesk
