#pragma once
// A scene with a physics world, a ground box and helpers that make bodies and colliders, plus a
// component that writes every contact callback it hears into a journal.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/engine.h"
#include "platform/scene/layers.h"

namespace vesk::test {

/// Journal entries read "<entity>:<event>:<other entity>", e.g. "ball:enter:ground".
class ContactLog : public Component {
    VESK_COMPONENT(ContactLog)
public:
    ContactLog() = default;
    explicit ContactLog(std::vector<std::string>* journal) : Journal(journal) {}

    std::vector<std::string>* Journal = nullptr;
    /// Runs after each entry is written (tests use it to act from inside a callback).
    std::function<void(const std::string& event, Collider& other)> Then;
    Collision Last;
    int Stays = 0;

    void OnCollisionEnter(const Collision& c) override { Note("enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c); }
    void OnTriggerEnter(Collider& other) override { Note("trigger-enter", other); }
    void OnTriggerStay(Collider& other) override { Note("trigger-stay", other); }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", other); }

private:
    void Note(const char* event, const Collision& c) {
        Last = c;
        Note(event, *c.OtherCollider);
    }
    void Note(const char* event, Collider& other) {
        if (std::string(event).find("stay") != std::string::npos) ++Stays;
        if (Journal) Journal->push_back(GetEntity().Name() + ":" + event + ":" + other.GetEntity().Name());
        if (Then) Then(event, other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 30.0f;

    void SetUp() override {
        _savedLayers = Layers::Current();
        Layers& l = Layers::Current();
        l.SetName(20, "Ground");
        l.SetName(21, "Enemy");
        l.SetName(22, "Player");
        l.SetName(23, "Projectile");
        Ground = l.NameToLayer("Ground");
        Enemy = l.NameToLayer("Enemy");
        Player = l.NameToLayer("Player");
        Projectile = l.NameToLayer("Projectile");
    }
    void TearDown() override { Layers::Current() = _savedLayers; }

    Scene& S() { return engine.ActiveScene(); }
    PhysicsWorld& World() { return PhysicsWorld::Of(S()); }
    void Step(int steps = 1, float dt = kDt) {
        for (int i = 0; i < steps; ++i) World().Simulate(dt);
    }

    /// A static box whose top face is at y = 0.
    Entity& MakeGround(float size = 200.0f) {
        Entity& g = S().CreateEntity("ground");
        g.SetLayer(Ground);
        g.GetTransform().SetPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>(glm::vec3(size, 1.0f, size));
        return g;
    }
    /// A sphere; with a dynamic body unless `body` is false (then moved by its transform only).
    Entity& MakeBall(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                     bool body = true) {
        Entity& e = S().CreateEntity(name);
        e.GetTransform().SetPosition(position);
        if (body) e.AddComponent<Rigidbody>();
        e.AddComponent<SphereCollider>(radius);
        return e;
    }
    ContactLog& Log(Entity& e) { return e.AddComponent<ContactLog>(&Journal); }
    int CountOf(const std::string& entry) const {
        int n = 0;
        for (const auto& j : Journal) n += j == entry;
        return n;
    }

    Engine engine;
    std::vector<std::string> Journal;
    int Ground = 0, Enemy = 0, Player = 0, Projectile = 0;

private:
    Layers _savedLayers;
};

}  // namespace vesk::test
