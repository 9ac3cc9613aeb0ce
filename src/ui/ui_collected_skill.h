#pragma once
// One owned-skill icon slot of the HUD and the pause screen. An active skill's slot shows how much
// of its cooldown is left as a radial fill; a skill that acts continuously (cooldown under 0.11 s)
// gets a slow breathing pulse on the fill instead.
#include <string_view>

#include "core/vesk_component.h"

namespace vesk {

class UiImage;
class UiText;
class IActiveSkill;
class PlayerScript;
class CloneMap;

class UICollectedSkill : public VeskComponent {
    VESK_COMPONENT(UICollectedSkill)
public:
    UiImage* skillImage = nullptr;
    UiImage* cooldownImage = nullptr;
    UiText* titleText = nullptr;
    UiText* descriptionText = nullptr;

    /// Hides the icon, empties the fill and forgets the skill.
    void Reset();
    /// Shows the slot with the icon at `iconPath`; `skill` (may be null) drives the cooldown fill.
    void Set(std::string_view iconPath, IActiveSkill* skill, const PlayerScript* player);
    /// The pause screen's form: also a title and a description.
    void SetDetailed(std::string_view iconPath, std::string_view title, std::string_view description,
                     IActiveSkill* skill, const PlayerScript* player);
    IActiveSkill* ActiveSkill() const { return _activeSkill; }
    bool Breathing() const { return _breatheInitiated; }

    void OnUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool SkillStillOwned() const;
    IActiveSkill* _activeSkill = nullptr;
    const PlayerScript* _player = nullptr;
    bool _breatheInitiated = false;
    float _breathTime = 0.0f;
};

}  // namespace vesk
