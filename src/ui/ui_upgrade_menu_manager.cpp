#include "ui/ui_upgrade_menu_manager.h"

#include <cstdio>

#include "characters/passive_skill_info.h"
#include "characters/player_script.h"
#include "gameplay/active_skill_stats.h"
#include "gameplay/skill_info.h"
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
    UpgradeOffers::CopyOffer(UpgradeSkillData, offer);
    if (descriptionText) descriptionText->SetText(offer.Description);
    if (titleText) titleText->SetText(offer.SkillName);
    if (skillImage) {
        Sprite sprite;
        if (!offer.UIIcon.empty() && UiSprites::Current().Get(offer.UIIcon, sprite))
            skillImage->Image = sprite;
        else
            skillImage->Image = Sprite{};
    }
    if (levelText) {
        char level[32] = "";
        if (offer.Level + 1 > 0) std::snprintf(level, sizeof level, "等级%d", offer.Level + 1);
        levelText->SetText(level);
    }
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
    // Room for the longest offers up front, so that the first screens of a run do not grow it.
    auto reserve = [](UpgradeSkillData& o) {
        o.SkillName.reserve(64);
        o.UIIcon.reserve(64);
        o.Description.reserve(512);
        o.SpareListing.reserve(ActiveSkillStats::kCount);
    };
    _draw.Possible.reserve(64);
    _draw.Drawn.reserve(Buttons.size());
    if (_draw.Offers.size() < Buttons.size()) _draw.Offers.resize(Buttons.size());
    for (UpgradeSkillData& o : _draw.Offers) reserve(o);
    for (UIUpgradeButton* b : Buttons)
        if (b) reserve(b->UpgradeSkillData);
    reserve(_lastOffer);
    // The icons are read now rather than when the screen first shows them, in the middle of a run.
    Sprite sprite;
    UiSprites& sprites = UiSprites::Current();
    sprites.Get(moneySkillSprite, sprite);
    if (_repository) {
        for (const SkillInfo* info : _repository->SkillInfos)
            if (info && !info->UIIcon.empty()) sprites.Get(info->UIIcon, sprite);
        for (const PassiveSkillInfo* info : _repository->PassiveSkillInfos)
            if (info && !info->UIIcon.empty()) sprites.Get(info->UIIcon, sprite);
    }
}

void UIUpgradeMenuManager::Show(SkillRepository* skillRepository, PlayerScript* player,
                                const std::vector<SkillInfo*>* skillPool) {
    if (!player) return;
    if (skillRepository) _repository = skillRepository;
    if (!_repository) _repository = GetScene().FindComponent<SkillRepository>(true);
    _player = player;
    // The screen opens at every level-up: its offers are written over the buffers of the last
    // time, so that opening it allocates nothing once they have grown.
    _money.sprite.assign(moneySkillSprite);
    _money.title.assign(moneySkillTitle);
    // One line per stat: the two-line form of the lines does not fit an offer button.
    UpgradeOffers::DrawOffers(*player, _repository, skillPool, static_cast<int>(Buttons.size()), _money,
                              MoneySkill::reward(), Random::Engine(), false, _draw);
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        UIUpgradeButton* b = Buttons[i];
        if (!b) continue;
        b->OnClicked.Clear();
        if (i >= _draw.Count) {
            b->GetEntity().SetActive(false);
            continue;
        }
        UpgradeSkillData& offer = _draw.Offers[i];
        offer.UpgradeButtonEntity = &b->GetEntity();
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
    UpgradeOffers::CopyOffer(_lastOffer, offer);
    UpgradeOffers::ApplyOffer(_lastOffer);
    if (!createEvent) return;
    char line[160];
    std::snprintf(line, sizeof line, "screen: offer taken: %s at level %d",
                  _lastOffer.IsMoneyOffer() ? "coins" : _lastOffer.SkillName.c_str(), _lastOffer.Level + 1);
    Log::Info(line);
    OnClose.Invoke();
    if (_eventHandler) _eventHandler->AddEvent(SkillSelectedEvent(&_lastOffer));
}

}  // namespace vesk
