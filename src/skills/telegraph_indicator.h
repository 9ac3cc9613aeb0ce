#pragma once
// The warning circle of a telegraphed blow: an outline on the ground the size of the blow (the
// entity's own scale) and a disc inside it (Fill) that grows from the centre to the outline over
// the warning time, so the player reads both where and when the blow lands.
#include "core/pooled_list.h"
#include "core/vesk_component.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class Entity;

class TelegraphIndicator final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(TelegraphIndicator)
public:
    TelegraphIndicator() = default;
    TelegraphIndicator(const TelegraphIndicator& other)
        : VeskComponent(other), IPooledEntity(other), Fill(other.Fill), MinFill(other.MinFill) {}

    /// The growing disc (a child; scaled from MinFill to 1).
    Entity* Fill = nullptr;
    /// The disc's size at the start, so the warning never shows an empty outline alone.
    float MinFill = 0.1f;

    void OnInit() override {
        _duration = 0;
        _elapsed = 0;
    }
    /// Shows the warning, filling over `duration` seconds (at once full for 0 or less).
    void Show(float duration);
    void Hide();
    void OnUpdate() override;

    /// How far the disc has grown, 0 to 1.
    float Progress() const;
    /// The warning's ground radius (its world scale).
    float Radius() const;

    /// Every warning on screen now, for whoever must step out of them (the autoplay pilot).
    static const SimplePooledList<TelegraphIndicator*>& Active() { return _active; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyFill();

    void Forget();

    float _duration = 0;
    float _elapsed = 0;
    bool _listed = false;
    static inline SimplePooledList<TelegraphIndicator*> _active;
};

}  // namespace vesk
