/*
 * Holds a duplicate-free list of borrowed controller pointers, which it neither opens nor closes,
 * and sends each rumble request to all of them.
 */
#include "platform/host/sdl/sdl_rumble.h"

#include <SDL.h>

#include <algorithm>

namespace vesk {

void SdlRumble::Add(SDL_GameController* pad) {
    if (pad && std::find(_pads.begin(), _pads.end(), pad) == _pads.end()) _pads.push_back(pad);
}

void SdlRumble::Prune() {
    _pads.erase(std::remove_if(_pads.begin(), _pads.end(),
                               [](SDL_GameController* p) { return !SDL_GameControllerGetAttached(p); }),
                _pads.end());
}

bool SdlRumble::Rumble(float low, float high, int milliseconds) {
    // Clamping before scaling keeps the cast within Uint16: 0.5 gives 32767, 1.7 gives 65535.
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    bool any = false;
    for (SDL_GameController* p : _pads)
        if (SDL_GameControllerRumble(p, motor(low), motor(high),
                                     static_cast<Uint32>(std::max(0, milliseconds))) == 0)
            any = true;
    // One pad accepting the request is enough for true; an empty list gives false.
    return any;
}

}  // namespace vesk
