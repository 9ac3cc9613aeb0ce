#include "game/autoplay_pilot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "game/game_manager.h"
#include "game/telegraph_avoidance.h"
#include "gameplay/skill_info.h"
#include "platform/base/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "run/event_handler.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "skills/money_skill.h"
#include "skills/skill_chest.h"
#include "skills/skill_repository.h"
#include "skills/upgrade_offers.h"
#include "ui/ui_skill_chest_manager.h"
#include "ui/ui_upgrade_menu_manager.h"

namespace vesk {

namespace {

/// The coin offer as the pilot sees it (the screen's asset holds the one a player sees).
const MoneySkill& PilotMoneySkill() {
    static const MoneySkill money{"icons/coin.png", "Coins"};
    return money;
}

}  // namespace

OfferBuffers::OfferBuffers() {
    Possible.reserve(64);
    Drawn.reserve(16);
    Chest.reserve(SkillChest::RewardCount);
    for (UpgradeSkillData& o : _taken) {
        o.SkillName.reserve(48);
        o.UIIcon.reserve(48);
        o.Description.reserve(160);
    }
}

UpgradeSkillData& OfferBuffers::NextTaken() {
    _next = (_next + 1) % static_cast<int>(_taken.size());
    return _taken[static_cast<std::size_t>(_next)];
}

int AutoplayPilot::ChooseOffer(const std::vector<OfferCandidate>& offers) {
    // Lower ranks first: new actives, active upgrades, passives; within a rank the offered level,
    // so that the least raised skill goes first.
    const auto rank = [](const OfferCandidate& o) { return o.Active ? (o.Level == 0 ? 0 : 1) : 2; };
    int best = -1;
    for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
        const OfferCandidate& o = offers[static_cast<std::size_t>(i)];
        if (best < 0) {
            best = i;
            continue;
        }
        const OfferCandidate& b = offers[static_cast<std::size_t>(best)];
        if (rank(o) < rank(b) || (rank(o) == rank(b) && o.Level < b.Level)) best = i;
    }
    return best;
}

bool AutoplayPilot::TakeOffer(PlayerScript& player, const std::vector<SkillInfo*>* skillPool, int buttons,
                              EventHandler* events, OfferBuffers& buffers) {
    const SkillRepository* repository = player.GetScene().FindComponent<SkillRepository>();
    UpgradeOffers::GetCandidates(player, repository, skillPool, buffers.Possible);
    UpgradeOffers::DrawCandidates(buffers.Possible, buttons, Random::Engine(), buffers.Drawn);
    UpgradeSkillData& taken = buffers.NextTaken();
    const int pick = ChooseOffer(buffers.Drawn);
    if (pick >= 0)
        UpgradeOffers::FillOffer(taken, player, buffers.Drawn[static_cast<std::size_t>(pick)], false);
    else
        UpgradeOffers::FillMoneyOffer(taken, &player, PilotMoneySkill(), MoneySkill::reward());
    return UpgradeOffers::TakeOffer(taken, events);
}

SkillInfos AutoplayPilot::OpenChest(PlayerScript& player, OfferBuffers& buffers) {
    SkillChest::DrawChest(player, Random::Engine(), buffers.Chest);
    SkillChest::ApplySkill(player, buffers.Chest.front(), MoneySkill::reward());
    return buffers.Chest.front();
}

bool AutoplayPilot::TakeStartingSkill(PlayerScript& player) {
    const bool taken = TakeOffer(player, &player.StartingSkillOptions, OfferButtons, _eventHandler, _buffers);
    if (taken) ++_skillsTaken;
    return taken;
}

void AutoplayPilot::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
    if (!Manager) Manager = GetScene().FindComponent<vesk::GameManager>();
    Input::Current().SetSource(this);
    _installed = true;
}

void AutoplayPilot::OnDestroy() {
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
    if (_installed) Input::Current().SetSource(nullptr);
    _installed = false;
}

void AutoplayPilot::OnLevelUp(const LevelUpEvent& e) {
    // Where the offer screen opens for it, the pilot taps its pick there (PilotButtons, by
    // ChooseOffer's priority); a scene without screens gets the offer taken directly.
    if (GetScene().FindComponent<UIUpgradeMenuManager>(true)) return;
    if (e.Player && TakeOffer(*e.Player, nullptr, OfferButtons, _eventHandler, _buffers)) ++_skillsTaken;
}

