#pragma once
// The hit numbers: health changes of one character within the timeout add up into one growing
// number above it. Each number is a FloatingTextScript from the entity factory, given back when its
// timeout runs out.
//
// The numbers live in a dense list, found by character through an open-addressing table of indices
// (linear probing, deletion by backward shift, so no tombstones). Both are sized when the manager is
// made and never grow: a kill-all over thousands of enemies costs one probe per hit and no
// allocation. A character beyond the capacity gets no number until others time out.
#include <cstdint>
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
    /// Numbers shown at once, by default: above the world's reserved enemy count, with room for
    /// the numbers of a cleared crowd that are still fading while the next one is hit.
    static constexpr int kDefaultCapacity = 4096;
    HitUIManager(int floatingTextTemplate = -1, float timeoutDuration = 0.5f,
                 int capacity = kDefaultCapacity);

    void SetFloatingTextTemplate(int templateId) { _floatingTextTemplate = templateId; }
    /// A non-zero health change (from the event queue).
    void OnHpEvent(const HpEvent& e);
    /// Scaled frame time.
    void Update(float dt);

    int ElementCount() const { return static_cast<int>(_elements.size()); }
    int Capacity() const { return _capacity; }
    /// The live element of a character, or null.
    const HitUIElement* Find(const ICharacter* character) const;

private:
    static constexpr std::int32_t kEmpty = -1;
    std::uint32_t Home(const ICharacter* character) const;
    /// The table slot that holds the character's element index, or -1.
    int FindSlot(const ICharacter* character) const;
    /// Empties a slot and shifts the entries of its probe run back over it.
    void EraseSlot(std::uint32_t slot);

    int _floatingTextTemplate;
    float _timeoutDuration;
    int _capacity;
    std::vector<HitUIElement> _elements;  ///< dense; capacity reserved up front
    std::vector<std::int32_t> _slots;  ///< element index per slot, or kEmpty; a power of two >= 2 x capacity
    std::uint32_t _mask = 0;
};

}  // namespace vesk
