#include "ui/ui_upgrade_menu_manager.h"

#include "characters/player_script.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_text.h"
#include "progression/data_manager.h"
#include "run/event_handler.h"
#include "skills/skill_repository.h"

namespace vesk {

void UIUpgradeButton::Init(const ScreenOffer& offer) {
    UpgradeSkillData = offer;
    if (descriptionText) descriptionText->SetText(offer.Description);
    if (titleText) titleText->SetText(offer.SkillName);
    if (skillImage) {
        Sprite sprite;
        if (!offer.UIIcon.empty() && UiSprites::Current().Get(offer.UIIcon, sprite))
            skillImage->Image = sprite;
        else
            skillImage->Image = Sprite{};
    }
    if (levelText)
        levelText->SetText(offer.Level + 1 > 0 ? "等级" + std::to_string(offer.Level + 1) : std::string());
}

void UIUpgradeButton::OnStart() {
    if (!button) button = GetEntity().GetComponent<UiButton>();
    if (button && !_bound) {
        button->OnClick.Add([this] { OnClick(); });
        _bound = true;
    }
}

void UIUpgradeButton::OnClick() {
    OnClicked.Invoke(UpgradeSkillData);
}

void UIUpgradeMenuManager::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    _repository = GetScene().FindComponent<SkillRepository>(true);
}

void UIUpgradeMenuManager::Show(SkillRepository* skillRepository, PlayerScript* player,
                                const std::vector<SkillInfo*>* skillPool) {
    if (!player) return;
    if (skillRepository) _repository = skillRepository;
    _player = player;
    // A scene without a repository offers the hero's own starting options at level-ups too.
    if (!skillPool && !_repository) skillPool = &player->StartingSkillOptions;
    _offers = GetUpgradeSkills(*player, _repository, skillPool);
    bool any = false;
    for (UIUpgradeButton* b : Buttons) {
        if (!b) continue;
        b->OnClicked.Clear();
        if (_offers.empty()) {
            b->GetEntity().SetActive(false);
            continue;
        }
        const int pick = Random::Engine().Range(0, static_cast<int>(_offers.size()));
        ScreenOffer offer = std::move(_offers[static_cast<std::size_t>(pick)]);
        _offers[static_cast<std::size_t>(pick)] = std::move(_offers.back());
        _offers.pop_back();
        offer.UpgradeButtonEntity = &b->GetEntity();
        if (offer.UpgradeListing && !offer.UpgradeListing->empty()) {
            std::string text;
            for (const SkillInfoData& line : *offer.UpgradeListing) {
                if (!text.empty()) text += "\n";
                // One line per stat: the two-line form does not fit an offer button.
                text += line.GetFormatedString(false);
            }
            offer.Description = text;
        }
        b->GetEntity().SetActive(true);
        b->Init(offer);
        b->OnClicked.Add([this](const ScreenOffer& o) { OnButtonClicked(o); });
        any = true;
    }
    if (any || Buttons.empty() || !Buttons.front()) return;
    // Nothing left to offer: coins instead, on the first button.
    const int reward = (DataManager::HasData() ? DataManager::GameData().chapter : 0) * 5 + 15;
    ScreenOffer coins;
    coins.Player = player;
    coins.SkillName = moneySkillTitle;
    coins.Level = coins.MaxLevel = -1;
    coins.Description = " <color=green>+" + std::to_string(reward) + "</color> 金币";
    coins.UIIcon = moneySkillSprite;
    coins.UpgradeButtonEntity = &Buttons.front()->GetEntity();
    Buttons.front()->GetEntity().SetActive(true);
    Buttons.front()->Init(coins);
    Buttons.front()->OnClicked.Add([this](const ScreenOffer& o) { OnMoneyButtonClicked(o); });
}

void UIUpgradeMenuManager::OnButtonClicked(const ScreenOffer& offer) {
    OnSkillCollected(offer, true);
}

void UIUpgradeMenuManager::OnMoneyButtonClicked(const ScreenOffer& offer) {
    if (offer.Player)
        offer.Player->OnCoinCollected((DataManager::HasData() ? DataManager::GameData().chapter : 0) * 5 +
                                      15);
    _lastOffer = offer;
    Log::Info("screen: offer taken: coins");
    OnClose.Invoke();
    if (_eventHandler) _eventHandler->AddEvent(SkillSelectedEvent(&_lastOffer));
}

void UIUpgradeMenuManager::OnSkillCollected(const ScreenOffer& offer, bool createEvent) {
    // The offer may live in a button that the next Show rewrites: keep a copy for the event.
    _lastOffer = offer;
    if (PlayerScript* p = _lastOffer.Player) {
        if (_lastOffer.ActiveSkillInfo) p->AddOrUpgradeSkill(*_lastOffer.ActiveSkillInfo);
        if (_lastOffer.PassiveSkillInfo) p->AddOrUpgradeSkill(*_lastOffer.PassiveSkillInfo);
    }
    if (!createEvent) return;
    Log::Info("screen: offer taken: " + _lastOffer.SkillName + " at level " +
              std::to_string(_lastOffer.Level + 1));
    OnClose.Invoke();
    if (_eventHandler) _eventHandler->AddEvent(SkillSelectedEvent(&_lastOffer));
}

}  // namespace vesk