void AutoplayPilot::OnSkillChestCollected(const SkillChestCollectedEvent&) {
    // The chest screen opens for it where there is one; the pilot taps there (PilotButtons).
    if (GetScene().FindComponent<UISkillChestManager>(true)) return;
    PlayerScript* player = Manager ? Manager->Player() : nullptr;
    if (!player || !player->IsAlive()) return;
    OpenChest(*player, _buffers);
    ++_chestsOpened;
}

void AutoplayPilot::OnUpdate() {
    _direction = Steer();
}

glm::vec2 AutoplayPilot::Steer() const {
    if (!Manager || !Manager->World() || !Manager->Player()) return glm::vec2(0.0f);
    const World& world = *Manager->World();
    const glm::vec3 p3 = Manager->Player()->Position();
    const glm::vec2 p(p3.x, p3.z);

    glm::vec2 away(0.0f);
    float nearestEnemy = 1e9f;
    const auto& enemies = world.Enemies();
    for (int i = 0; i < enemies.Count(); ++i) {
        const EnemyScript* e = enemies[i];
        const glm::vec3 q = e->Position();
        const glm::vec2 d = p - glm::vec2(q.x, q.z);
        const float dist = glm::length(d);
        const float reach = DangerRadius + (e->IsBoss ? e->BossRadius : 0.0f);
        if (dist < nearestEnemy) nearestEnemy = dist;
        if (dist >= reach || dist <= 1e-4f) continue;
        const float w = 1.0f - dist / reach;
        away += d / dist * (w * w);
    }

    // The nearest drop on the ground, however far: a hero that fled far from its kills comes back
    // for what they left (otherwise the drops pile up behind it and it stops levelling up).
    glm::vec2 toDrop(0.0f);
    float best = 1e9f;
    const auto& drops = world.Gems();
    for (int i = 0; i < drops.Count(); ++i) {
        const XpDropScript* g = drops[i];
        if (g->FlyingToPlayer) continue;
        const glm::vec3 q = g->GetTransform().Position();
        const glm::vec2 d = glm::vec2(q.x, q.z) - p;
        const float dist = glm::length(d);
        if (dist < best && dist > 1e-4f) {
            best = dist;
            toDrop = d / dist;
        }
    }
    // Beyond DropRadius a drop pulls at half strength, so the wander still shapes the path.
    const float farDrop = best > DropRadius ? 0.5f : 1.0f;

    // Keep well inside the ground square, where the spawn ring stays on the ground.
    glm::vec2 home(0.0f);
    const glm::vec2 half = Manager->SceneDim * 0.5f * 0.8f;
    if (std::fabs(p.x) > half.x || std::fabs(p.y) > half.y) home = -glm::normalize(p);

    // With nothing near, keep moving on a wide circle so the crowd trails behind.
    const float t = static_cast<float>(Time::GameTime()) * 0.15f;
    const glm::vec2 wander(std::cos(t), std::sin(t));

    // With enemies close the pull of a drop beyond them weakens, so that the hero does not walk into
    // the crowd. A drop nearer than the nearest enemy keeps its full pull: enemies die at the front
    // of the crowd and leave their drops there, and a weakened pull held the hero at the push's
    // balance point, a few units short of the collection radius, while the drops piled up.
    const bool dropBeforeCrowd = best < nearestEnemy;
    const float dropPull = nearestEnemy < DangerRadius * 0.5f && !dropBeforeCrowd ? 0.3f : 1.0f;
    glm::vec2 dir = away * 3.0f + toDrop * (dropPull * farDrop) + home * 2.0f + wander * 0.25f +
                    TelegraphAvoidance::Push(p) * 8.0f;
    const float len = glm::length(dir);
    return len > 1e-4f ? dir / len : glm::vec2(0.0f);
}

void AutoplayPilot::Produce(Input& input) {
    if (!_connected) {
        InputEvent c = InputEvent::Axis(0, 0.0f);
        c.type = InputEvent::Type::GamepadConnected;
        c.value = 1.0f;
        input.Push(c);
        _connected = true;
    }
    if (Steers) {
        input.Push(InputEvent::Axis(0, _direction.x));
        input.Push(InputEvent::Axis(1, _direction.y));
    }
    if (IsActiveAndEnabled()) _buttons.Produce(GetScene(), input);
}

}  // namespace vesk
