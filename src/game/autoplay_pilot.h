#pragma once
// The autoplay pilot: steers the hero through the same input path a player uses (it is the
// frame's input source and moves the gamepad stick), keeping away from the nearest enemies and
// heading for drops, and takes the offers a player would be shown: on every level-up, at the
// starting choice and from every chest it picks up.
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "core/vesk_component.h"
#include "game/pilot_buttons.h"
#include "platform/input/input.h"
#include "run/i_event_listener.h"
#include "skills/skill_infos.h"
#include "skills/upgrade_offers.h"
#include "skills/offer_candidate.h"
#include "skills/upgrade_skill_data.h"

namespace vesk {

class GameManager;
class EventHandler;
class PlayerScript;
class SkillInfo;

/// What the pilot needs to take offers and open chests without touching the heap once made: the
/// candidate lists, the chest's rewards, and the offers taken lately. A taken offer travels in its
/// SkillSelectedEvent, which is delivered in a later late step than the level-up that asked for
/// it; a gem worth several levels asks for several offers at once, so a few are kept.
class OfferBuffers {
public:
    OfferBuffers();
    OfferBuffers(const OfferBuffers&) : OfferBuffers() {}
    OfferBuffers& operator=(const OfferBuffers&) { return *this; }

    UpgradeSkillData& NextTaken();
    std::vector<OfferCandidate> Possible, Drawn;
    std::vector<SkillInfos> Chest;

private:
    std::array<UpgradeSkillData, 16> _taken;
    int _next = 0;
};

class AutoplayPilot : public VeskComponent, public IEventListener, public IInputSource {
    VESK_COMPONENT(AutoplayPilot)
public:
    AutoplayPilot() = default;
    AutoplayPilot(const AutoplayPilot& other)
        : VeskComponent(other),
          IEventListener(other),
          IInputSource(other),
          Manager(other.Manager),
          DangerRadius(other.DangerRadius),
          DropRadius(other.DropRadius),
          Steers(other.Steers),
          OfferButtons(other.OfferButtons) {}

    vesk::GameManager* Manager = nullptr;
    /// Enemies nearer than this push the hero away, the nearest the most.
    float DangerRadius = 10;
    /// Drops within this distance pull the hero fully; farther ones at half strength.
    float DropRadius = 40;
    /// False: it only taps through the screens and leaves the hero standing (headless runs
    /// without --autoplay, which nobody else would start).
    bool Steers = true;

    /// How many offers a level-up draws for the pilot (the offer screen's buttons).
    int OfferButtons = 3;

    /// The pilot's pick among the offers drawn for it (the same draw a screen makes), by this
    /// priority:
    ///  1. a new active skill (the first one drawn), which keeps the hero's firepower growing while
    ///     it has free slots;
    ///  2. the next level of an owned active skill, the least raised one first;
    ///  3. a passive skill, the least raised one first (a new one counts as level 0);
    ///  4. the coin offer, which is only drawn when nothing else can be offered.
    /// Ties go to the one drawn first. -1 when there is no offer (the coin offer stands in).
    static int ChooseOffer(const std::vector<OfferCandidate>& offers);
    /// Draws `buttons` offers by the offer rules from the scene's skill repository (the starting
    /// choice from `skillPool` when given), takes ChooseOffer's pick (the coin offer when nothing
    /// is possible) and queues its SkillSelectedEvent on `events`; the offer it carries has no stat
    /// lines. False when the hero refused it.
    static bool TakeOffer(PlayerScript& player, const std::vector<SkillInfo*>* skillPool, int buttons,
                          EventHandler* events, OfferBuffers& buffers);
    /// Opens a chest and takes its main reward, as a player who watches no advertisement for the
    /// other two. Returns the reward taken.
    static SkillInfos OpenChest(PlayerScript& player, OfferBuffers& buffers);
    /// The starting choice: TakeOffer over the hero's starting options.
    bool TakeStartingSkill(PlayerScript& player);

    /// The direction the pilot wants for the hero now (length 0 or 1).
    glm::vec2 Steer() const;
    glm::vec2 LastDirection() const { return _direction; }
    int SkillsTaken() const { return _skillsTaken; }
    /// Taps on the screens so far.
    int Taps() const { return _buttons.Taps(); }

    void Produce(Input& input) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnLevelUp(const LevelUpEvent& e) override;
    void OnSkillChestCollected(const SkillChestCollectedEvent& e) override;
    int ChestsOpened() const { return _chestsOpened; }

private:
    EventHandler* _eventHandler = nullptr;
    glm::vec2 _direction{0.0f};
    bool _connected = false;
    bool _installed = false;
    int _skillsTaken = 0;
    PilotButtons _buttons;
    int _chestsOpened = 0;
    OfferBuffers _buffers;
};

}  // namespace vesk
