#include "run/hit_ui_manager.h"

#include <cmath>
#include <cstdio>

#include "gameplay/i_character.h"
#include "run/entity_factory.h"
#include "run/floating_text_script.h"

namespace vesk {

// --- HitUIElement ---------------------------------------------------------------------------------

void HitUIElement::Start(const HpEvent& e, int floatingTextTemplate, float timeout) {
    _character = e.Character;
    _floatingTextTemplate = floatingTextTemplate;
    _damage = e.Amount;
    _timeout = timeout;
    _lastPos = e.EventPosition;
    Destroyed = false;
    RefreshAnchor();
    _textInstance = EntityFactory::Instance().Instantiate<FloatingTextScript>(
        floatingTextTemplate, _lastPos + glm::vec3(0.0f, kHeightAbove, 0.0f));
    Show();
}

void HitUIElement::OnHit(float amount, float timeout) {
    _damage += amount;
    _timeout = timeout;
    RefreshAnchor();
    Show();
}

void HitUIElement::RefreshAnchor() {
    if (_character && _character->IsAlive()) _lastPos = _character->Position();
}

void HitUIElement::Show() {
    if (!_textInstance) return;
    // The sum's magnitude, truncated; damage (a sum that is not positive) and healing look different.
    // Printed as a float so that sums beyond any integer type (a kill-all bomb's hit, an infinite
    // one) still read as digits instead of overflowing a conversion.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::trunc(std::fabs(_damage))));
    _textInstance->Init(_lastPos + glm::vec3(0.0f, kHeightAbove, 0.0f), text, !(_damage > 0));
}

void HitUIElement::Update(float dt) {
    _timeout -= dt;
    if (_character && _character->IsAlive() && _textInstance) {
        _lastPos = _character->Position();
        _textInstance->UpdatePosition(_lastPos + glm::vec3(0.0f, kHeightAbove, 0.0f));
    }
    if (_timeout <= 0) {
        if (_textInstance) EntityFactory::Instance().Release(_textInstance);
        _textInstance = nullptr;
        Destroyed = true;
    }
}

// --- HitUIManager ---------------------------------------------------------------------------------

HitUIManager::HitUIManager(int floatingTextTemplate, float timeoutDuration, int capacity)
    : _floatingTextTemplate(floatingTextTemplate),
      _timeoutDuration(timeoutDuration),
      _capacity(capacity > 0 ? capacity : 0) {
    _elements.reserve(static_cast<std::size_t>(_capacity));
    // At most half full, so probe runs stay short.
    std::size_t slots = 1;
    while (slots < 2 * static_cast<std::size_t>(_capacity)) slots *= 2;
    _slots.assign(slots, kEmpty);
    _mask = static_cast<std::uint32_t>(slots - 1);
}

std::uint32_t HitUIManager::Home(const ICharacter* character) const {
    // Characters are pooled objects a few hundred bytes apart: mix the address bits well.
    std::uint64_t x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(character));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::uint32_t>(x) & _mask;
}

int HitUIManager::FindSlot(const ICharacter* character) const {
    for (std::uint32_t s = Home(character);; s = (s + 1) & _mask) {
        const std::int32_t index = _slots[s];
        if (index == kEmpty) return -1;
        if (_elements[static_cast<std::size_t>(index)].Character() == character) return static_cast<int>(s);
    }
}

void HitUIManager::EraseSlot(std::uint32_t slot) {
    std::uint32_t hole = slot;
    for (std::uint32_t s = (slot + 1) & _mask; _slots[s] != kEmpty; s = (s + 1) & _mask) {
        const std::uint32_t home = Home(_elements[static_cast<std::size_t>(_slots[s])].Character());
        // The entry may fill the hole unless its home lies cyclically in (hole, s].
        const bool homeInRun = hole <= s ? (home > hole && home <= s) : (home > hole || home <= s);
        if (homeInRun) continue;
        _slots[hole] = _slots[s];
        hole = s;
    }
    _slots[hole] = kEmpty;
}

// The table always has a slot, and an element that times out leaves the list in the same Update.
const HitUIElement* HitUIManager::Find(const ICharacter* character) const {
    const int s = FindSlot(character);
    return s < 0 ? nullptr : &_elements[static_cast<std::size_t>(_slots[static_cast<std::size_t>(s)])];
}

void HitUIManager::OnHpEvent(const HpEvent& e) {
    if (_floatingTextTemplate < 0) return;  // no text template: no hit numbers
    if (const int s = FindSlot(e.Character); s >= 0) {
        _elements[static_cast<std::size_t>(_slots[static_cast<std::size_t>(s)])].OnHit(e.Amount,
                                                                                       _timeoutDuration);
        return;
    }
    if (static_cast<int>(_elements.size()) >= _capacity) return;  // full: this one shows no number
    std::uint32_t slot = Home(e.Character);
    while (_slots[slot] != kEmpty) slot = (slot + 1) & _mask;
    _slots[slot] = static_cast<std::int32_t>(_elements.size());
    _elements.emplace_back();
    _elements.back().Start(e, _floatingTextTemplate, _timeoutDuration);
}

void HitUIManager::Update(float dt) {
    for (HitUIElement& el : _elements) el.Update(dt);
    // Swap-remove the finished ones (the order of the others carries no meaning), keeping the
    // table's index of the element that moves.
    for (std::size_t i = _elements.size(); i-- > 0;) {
        if (!_elements[i].Destroyed) continue;
        EraseSlot(static_cast<std::uint32_t>(FindSlot(_elements[i].Character())));
        const std::size_t last = _elements.size() - 1;
        if (i != last) {
            _elements[i] = _elements[last];
            _slots[static_cast<std::size_t>(FindSlot(_elements[i].Character()))] =
                static_cast<std::int32_t>(i);
        }
        _elements.pop_back();
    }
}

}  // namespace vesk
