#pragma once
// A pooled floating number above a character: it pops in with a scale animation, rises along
// MovementVector3 over MovementAnimDuration and faces the camera. Damage numbers grow with every
// further hit on the same number (ScalePerHit, up to MaxScale) and shift from startColor towards
// maxColor; healing numbers show at scale 1.5 in hpColor. The text itself is drawn by the
// WorldText found on the entity or below it.
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/vesk_component.h"
#include "platform/base/curve.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class WorldText;

class FloatingTextScript final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(FloatingTextScript)
public:
    FloatingTextScript();
    FloatingTextScript(const FloatingTextScript&) = default;
    LateGroup GetLateGroup() const override { return LateGroup::HeroAndEffects; }

    float MovementAnimDuration = 1.0f;
    /// Evaluated for designers' previews only: the rise is linear in time.
    Curve MovementAnim;
    Curve ScaleOnHitAnim;
    float ScaleAnimDuration = 0.2f;
    glm::vec3 MovementVector3{0.0f, 2.0f, 0.0f};
    bool IsMovementLocal = false;
    float ScalePerHit = 1.2f;
    float MaxScale = 2.0f;
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 hpColor{0.2f, 1.0f, 0.3f, 1.0f};
    glm::vec4 maxColor{1.0f, 0.15f, 0.1f, 1.0f};

    /// Shows `text` at `pos`; damage: grows and shifts colour, healing: scale 1.5 in hpColor.
    void Init(const glm::vec3& pos, std::string_view text, bool damage);
    /// Moves the anchor the rise starts from.
    void UpdatePosition(const glm::vec3& position);

    float CurrentScale() const { return _currentScale; }
    const glm::vec4& CurrentColor() const { return _currentColor; }
    WorldText* View() const { return _textMesh; }

    void OnInit() override;
    void OnLateUpdate() override;
    /// A clone's text view is its own, not the template's.
    void RemapReferences(const CloneMap& map) override;

private:
    WorldText* _textMesh = nullptr;
    float _currentScale = 1.0f;
    glm::vec4 _currentColor{1.0f};
    glm::vec3 _startPos{0.0f};
    float _time = 0;
    float _scaleAnimTime = 0;
};

}  // namespace vesk
