#pragma once
// The hit numbers: health changes of one character within the timeout add up into one growing
// number above it. Each number is a FloatingTextScript from the entity factory, given back when its
// timeout runs out. Elements are kept in a flat reused list (a handful of characters at a time).
#include <vector>

#include <glm/vec3.hpp>

#include "run/hp_event.h"

namespace vesk {

class FloatingTextScript;
class ICharacter;

class HitUIElement {
public:
    HitUIElement() = default;
    /// Takes a text from the factory and shows |amount| at the event position (or the character's
    /// position while it lives).
    void Start(const HpEvent& e, int floatingTextTemplate, float timeout);
    /// Adds amount to the running sum and restarts the timeout.
    void OnHit(float amount, float timeout);
    /// Counts the timeout down and follows the character; gives the text back when it runs out.
    void Update(float dt);

    ICharacter* Character() const { return _character; }
    float Damage() const { return _damage; }
    float Timeout() const { return _timeout; }
    FloatingTextScript* Text() const { return _textInstance; }
    bool Destroyed = false;

    static constexpr float kHeightAbove = 6.0f;

private:
    void Show();
    void RefreshAnchor();

    ICharacter* _character = nullptr;
    int _floatingTextTemplate = -1;
    float _damage = 0;
    float _timeout = 0;
    glm::vec3 _lastPos{0.0f};
    FloatingTextScript* _textInstance = nullptr;
};

class HitUIManager {
public:
    static constexpr int kReservedElements = 256;
    HitUIManager(int floatingTextTemplate = -1, float timeoutDuration = 0.5f);

    void SetFloatingTextTemplate(int templateId) { _floatingTextTemplate = templateId; }
    /// A non-zero health change (from the event queue).
    void OnHpEvent(const HpEvent& e);
    /// Scaled frame time.
    void Update(float dt);

    int ElementCount() const { return static_cast<int>(_elements.size()); }
    /// The live element of a character, or null.
    const HitUIElement* Find(const ICharacter* character) const;

private:
    int _floatingTextTemplate;
    float _timeoutDuration;
    std::vector<HitUIElement> _elements;
};

}  // namespace vesk
