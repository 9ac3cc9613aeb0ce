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

HitUIManager::HitUIManager(int floatingTextTemplate, float timeoutDuration)
    : _floatingTextTemplate(floatingTextTemplate), _timeoutDuration(timeoutDuration) {
    _elements.reserve(kReservedElements);
}

const HitUIElement* HitUIManager::Find(const ICharacter* character) const {
    for (const HitUIElement& e : _elements)
        if (e.Character() == character && !e.Destroyed) return &e;
    return nullptr;
}

void HitUIManager::OnHpEvent(const HpEvent& e) {
    if (_floatingTextTemplate < 0) return;  // no text template: no hit numbers
    for (HitUIElement& el : _elements)
        if (el.Character() == e.Character && !el.Destroyed) {
            el.OnHit(e.Amount, _timeoutDuration);
            return;
        }
    _elements.emplace_back();
    _elements.back().Start(e, _floatingTextTemplate, _timeoutDuration);
}

void HitUIManager::Update(float dt) {
    for (HitUIElement& el : _elements) el.Update(dt);
    // Swap-remove the finished ones; the order of the others carries no meaning.
    for (std::size_t i = _elements.size(); i-- > 0;)
        if (_elements[i].Destroyed) {
            _elements[i] = _elements.back();
            _elements.pop_back();
        }
}

}  // namespace vesk
