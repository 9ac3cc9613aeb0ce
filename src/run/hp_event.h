#pragma once
// A health change of a character (negative: damage, positive: healing), queued by hits and heals.
// The event queue hands non-zero ones to the hit-number display and never to listeners.
#include <glm/vec3.hpp>

#include "run/i_event.h"

namespace vesk {

class ICharacter;

struct HpEvent : IEvent {
    /// EventPosition is the character's position at the moment the event is made.
    HpEvent(ICharacter* character, const glm::vec3& eventPosition, float amount)
        : Character(character), EventPosition(eventPosition), Amount(amount) {}
    ICharacter* Character;
    glm::vec3 EventPosition;
    float Amount;
};

}  // namespace vesk
