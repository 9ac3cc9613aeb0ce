#pragma once
// A multicast callback list with add and remove. Removing (or adding) during an invocation is safe:
// removed entries are skipped, added ones are first called on the next invocation.
#include <cstdint>
#include <vector>

#include "platform/base/inplace_function.h"

namespace vesk {

template <class... Args>
class CallbackList {
public:
    using Callback = InplaceFunction<void(Args...)>;
    using Token = std::uint32_t;  ///< 0 is never a valid token

    Token Add(Callback cb) {
        Token t = ++_nextToken;
        _entries.push_back(Entry{t, std::move(cb)});
        return t;
    }
    /// Removes the entry; returns false when the token is unknown (already removed).
    bool Remove(Token token) {
        for (auto& e : _entries) {
            if (e.token == token && e.token != 0) {
                e.token = 0;
                e.fn.Reset();
                ++_dead;
                if (_depth == 0) Compact();
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : _entries) {
            if (e.token != 0) ++_dead;
            e.token = 0;
            e.fn.Reset();
        }
        if (_depth == 0) Compact();
    }
    void Invoke(Args... args) {
        ++_depth;
        const std::size_t n = _entries.size();  // added during the walk: not called now
        for (std::size_t i = 0; i < n; ++i) {
            if (_entries[i].token != 0) {
                Callback fn = _entries[i].fn;  // the entry may be removed (and reset) while it runs
                fn(args...);
            }
        }
        --_depth;
        if (_depth == 0 && _dead > 0) Compact();
    }
    int Count() const { return static_cast<int>(_entries.size()) - _dead; }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Token token;
        Callback fn;
    };
    void Compact() {
        std::size_t w = 0;
        for (std::size_t r = 0; r < _entries.size(); ++r)
            if (_entries[r].token != 0) {
                if (w != r) _entries[w] = std::move(_entries[r]);
                ++w;
            }
        _entries.resize(w);
        _dead = 0;
    }
    std::vector<Entry> _entries;
    Token _nextToken = 0;
    int _depth = 0;
    int _dead = 0;
};

}  // namespace vesk
