/*
 * Heals each non-null target by the same amount, cut to whole points once before the loop.
 */
#include "characters/heal_effect.h"

#include <cmath>

#include "gameplay/i_character.h"

namespace vesk {

void HealEffect::ApplyEffect(const PooledListBase<ICharacter*>& targets) {
    const float amount = std::trunc(_healAmount);
    for (int i = 0; i < targets.Count(); ++i)
        if (ICharacter* target = targets[i]) target->Heal(amount);
}

}  // namespace vesk
