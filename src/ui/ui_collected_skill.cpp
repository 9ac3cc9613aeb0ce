/*
 * Shows one owned skill in a slot: icon, optional texts and a shade that follows the cooldown. Set
 * stores the skill and its player, and OnUpdate reads the cooldown while the player still holds
 * that skill. A skill with a very short cooldown gets a pulsing shade instead. Set does not end
 * that pulse; only Reset does.
 */
#include "ui/ui_collected_skill.h"

#include <cmath>

#include "characters/player_script.h"
#include "gameplay/i_active_skill.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_text.h"

namespace vesk {

namespace {
constexpr float kContinuousCooldown = 0.11f;
constexpr float kBreathHalf = 0.3f;
constexpr float kBreathPeak = 0.25f;

void ShowIcon(UiImage* image, std::string_view path) {
    if (!image) return;
    Sprite sprite;
    const bool found = !path.empty() && UiSprites::Current().Get(path, sprite);
    // An empty or unknown path clears the old picture, so a reused slot cannot show the previous
    // skill.
    image->Image = found ? sprite : Sprite{};
    // Without its picture the slot still shows that it is taken.
    image->Color = found ? glm::vec4(1.0f) : glm::vec4(0.45f, 0.52f, 0.62f, 1.0f);
    image->GetEntity().SetActive(true);
}
}  // namespace

void UICollectedSkill::Reset() {
    GetEntity().SetActive(false);
    if (skillImage) skillImage->GetEntity().SetActive(false);
    if (cooldownImage) {
        cooldownImage->FillAmount = 0.0f;
        cooldownImage->SetAlpha(1.0f);
    }
    _activeSkill = nullptr;
    _player = nullptr;
    _breatheInitiated = false;
}

void UICollectedSkill::Set(std::string_view iconPath, IActiveSkill* skill, const PlayerScript* player) {
    GetEntity().SetActive(true);
    ShowIcon(skillImage, iconPath);
    _activeSkill = skill;
    _player = player;
}

void UICollectedSkill::SetDetailed(std::string_view iconPath, std::string_view title,
                                   std::string_view description, IActiveSkill* skill,
                                   const PlayerScript* player) {
    Set(iconPath, skill, player);
    if (titleText) {
        titleText->SetText(title);
        titleText->Alignment = TextAnchor::MiddleLeft;
        titleText->BestFit = true;
        titleText->BestFitMaxSize = 36;
        titleText->BestFitMinSize = 26;
    }
    if (descriptionText) {
        descriptionText->SetText(description);
        descriptionText->Alignment = TextAnchor::UpperLeft;
        descriptionText->BestFit = true;
        descriptionText->BestFitMaxSize = 30;
        descriptionText->BestFitMinSize = 24;
    }
}

bool UICollectedSkill::SkillStillOwned() const {
    if (!_activeSkill || !_player) return false;
    // Only addresses are compared, so a skill that is already destroyed is noticed before OnUpdate
    // calls it. The player is dereferenced and must still exist.
    for (const auto& s : _player->ActiveSkills())
        if (s.get() == _activeSkill) return true;
    return false;
}

void UICollectedSkill::OnUpdate() {
    if (!cooldownImage || !SkillStillOwned()) return;
    if (_breatheInitiated) {
        // 0 -> 0.25 in 0.3 s, back to 0 in 0.3 s, again and again (interface time).
        _breathTime = std::fmod(_breathTime + Time::UnscaledDeltaTime(), 2 * kBreathHalf);
        // Rises, then falls: 0.15 s and 0.45 s both give k = 0.5, an alpha of 0.125.
        const float k =
            _breathTime < kBreathHalf ? _breathTime / kBreathHalf : 2.0f - _breathTime / kBreathHalf;
        cooldownImage->SetAlpha(kBreathPeak * k);
        return;
    }
    float cooldown = 0, remaining = 0;
    _activeSkill->GetCooldownInfo(cooldown, remaining);
    // With 2 s of cooldown and 0.5 s remaining the shade covers 0.25. The threshold also keeps
    // zero out of the division.
    if (cooldown >= kContinuousCooldown) {
        cooldownImage->FillAmount = remaining / cooldown;
        return;
    }
    _breatheInitiated = true;
    _breathTime = 0.0f;
    // The pulse changes only the alpha, so the shade is filled completely and starts invisible.
    cooldownImage->FillAmount = 1.0f;
    cooldownImage->SetAlpha(0.0f);
}

void UICollectedSkill::RemapReferences(const CloneMap& map) {
    map.Remap(skillImage);
    map.Remap(cooldownImage);
    map.Remap(titleText);
    map.Remap(descriptionText);
}

}  // namespace vesk
