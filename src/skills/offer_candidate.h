#pragma once
// One possible level-up offer before its texts are made (what the offer rules draw from), apart
// from the rules so that a header can name it without them.
namespace vesk {

class SkillInfo;
class PassiveSkillInfo;

/// One possible offer before its texts are made; DrawOffers draws from these.
struct OfferCandidate {
    SkillInfo* Active = nullptr;
    PassiveSkillInfo* Passive = nullptr;
    /// The level the skill has once taken (0: a new skill).
    int Level = 0;
};

}  // namespace vesk
