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
#include "run/event_handler.h"
#include "skills/money_skill.h"
#include "skills/skill_repository.h"
#include "skills/upgrade_offers.h"
#include "ui/ui_particle.h"

namespace vesk {

namespace {
constexpr int kMoneyOfferParticles = 30;
}  // namespace

void UIUpgradeButton::Init(const ::vesk::UpgradeSkillData& offer) {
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
    if (!_repository) _repository = GetScene().FindComponent<SkillRepository>(true);
    _player = player;
    MoneySkill money;
    money.sprite = moneySkillSprite;
    money.title = moneySkillTitle;
    _offers = UpgradeOffers::DrawOffers(*player, _repository, skillPool, static_cast<int>(Buttons.size()),
                                        money, MoneySkill::reward(), Random::Engine());
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        UIUpgradeButton* b = Buttons[i];
        if (!b) continue;
        b->OnClicked.Clear();
        if (i >= _offers.size()) {
            b->GetEntity().SetActive(false);
            continue;
        }
        UpgradeSkillData& offer = _offers[i];
        offer.UpgradeButtonEntity = &b->GetEntity();
        // One line per stat: the two-line form of the lines does not fit an offer button.
        if (offer.UpgradeListing && !offer.UpgradeListing->empty()) {
            offer.Description.clear();
            for (const SkillInfoData& line : *offer.UpgradeListing) {
                if (!offer.Description.empty()) offer.Description += "\n";
                offer.Description += line.GetFormatedString(false);
            }
        }
        b->GetEntity().SetActive(true);
        b->Init(offer);
        if (offer.IsMoneyOffer())
            b->OnClicked.Add([this](const UpgradeSkillData& o) { OnMoneyButtonClicked(o); });
        else
            b->OnClicked.Add([this](const UpgradeSkillData& o) { OnButtonClicked(o); });
    }
}

void UIUpgradeMenuManager::OnButtonClicked(const UpgradeSkillData& offer) {
    OnSkillCollected(offer, true);
}

void UIUpgradeMenuManager::OnMoneyButtonClicked(const UpgradeSkillData& offer) {
    if (uiParticle && offer.UpgradeButtonEntity)
        uiParticle->CreateParticle(kMoneyOfferParticles, *offer.UpgradeButtonEntity);
    OnSkillCollected(offer, true);
}

void UIUpgradeMenuManager::OnSkillCollected(const UpgradeSkillData& offer, bool createEvent) {
    // The offer lives in a button that the next Show rewrites: the event carries a copy.
    _lastOffer = offer;
    UpgradeOffers::ApplyOffer(_lastOffer);
    if (!createEvent) return;
    Log::Info(
        "screen: offer taken: " + (_lastOffer.IsMoneyOffer() ? std::string("coins") : _lastOffer.SkillName) +
        " at level " + std::to_string(_lastOffer.Level + 1));
    OnClose.Invoke();
    if (_eventHandler) _eventHandler->AddEvent(SkillSelectedEvent(&_lastOffer));
}

}  // namespace vesk
