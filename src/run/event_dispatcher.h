#pragma once
// A synchronous list of callbacks taking a T, for per-object notifications that must arrive at once
// (an enemy's death, a meteor's impact). Callbacks are comparable (object + member function, or a
// free function), so that UnregisterFrom can find them again.
//
//   enemy->OnDestroyed().RegisterTo(EventDispatcher<EnemyScript*>::Bind<&Chain::OnTargetDied>(this));
#include <type_traits>

#include "core/pooled_list.h"

namespace vesk {

template <class T>
class EventDispatcher {
public:
    struct Action {
        void* Target = nullptr;
        void (*Invoke)(void*, T) = nullptr;
        bool operator==(const Action&) const = default;
        void operator()(T value) const { Invoke(Target, value); }
    };

    /// obj->Method(value) on notification.
    template <auto Method, class C>
    static Action Bind(C* obj) {
        return Action{static_cast<void*>(obj), [](void* p, T v) { (static_cast<C*>(p)->*Method)(v); }};
    }
    /// Fn(value) on notification.
    template <void (*Fn)(T)>
    static Action Function() {
        return Action{nullptr, [](void*, T v) { Fn(v); }};
    }

    void RegisterTo(const Action& action) { _actions.Add(action); }

    /// Removes every registration of `action`. During a notification the entries are only marked
    /// and skipped, and the list is compacted (order kept) when the notification ends.
    void UnregisterFrom(const Action& action) {
        for (int i = _actions.Count() - 1; i >= 0; --i) {
            if (_actions[i] != action) continue;
            if (_notifying > 0) {
                _actions[i] = Action{};
                _dirty = true;
            } else {
                _actions.MoveLastToIndexAndPopBack(i);
            }
        }
    }

    /// Calls every callback in list order; ones registered meanwhile are called from the next time on.
    void NotifyAll(T value) {
        ++_notifying;
        const int n = _actions.Count();
        for (int i = 0; i < n; ++i) {
            const Action a = _actions[i];
            if (a.Invoke) a(value);
        }
        if (--_notifying == 0 && _dirty) Compact();
    }

    void Clear() {
        if (_notifying > 0) {
            for (int i = 0; i < _actions.Count(); ++i) _actions[i] = Action{};
            _dirty = true;
        } else {
            _actions.Clear();
        }
    }
    int Count() const { return _actions.Count(); }

private:
    void Compact() {
        int w = 0;
        for (int r = 0; r < _actions.Count(); ++r)
            if (_actions[r].Invoke) _actions[w++] = _actions[r];
        while (_actions.Count() > w) _actions.RemoveLast();
        _dirty = false;
    }
    SimplePooledList<Action> _actions;
    int _notifying = 0;
    bool _dirty = false;
};

}  // namespace vesk
