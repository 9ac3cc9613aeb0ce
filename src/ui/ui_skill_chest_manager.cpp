/*
 * Runs the chest screen as a small state machine. A collected chest calls TurnOn, which freezes
 * the game and draws the main reward; OnUpdate then walks through the phases on unscaled time
 * until both buttons are out, and GetOne or GetAll pays and closes. The rewards sit in
 * _skillInfosList, whose first entry has to be the main one, since both the reveal and GetOne read
 * front(). That list must stay as it is from the draw until the payment, which may come from an
 * advertisement's callback.
 */
#include "ui/ui_skill_chest_manager.h"

#include "characters/passive_skill_info.h"
#include "characters/player_script.h"
#include "gameplay/skill_info.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_text.h"
#include "run/event_handler.h"
#include "services/remote_manager.h"
#include "services/vibration_manager.h"
#include "skills/money_skill.h"
#include "skills/skill_chest.h"
#include "ui/screen_services.h"

namespace vesk {

namespace {
void SetActive(Entity* e, bool on) {
    if (e) e->SetActive(on);
}
/// Tries for a spin icon other than the one shown (identical icons would otherwise spin for ever).
constexpr int kSpinDraws = 8;
// Real seconds between the final icon appearing and its name being shown.
constexpr float kSettlePause = 0.25f;
}  // namespace

void UISkillChestManager::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
    if (getOneButton) getOneButton->OnClick.Add([this] { GetOne(); });
    if (getAllButton) getAllButton->OnClick.Add([this] { GetAll(); });
    // One slot per reward; clear() keeps the capacity, so reopening the screen does not allocate
    // the list again.
    _skillInfosList.reserve(SkillChest::RewardCount);
}

void UISkillChestManager::OnDestroy() {
    // The handler holds a pointer to this listener, which must be gone before the component is.
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
}

PlayerScript* UISkillChestManager::Player() const {
    // Until a level-ready event has supplied a player, each call searches the scene; the result
    // can be null, so callers check it.
    return _player ? _player : GetScene().FindComponent<PlayerScript>();
}

void UISkillChestManager::OnLevelReady(const LevelReadyEvent& e) {
    _player = e.Player;
}

void UISkillChestManager::OnSkillChestCollected(const SkillChestCollectedEvent&) {
    TurnOn();
}

bool UISkillChestManager::IsOn() const {
    return parent && parent->ActiveInHierarchy();
}

void UISkillChestManager::TurnOn() {
    // Checked before anything changes: without a player there is nothing to draw, and the game
    // would stay frozen behind an empty screen.
    if (!Player()) return;
    _skillInfosList.clear();
    SetActive(earnedObject, false);
    for (Entity* e : bonusSkillObjects) SetActive(e, false);
    for (UiButton* b : {getOneButton, getAllButton})
        if (b) {
            // Both buttons stay hidden until OnUpdate reaches their phases, so no reward can be
            // tapped before it is revealed.
            b->GetEntity().SetActive(false);
            b->Interactable = true;
        }
    _adShowing = false;
    Time::SetTimeScale(0);
    SetActive(parent, true);
    Log::Info("screen: skill chest");
    SelectRewardSkill();
}

void UISkillChestManager::TurnOff() {
    SetActive(parent, false);
    // Off makes OnUpdate return at once. The reward list is kept; the next TurnOn clears it.
    _phase = Phase::Off;
    // The run goes on at once, whatever had frozen it before.
    Time::SetTimeScale(1);
}

void UISkillChestManager::ShowSprite(UiImage* image, const SkillInfos& reward) {
    if (!image) return;
    const std::string& path = reward.GetSprite(moneySprite);
    Sprite sprite;
    const bool found = UiSprites::Current().Get(path, sprite);
    // A missing icon gives an empty sprite with a slate tint, so the picture of an earlier reward
    // does not linger.
    image->Image = found ? sprite : Sprite{};
    image->Color = found ? glm::vec4(1.0f) : glm::vec4(0.45f, 0.52f, 0.62f, 1.0f);
    _shown = &path;
}

// Appends without clearing, so the list must be empty on entry, as TurnOn leaves it; otherwise
// front() would still be an older reward.
void UISkillChestManager::SelectRewardSkill() {
    PlayerScript* p = Player();
    if (!p) return;
    SkillInfos main = SkillChest::GetRandomPlayerHasSkill(*p, _skillInfosList, Random::Engine());
    main.imageObject = rewardSkillImage ? &rewardSkillImage->GetEntity() : nullptr;
    _skillInfosList.push_back(main);
    if (rewardNameText) rewardNameText->SetText("");
    const int owned =
        static_cast<int>(p->ActiveSkillInfoMapping().size() + p->PassiveSkillInfoMapping().size());
    // A hero with one skill at most, or coins, settles at once.
    _phase = owned > 1 && !main.IsCoins() ? Phase::Spin : Phase::Settle;
    _spun = 0;
    // A spin starts on the next update. Without a spin the final icon is shown right below, and
    // the pause alone precedes its name.
    _wait = _phase == Phase::Spin ? 0.0f : kSettlePause;
    if (_phase == Phase::Settle) ShowSprite(rewardSkillImage, main);
}

