/*
 * Turns the state of the run into fill amounts, a level text and a screen position, frame by
 * frame. The chapter bar and the two hero bars ask runController for what they show and leave
 * their widgets as they are while it has nothing to give. The boss bar waits for an event to name
 * its boss, then polls that boss through a handle. All fills pass through Ratio, so they stay
 * within 0 and 1.
 */
#include "ui/bars.h"

#include <algorithm>

#include "characters/enemy_script.h"
#include "characters/hp_component.h"
#include "characters/player_script.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "run/event_handler.h"
#include "ui/i_run_controller.h"
#include "waves/spawn_manager.h"

namespace vesk {

namespace {
// A max of zero or less gives an empty bar instead of a division by zero. 30 of 120 gives 0.25,
// and 150 of 120 is held at 1.
float Ratio(float value, float max) {
    return max > 0 ? std::clamp(value / max, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

void UIBossBar::OnUpdate() {
    // The spawner is looked for each frame until there is one and then kept, so it has to outlive
    // this bar.
    if (!_spawnManager) {
        _spawnManager = runController ? runController->RunSpawner() : nullptr;
        if (!_spawnManager) return;
        totalTime = 0.0f;  // the chapter's clock starts with its spawner
    }
    // The frame that finds the spawner already adds its delta. With a total of 300, a totalTime of
    // 75 fills a quarter.
    totalTime += Time::DeltaTime();
    if (bossSlider)
        bossSlider->FillAmount = Ratio(totalTime, static_cast<float>(_spawnManager->TotalDuration()));
}

void BossBar::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
    // Hides the bar until a boss is tracked; without barRoot the slider's own entity is switched
    // instead.
    if (hpSlider && !_tracking) (barRoot ? *barRoot : hpSlider->GetEntity()).SetActive(false);
}

void BossBar::OnDestroy() {
    // The handler was given a raw pointer to this bar, so it must be taken back before the bar
    // goes.
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
}

void BossBar::OnFinalBossReached(const FinalBossReached& e) {
    if (!e.enemy) return;  // a chapter without a boss: nothing to follow
    // Only remembers the boss; the bar appears at the next OnUpdate. A later event with another
    // enemy replaces this one.
    _boss = e.enemy;
    _tracking = true;
}

void BossBar::OnUpdate() {
    if (!_tracking || !hpSlider) return;
    // The handle is resolved anew each frame because the enemy may be gone by now. _tracking stays
    // true after the death, so the bar is simply kept hidden from then on.
    const EnemyScript* boss = _boss.Get();
    const bool alive = boss && boss->IsAlive() && boss->GetEntity().ActiveInHierarchy();
    (barRoot ? *barRoot : hpSlider->GetEntity()).SetActive(alive);
    if (!alive) return;
    const HpComponent* hp = boss->HpComponent();
    if (hp) hpSlider->FillAmount = Ratio(static_cast<float>(hp->Hp()), static_cast<float>(hp->MaxHp));
}

void PlayerBar::OnLateUpdate() {
    const PlayerScript* p = runController ? runController->RunPlayer() : nullptr;
    if (!p) return;
    // Level() counts from 0, so a hero at level 0 is shown as 1.
    if (levelText) levelText->SetText("等级 " + std::to_string(p->Level() + 1));
    if (hpSlider) hpSlider->FillAmount = Ratio(p->Hp(), static_cast<float>(p->MaxHp()));
    if (expSlider)
        expSlider->FillAmount = Ratio(static_cast<float>(p->Xp), static_cast<float>(p->NextXpThreshold()));
}

void PlayerUI::OnLateUpdate() {
    const PlayerScript* p = runController ? runController->RunPlayer() : nullptr;
    if (!p || !_hpSlider) return;
    _hpSlider->FillAmount = Ratio(p->Hp(), static_cast<float>(p->MaxHp()));
    UiRect* rect = GetEntity().GetComponent<UiRect>();
    glm::vec2 screen;
    float ppu = 0;
    // screen and ppu are used only after a successful projection; otherwise the bar keeps its last
    // position. The drop below the hero scales with ppu: at 100 it is 160.
    const bool seen = rect && UiSystem::Of(GetScene()).ProjectWorldPoint(p->Position(), screen, ppu);
    if (seen) rect->SetScreenPosition(screen - glm::vec2(0.0f, 1.6f * ppu));
}

}  // namespace vesk
