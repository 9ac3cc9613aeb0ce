#pragma once
// The autoplay pilot: steers the hero through the same input path a player uses (it is the
// frame's input source and moves the gamepad stick), keeping away from the nearest enemies and
// heading for drops, and takes a skill on every level-up.
#include <glm/vec2.hpp>

#include "core/vesk_component.h"
#include "game/pilot_buttons.h"
#include "platform/input/input.h"
#include "run/i_event_listener.h"

namespace vesk {

class GameManager;
class EventHandler;
class PlayerScript;
class SkillInfo;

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
          Steers(other.Steers) {}

    vesk::GameManager* Manager = nullptr;
    /// Enemies nearer than this push the hero away, the nearest the most.
    float DangerRadius = 14;
    /// Drops within this distance pull the hero fully; farther ones at half strength.
    float DropRadius = 40;
    /// False: it only taps through the screens and leaves the hero standing (headless runs
    /// without --autoplay, which nobody else would start).
    bool Steers = true;

    /// The skill the pilot takes on a level-up: the first starting option the hero does not own,
    /// else the owned skill of the lowest level that can still rise. Null when there is none.
    static SkillInfo* ChooseSkill(const PlayerScript& player);
    /// Takes ChooseSkill's pick; false when there was none.
    static bool TakeSkill(PlayerScript& player);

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

private:
    EventHandler* _eventHandler = nullptr;
    glm::vec2 _direction{0.0f};
    bool _connected = false;
    bool _installed = false;
    int _skillsTaken = 0;
    PilotButtons _buttons;
};

}  // namespace vesk
