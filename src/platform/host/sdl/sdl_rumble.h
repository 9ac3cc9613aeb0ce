#pragma once
// Rumble on every game controller the window host has opened.
#include <vector>

#include "platform/services/rumble.h"

struct _SDL_GameController;

namespace vesk {

class SdlRumble final : public IRumble {
public:
    bool Rumble(float low, float high, int milliseconds) override;
    void Add(_SDL_GameController* pad);
    /// Forgets pads SDL no longer has attached.
    void Prune();
    bool Empty() const { return _pads.empty(); }

private:
    std::vector<_SDL_GameController*> _pads;
};

}  // namespace vesk
