#pragma once
// A scene component that, when started, loads the scene after the active one in the build order.
#include "core/vesk_component.h"
#include "platform/scene/engine.h"

namespace vesk {

class Transition : public VeskComponent {
    VESK_COMPONENT(Transition)
public:
    void OnStart() override;
    /// The load begun at start (empty when there was no next scene).
    const AsyncLoad& Load() const { return _load; }

private:
    AsyncLoad _load;
};

}  // namespace vesk
