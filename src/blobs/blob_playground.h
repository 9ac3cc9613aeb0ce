#pragma once
// The blob playground: spawns coloured blob groups (one of them the player's) on the ground, makes
// blobs slide on ice patches and burn near the burn source, and, when scripted, steers the
// player's group through a list of waypoints with the same keys a player would press, so a
// headless run rolls over the ice and merges with the other groups. The scene has no run
// controller, so it also advances the physics each frame.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace vesk {

class BlobController;
class BlobGroupManager;
class BlobScript;
class Entity;

/// A cluster of blobs made at start.
struct BlobPlaygroundGroup {
    glm::vec3 Center{0.0f};
    int Count = 6;
    glm::vec4 Color{1.0f};
    float Radius = 1;
    /// The player's group.
    bool Controlled = false;
};

/// A rectangle of the ground plane, (x, z) corners.
struct BlobPlaygroundIce {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    bool Contains(const glm::vec3& p) const {
        return p.x >= Min.x && p.x <= Max.x && p.z >= Min.y && p.z <= Max.y;
    }
};

class BlobPlayground final : public Component {
    VESK_COMPONENT(BlobPlayground)
public:
    BlobPlayground() = default;
    BlobPlayground(const BlobPlayground&) = default;

    BlobGroupManager* Manager = nullptr;
    BlobController* Controller = nullptr;
    std::vector<BlobPlaygroundGroup> Groups;
    /// Distance between neighbouring blobs of a spawned group.
    float Spacing = 2;
    float Mass = 1;
    float Drag = 0.1f;
    /// Physics layer of the blobs.
    int Layer = 0;
    std::vector<BlobPlaygroundIce> Ice;
    /// Blobs within BurnRadius of it (on the ground plane) burn by BurnRate per second.
    Entity* BurnSource = nullptr;
    float BurnRadius = 2.5f;
    float BurnRate = 0.8f;
    /// Steer the player's group through Waypoints (headless runs) instead of waiting for input.
    bool ScriptedSteer = false;
    /// Ground points (x, z), visited in order and then from the start again.
    std::vector<glm::vec2> Waypoints;
    float WaypointReach = 3;
    /// Seconds after which a waypoint that was not reached is given up.
    float WaypointTimeout = 12;
    /// Advance the scene's physics once per frame (must run before the group manager's frame pass:
    /// put this component on an earlier entity).
    bool StepPhysics = true;

    int BlobCount() const { return static_cast<int>(_blobs.size()); }
    int CurrentWaypoint() const { return _waypoint; }
    /// The centre of the player's group (its blobs' mean position), or false when there is none.
    bool PlayerCenter(glm::vec3& center) const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Spawn(const BlobPlaygroundGroup& g);
    void Steer(float dt);
    void Press(int key, bool down);

    std::vector<BlobScript*> _blobs;
    int _waypoint = 0;
    float _waypointTime = 0;
    /// Keys held by the script (W, A, S, D).
    bool _held[4] = {false, false, false, false};
};

}  // namespace vesk
