/*
 * Drives a blob scene by itself: it spawns clusters and adds them to the manager, then each frame
 * steps the physics, marks blobs on ice, burns those near the burn source and optionally steers.
 * Scripted steering pushes key events into the input, so it takes the same path through the
 * controller as a player's keys and has effect only while no pointer is held.
 */
#include "blobs/blob_playground.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "blobs/blob_controller.h"
#include "blobs/blob_group_manager.h"
#include "blobs/blob_script.h"
#include "blobs/i_blob_simulation_group.h"
#include "blobs/i_multi_blob_renderer.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {

// The positions here are the key numbers Steer passes to Press, and they index _held too: 0 is W,
// 1 is A, 2 is S, 3 is D.
constexpr Key kSteerKeys[4] = {Key::W, Key::A, Key::S, Key::D};

/// The golden angle: successive blobs of a spawned cluster fill a disc evenly.
constexpr float kGoldenAngle = 2.3999632f;

}  // namespace

void BlobPlayground::OnCreate() {
    if (!Manager) Manager = GetScene().FindComponent<BlobGroupManager>(true);
    if (!Controller) Controller = GetScene().FindComponent<BlobController>(true);
    if (!Manager) return;
    // The manager's OnStart registers its material only if a renderer is set, so it is wired at
    // creation; a renderer already set is kept.
    if (!Manager->MultiBlobRenderer) Manager->MultiBlobRenderer = GetScene().FindComponent<IMultiBlobRenderer>(true);
    if (!Manager->BlobController) Manager->BlobController = Controller;
}

void BlobPlayground::OnStart() {
    if (!Manager) return;
    int total = 0;
    for (const BlobPlaygroundGroup& g : Groups) total += g.Count;
    _blobs.reserve(static_cast<std::size_t>(total));
    for (const BlobPlaygroundGroup& g : Groups) Spawn(g);
}

void BlobPlayground::Spawn(const BlobPlaygroundGroup& g) {
    // Spaced a little closer than the bond distance so that each cluster starts as one group.
    const float c = Spacing * 0.56f;
    for (int i = 0; i < g.Count; ++i) {
        // The radius grows with the root of the index, which gives each blob an equal share of the
        // area: with Spacing 2, c is 1.12 and blobs 0, 1 and 4 lie at 0, 1.12 and 2.24.
        const float r = c * std::sqrt(static_cast<float>(i));
        const float a = kGoldenAngle * static_cast<float>(i);
        Entity& e = GetScene().CreateEntity("Blob");
        e.SetLayer(Layer);
        e.GetTransform().SetPosition(g.Center + glm::vec3(r * std::cos(a), g.Radius * 0.5f, r * std::sin(a)));
        Rigidbody& rb = e.AddComponent<Rigidbody>();
        rb.SetMass(Mass);
        rb.SetDrag(Drag);
        e.AddComponent<SphereCollider>(0.5f);
        BlobScript& b = e.AddComponent<BlobScript>();
        b.SetColor(g.Color, true);
        b.SetRadius(g.Radius, true);
        b.IsControlled = g.Controlled;
        Manager->AddBlob(&b);
        _blobs.push_back(&b);
    }
}

bool BlobPlayground::PlayerCenter(glm::vec3& center) const {
    if (!Manager) return false;
    center = glm::vec3(0.0f);
    int n = 0;
    for (const BlobScript* b : Manager->BlobScripts()) {
        if (!b->IsControlled || b->Destroyed) continue;
        center += b->GetTransform().Position();
        ++n;
    }
    // With no living controlled blob there is nothing to average, and the caller must not use the
    // centre.
    if (n == 0) return false;
    center /= static_cast<float>(n);
    return true;
}

void BlobPlayground::OnUpdate() {
    const float dt = Time::DeltaTime();
    // This scene has no run controller to advance the physics: the forces the blob groups added
    // in the fixed pass go into one step here, before the group manager regroups the blobs.
    if (StepPhysics && dt > 0) PhysicsWorld::Of(GetScene()).Simulate(dt);
    if (!Manager) return;
    const bool burning = BurnSource && BurnSource->ActiveInHierarchy();
    const glm::vec3 burnAt = burning ? BurnSource->GetTransform().Position() : glm::vec3(0.0f);
    for (BlobScript* b : Manager->BlobScripts()) {
        const glm::vec3 p = b->GetTransform().Position();
        bool ice = false;
        for (const BlobPlaygroundIce& r : Ice) ice = ice || r.Contains(p);
        // Written each frame, so a blob that leaves the ice loses the mark.
        b->OnIce = ice;
        if (burning && !b->Destroyed) {
            // Only the distance on the ground plane counts, whatever the height; squares are
            // compared to save a root.
            const glm::vec2 d(p.x - burnAt.x, p.z - burnAt.z);
            if (glm::dot(d, d) <= BurnRadius * BurnRadius) b->BurnAmount += BurnRate * dt;
        }
    }
    if (ScriptedSteer) Steer(dt);
}

void BlobPlayground::Steer(float dt) {
    glm::vec3 center;
    if (Waypoints.empty() || !PlayerCenter(center)) {
        // A pressed key stays down until its release is pushed, so without this the steering would
        // go on after the route or the player's blobs are gone.
        for (int k = 0; k < 4; ++k) Press(k, false);
        return;
    }
    _waypointTime += dt;
    glm::vec2 goal = Waypoints[static_cast<std::size_t>(_waypoint)];
    glm::vec2 to(goal.x - center.x, goal.y - center.z);
    // The timeout moves on from a goal that is not reached; the index wraps, so of 3 waypoints
    // number 2 is followed by 0.
    if (glm::length(to) < WaypointReach || _waypointTime > WaypointTimeout) {
        _waypoint = (_waypoint + 1) % static_cast<int>(Waypoints.size());
        _waypointTime = 0;
        goal = Waypoints[static_cast<std::size_t>(_waypoint)];
        to = glm::vec2(goal.x - center.x, goal.y - center.z);
    }
    // The keys a player would hold, in the controller's camera-relative frame.
    const glm::vec3 up(0, 1, 0);
    const Camera* cam = Camera::Main();
    const glm::vec3 r = cam ? cam->GetTransform().Right() : glm::vec3(1, 0, 0);
    glm::vec3 fwd = glm::cross(r, up);
    fwd = glm::length(fwd) > 0 ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
    const glm::vec3 right = -glm::normalize(glm::cross(fwd, up));
    const float len = glm::length(to);
    const glm::vec3 dir = len > 0 ? glm::vec3(to.x, 0, to.y) / len : glm::vec3(0.0f);
    // Ten degrees right of forward gives f 0.98 and s 0.17, so W alone; 45 degrees gives 0.71 for
    // both, so W and D.
    const float f = glm::dot(dir, fwd), s = glm::dot(dir, right);
    // 0.38 ~ sin(22.5 degrees): eight directions, the one nearest the goal.
    Press(0, f > 0.38f);
    Press(2, f < -0.38f);
    Press(3, s > 0.38f);
    Press(1, s < -0.38f);
}

void BlobPlayground::Press(int key, bool down) {
    // One event is sent per change; a repeat of the current state sends nothing.
    if (_held[key] == down) return;
    _held[key] = down;
    Input::Current().Push(down ? InputEvent::KeyDown(kSteerKeys[key]) : InputEvent::KeyUp(kSteerKeys[key]));
}

}  // namespace vesk
