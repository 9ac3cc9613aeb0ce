#pragma once
// The HUD's bars: the chapter's progress towards its final boss, the final boss's health, the
// hero's level, health and experience, and the small health bar that follows the hero.
#include "characters/enemy_script.h"
#include "core/vesk_component.h"
#include "platform/scene/object.h"
#include "run/i_event_listener.h"

namespace vesk {

class UiImage;
class Entity;
class UiText;
class SpawnManager;
class EnemyScript;
class PlayerScript;
class EventHandler;
class IRunController;

/// The chapter's progress: game time since the spawner appeared over its total duration.
class UIBossBar : public VeskComponent {
    VESK_COMPONENT(UIBossBar)
public:
    UiImage* bossSlider = nullptr;
    IRunController* runController = nullptr;
    float totalTime = 0.0f;
    void OnUpdate() override;

private:
    SpawnManager* _spawnManager = nullptr;
};

/// The final boss's health, shown while it lives. A final-boss event without a boss is ignored.
class BossBar : public VeskComponent, public IEventListener {
    VESK_COMPONENT(BossBar)
public:
    BossBar() = default;
    BossBar(const BossBar& o) : VeskComponent(o), IEventListener(o), hpSlider(o.hpSlider) {}
    UiImage* hpSlider = nullptr;
    /// What is shown and hidden with the boss (the slider's own entity when unset).
    Entity* barRoot = nullptr;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnFinalBossReached(const FinalBossReached& e) override;
    const EnemyScript* Boss() const { return _boss.Get(); }

private:
    EventHandler* _eventHandler = nullptr;
    Handle<EnemyScript> _boss;
    bool _tracking = false;
};

/// The hero's level ("等级 N"), health and experience.
class PlayerBar : public VeskComponent {
    VESK_COMPONENT(PlayerBar)
public:
    UiText* levelText = nullptr;
    UiImage* hpSlider = nullptr;
    UiImage* expSlider = nullptr;
    IRunController* runController = nullptr;
    void OnLateUpdate() override;
    LateGroup GetLateGroup() const override { return LateGroup::Interface; }
};

/// A health bar under the hero on the screen.
class PlayerUI : public VeskComponent {
    VESK_COMPONENT(PlayerUI)
public:
    UiImage* _hpSlider = nullptr;
    IRunController* runController = nullptr;
    void OnLateUpdate() override;
    LateGroup GetLateGroup() const override { return LateGroup::Interface; }
};

}  // namespace vesk
