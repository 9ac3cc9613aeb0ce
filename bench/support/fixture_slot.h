#pragma once
// Google Benchmark calls a benchmark function anew for each run: the runs that size the iteration
// count for --benchmark_min_time, the warm-up and every repetition. A scene that takes seconds to
// build and warm up is built once per benchmark case instead, and kept while that case runs.
#include <memory>
#include <utility>

namespace vesk::bench {

/// Holds the scene of the case that ran last; a case with another key replaces it (the old scene
/// goes first, since scenes share global stores). Reset() before main returns, while the globals
/// the scene uses still exist.
template <class T, class Key>
class FixtureSlot {
public:
    /// The scene for `key`, built from `args` when the slot holds another case (or none).
    template <class... Args>
    T& Get(const Key& key, Args&&... args) {
        if (!_value || !(_key == key)) {
            _value.reset();
            _value = std::make_unique<T>(std::forward<Args>(args)...);
            _key = key;
        }
        return *_value;
    }
    void Reset() { _value.reset(); }

private:
    std::unique_ptr<T> _value;
    Key _key{};
};

}  // namespace vesk::bench
