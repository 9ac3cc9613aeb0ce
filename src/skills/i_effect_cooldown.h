#pragma once
// The cooldown part of a composed skill, and its two forms.

namespace vesk {

class IEffectCooldown {
public:
    virtual ~IEffectCooldown() = default;
    /// True in the frames in which the effect applies.
    virtual bool Check(float dt) = 0;
};

/// Fires every `cooldown` seconds, the first time at once when `triggerInitially`.
class EffectCooldown final : public IEffectCooldown {
public:
    EffectCooldown(float cooldown, bool triggerInitially)
        : _cooldown(cooldown), _remaining(triggerInitially ? 0.0f : cooldown) {}
    bool Check(float dt) override {
        _remaining -= dt;
        if (_remaining > 0) return false;
        _remaining = _cooldown;
        return true;
    }
    float Remaining() const { return _remaining; }

private:
    float _cooldown;
    float _remaining;
};

class AlwaysTrigger final : public IEffectCooldown {
public:
    bool Check(float) override { return true; }
};

}  // namespace vesk
