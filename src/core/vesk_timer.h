#pragma once
// A countdown value: ticked by its owner, it reports completion once per run through CompletedEvent
// and then stays at its duration until restarted.
#include <string>

#include "platform/base/callback_list.h"

namespace vesk {

class VeskTimer {
public:
    VeskTimer() = default;
    explicit VeskTimer(float duration) : _duration(duration) {}

    float Duration() const { return _duration; }
    /// Seconds elapsed, at most the duration once complete.
    float Time() const { return _timer; }

    void Restart() {
        _timer = 0;
        _firstCompleteFlag = false;
    }
    void Restart(float newDuration) {
        _duration = newDuration;
        Restart();
    }
    /// Adds deltaTime; true once the duration is reached. The first completing call since the last
    /// restart sends CompletedEvent before it returns.
    bool Update(float deltaTime);

    bool Done() const { return _duration <= _timer; }
    /// Elapsed / duration, at most 1 (1 for a timer without duration).
    float NormalizedTime() const;
    /// Rises from 0 to 1 over the first half and falls back to 0 over the second.
    float NormalizedTimePingPong() const;
    /// "elapsed/duration".
    std::string ToString() const;

    CallbackList<> CompletedEvent;

private:
    float _duration = 0;
    float _timer = 0;
    bool _firstCompleteFlag = false;
};

}  // namespace vesk
