#pragma once
// Test-scene helper: once enabled on an enemy's entity, it deals that enemy 10 damage, one time only.
#include "core/vesk_component.h"

namespace vesk {

class TestDamageOnEnable : public VeskComponent {
    VESK_COMPONENT(TestDamageOnEnable)
public:
    static constexpr float kDamage = 10;

    TestDamageOnEnable() = default;
    /// A clone has not dealt its damage yet.
    TestDamageOnEnable(const TestDamageOnEnable& other) : VeskComponent(other) {}

    bool Applied() const { return _applied; }

    void OnEnable() override;
    /// Only until the damage is dealt: an enemy whose health is not set up yet when this is enabled
    /// takes it on the next frame.
    void OnUpdate() override;

private:
    void TryApply();

    bool _applied = false;
    bool _pending = false;
};

}  // namespace vesk
