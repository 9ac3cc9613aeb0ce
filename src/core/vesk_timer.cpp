/*
 * Accumulates time up to the duration and signals the first completion of each run.
 */
#include "core/vesk_timer.h"

#include <algorithm>

#include "core/text_format.h"

namespace vesk {

bool VeskTimer::Update(float deltaTime) {
    _timer += deltaTime;
    if (_timer < _duration) return false;
    // Drops the overshoot: 1.9 + 0.3 with a duration of 2 is stored as 2.
    _timer = _duration;
    if (!_firstCompleteFlag) {
        // Set before the event, so a handler that calls Restart can clear it again and the new run
        // can complete too.
        _firstCompleteFlag = true;
        CompletedEvent.Invoke();
    }
    return true;
}

float VeskTimer::NormalizedTime() const {
    // A zero duration is complete from the start; dividing would give NaN.
    if (_duration <= 0) return 1.0f;
    return std::min(1.0f, _timer / _duration);
}

float VeskTimer::NormalizedTimePingPong() const {
    const float n = NormalizedTime();
    return n < 0.5f ? 2.0f * n : 2.0f * (1.0f - n);
}

std::string VeskTimer::ToString() const {
    std::string s;
    AppendNumber(s, _timer);
    s += '/';
    AppendNumber(s, _duration);
    return s;
}

}  // namespace vesk
