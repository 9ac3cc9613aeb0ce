#pragma once
// Gamepad rumble, the desktop's haptics: the window host installs a back-end when it opens a
// gamepad; without one (headless, no pad) nothing rumbles.
namespace vesk {

class IRumble {
public:
    virtual ~IRumble() = default;
    /// Rumbles the pads for `milliseconds` with the low- and high-frequency motors at 0..1.
    /// False when no pad could rumble.
    virtual bool Rumble(float low, float high, int milliseconds) = 0;
};

class Rumble {
public:
    /// The installed back-end, or null.
    static IRumble* Current() { return s_current; }
    static void SetCurrent(IRumble* rumble) { s_current = rumble; }

private:
    static inline IRumble* s_current = nullptr;
};

}  // namespace vesk
