#pragma once
// Development shortcuts (debug keys) act only when the game was started with --dev.
namespace vesk {

class DevMode {
public:
    static bool Enabled() { return s_enabled; }
    static void SetEnabled(bool enabled) { s_enabled = enabled; }

private:
    static inline bool s_enabled = false;
};

}  // namespace vesk