void UISkillChestManager::SelectBonus() {
    PlayerScript* p = Player();
    if (!p) return;
    for (std::size_t i = 0; i + 1 < SkillChest::RewardCount; ++i) {
        // The draw is given the rewards picked so far, and each pick is appended before the next
        // draw so that later draws take it into account.
        SkillInfos bonus = SkillChest::GetRandomPlayerHasSkill(*p, _skillInfosList, Random::Engine());
        bonus.imageObject = i < bonusSkillObjects.size() ? bonusSkillObjects[i] : nullptr;
        _skillInfosList.push_back(bonus);
        if (i < bonusSkillImage.size()) ShowSprite(bonusSkillImage[i], bonus);
    }
}

void UISkillChestManager::OnUpdate() {
    if (_phase == Phase::Off || _phase == Phase::Done) return;
    // The time scale is 0 while the screen is open, so scaled time would never run the wait down.
    _wait -= Time::UnscaledDeltaTime();
    if (_wait > 0) return;
    PlayerScript* p = Player();
    if (!p) return;
    switch (_phase) {
        case Phase::Spin: {
            // _spun adds up planned steps, not measured time: with 0.08 per icon and 1.2 in all,
            // about 15 icons pass. At most one is shown per update, so a low frame rate stretches
            // the spin.
            if (_spun >= rewardAnimTime) {
                ShowSprite(rewardSkillImage, _skillInfosList.front());
                _phase = Phase::Settle;
                _wait = kSettlePause;
                break;
            }
            // A random owned skill's icon, another than the one shown.
            for (int i = 0; i < kSpinDraws; ++i) {
                const SkillInfos pick = SkillChest::GetRandomSkillPlayerSkillInfos(*p, Random::Engine());
                // The last of the eight draws is accepted even if it repeats the icon, so the loop
                // always shows something.
                if (!_shown || pick.GetSprite(moneySprite) != *_shown || i + 1 == kSpinDraws) {
                    ShowSprite(rewardSkillImage, pick);
                    break;
                }
            }
            VibrationManager::Haptic(HapticType::MediumImpact, 0.0f);
            _spun += stepTime;
            _wait = stepTime;
            break;
        }
        case Phase::Settle: {
            const SkillInfos& main = _skillInfosList.front();
            if (rewardNameText)
                rewardNameText->SetText(main.active ? main.active->Name
                                        : main.passive
                                            ? main.passive->Name
                                            : "+" + std::to_string(MoneySkill::reward()) + " 金币");
            SetActive(earnedObject, true);
            // The bonus icons are filled in while their objects are still hidden; Reveal only has
            // to switch them on.
            SelectBonus();
            _revealed = 0;
            _phase = Phase::Reveal;
            _wait = earnedTime;
            break;
        }
        case Phase::Reveal:
            // With two bonuses and 0.3 s each, they appear 0.3 s and 0.6 s after the name, and the
            // phase ends at 0.9 s. A null entry is skipped by SetActive but still takes its turn.
            if (_revealed < static_cast<int>(bonusSkillObjects.size())) {
                SetActive(bonusSkillObjects[static_cast<std::size_t>(_revealed++)], true);
                VibrationManager::Haptic(HapticType::MediumImpact, 0.0f);
                _wait = earnedTime;
                break;
            }
            _phase = Phase::GetAll;
            _wait = 0;
            break;
        case Phase::GetAll:
            if (getAllButton) getAllButton->GetEntity().SetActive(true);
            _phase = Phase::GetOne;
            // The button for all rewards stands alone for this long before the one for a single
            // reward joins it.
            _wait = static_cast<float>(RemoteManager::RewardedAdSkipTime);
            break;
        case Phase::GetOne:
            if (getOneButton) getOneButton->GetEntity().SetActive(true);
            _phase = Phase::Done;
            break;
        default:
            break;
    }
}

void UISkillChestManager::GetOne() {
    PlayerScript* p = Player();
    // After the first tap TurnOff has hidden the parent, so a second one fails IsOn() and cannot
    // pay twice. While an advertisement runs, _adShowing blocks this path, or the main reward
    // could be paid here and again by GetAll.
    if (!IsOn() || _adShowing || _skillInfosList.empty() || !p) return;
    SkillChest::ApplySkill(*p, _skillInfosList.front(), MoneySkill::reward());
    Log::Info("screen: chest reward taken");
    TurnOff();
}

void UISkillChestManager::GetAll() {
    if (!IsOn() || _adShowing || _skillInfosList.empty()) return;
    const bool shown = ScreenServices::Ads(GetScene())
                           .ShowRewarded(
                               [this] {
                                   // The list is paid before TurnOff, and the buttons are made
                                   // usable again for the next opening.
                                   _adShowing = false;
                                   if (PlayerScript* p = Player())
                                       for (const SkillInfos& r : _skillInfosList)
                                           SkillChest::ApplySkill(*p, r, MoneySkill::reward());
                                   Log::Info("screen: all chest rewards taken");
                                   TurnOff();
                                   for (UiButton* b : {getOneButton, getAllButton})
                                       if (b) b->Interactable = true;
                               },
                               [this] {
                                   // Nothing is paid on this path; the screen stays open and
                                   // either button can be tapped again.
                                   _adShowing = false;
                                   for (UiButton* b : {getOneButton, getAllButton})
                                       if (b) b->Interactable = true;
                               },
                               RewardImpressionType::rw_chest_all_claim_impression);
    if (!shown) return;  // nothing to watch: the player can still take one reward
    // If the reward callback has already run inside ShowRewarded, the screen is closed by now and
    // must not be locked for an advertisement that is over.
    if (IsOn()) {
        _adShowing = true;
        for (UiButton* b : {getOneButton, getAllButton})
            if (b) b->Interactable = false;
    }
}

}  // namespace vesk
