#include "game/run_starter.h"

#include "characters/player_script.h"
#include "game/autoplay_pilot.h"
#include "game/game_manager.h"
#include "gameplay/character_stats.h"
#include "gameplay/skill_info.h"
#include "platform/scene/scene.h"
#include "run/event_handler.h"

namespace vesk {

void RunStarter::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (!Manager) Manager = GetScene().FindComponent<GameManager>();
    if (_eventHandler) _eventHandler->AddListener(this);
}

void RunStarter::OnDestroy() {
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
}

void RunStarter::OnLevelReady(const LevelReadyEvent& e) {
    vesk::GameManager* manager = e.GameManager ? e.GameManager : Manager;
    if (_started || !manager) return;
    _started = true;
    manager->StartGame(CharacterStats());
    PlayerScript* player = manager->Player();
    if (!player) return;
    if (AutoplayPilot* pilot = GetScene().FindComponent<AutoplayPilot>())
        pilot->TakeStartingSkill(*player);
    else if (!player->StartingSkillOptions.empty() && player->StartingSkillOptions[0])
        player->AddOrUpgradeSkill(*player->StartingSkillOptions[0]);
}

void RunStarter::OnLevelUp(const LevelUpEvent& e) {
    if (GetScene().FindComponent<AutoplayPilot>()) return;  // the pilot chooses
    if (e.Player) AutoplayPilot::TakeOffer(*e.Player, nullptr, 3, _eventHandler, _buffers);
}

void RunStarter::OnSkillChestCollected(const SkillChestCollectedEvent&) {
    if (GetScene().FindComponent<AutoplayPilot>()) return;  // the pilot opens it
    PlayerScript* player = Manager ? Manager->Player() : nullptr;
    if (player && player->IsAlive()) AutoplayPilot::OpenChest(*player, _buffers);
}

}  // namespace vesk
