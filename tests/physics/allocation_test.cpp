// A warmed-up scene of 1000 enemies chasing a moving hero, with the pool releasing and reusing
// enemies as it goes, steps and queries without touching the heap.
#include <cmath>

#include "physics_fixture.h"
#include "platform/base/alloc_counter.h"

namespace vesk::test {
namespace {

class ContactCounter : public Component {
    VESK_COMPONENT(ContactCounter)
public:
    int Contacts = 0;
    void OnCollisionEnter(const Collision&) override { ++Contacts; }
    void OnCollisionStay(const Collision& c) override { Contacts += c.ContactCount > 0; }
    void OnCollisionExit(const Collision&) override { ++Contacts; }
    void OnTriggerStay(Collider&) override { ++Contacts; }
};

TEST_F(PhysicsTest, SteadyChaseOfAThousandBodiesAllocatesNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "operator new is not counted in this build";
    MakeGround(1000.0f);
    std::vector<Rigidbody*> enemies;
    for (int i = 0; i < 1000; ++i) {
        Entity& e = MakeBall("enemy", {(i % 40) * 1.5f - 30.0f, 0.5f, (i / 40) * 1.5f - 18.0f});
        e.SetLayer(Enemy);
        auto& rb = *e.GetComponent<Rigidbody>();
        rb.SetDrag(2.0f);
        rb.SetConstraints(RigidbodyConstraints::LockRotation);
        e.AddComponent<ContactCounter>();
        enemies.push_back(&rb);
    }
    // The hero and a damage zone around it are moved by their transforms.
    Entity& hero = MakeBall("hero", {0, 0.5f, 0}, 0.5f, false);
    hero.SetLayer(Player);
    auto& heroCount = hero.AddComponent<ContactCounter>();
    Entity& zone = MakeBall("zone", {0, 0.5f, 0}, 3.0f, false);
    zone.GetComponent<Collider>()->SetIsTrigger(true);

    int frame = 0;
    long long queried = 0;
    std::vector<Collider*> found(2048);
    auto step = [&] {
        const float t = frame++ * kDt;
        const glm::vec3 target(25.0f * std::cos(t * 0.4f), 0.5f, 25.0f * std::sin(t * 0.4f));
        hero.GetTransform().SetPosition(target);
        zone.GetTransform().SetPosition(target);
        for (Rigidbody* rb : enemies) {
            glm::vec3 d = target - rb->GetTransform().Position();
            d.y = 0;
            const float len = glm::length(d);
            const glm::vec3 v = len > 0.01f ? d * (4.0f / len) : glm::vec3(0.0f);
            rb->SetVelocity({v.x, rb->Velocity().y, v.z});
        }
        // The pool at work: one enemy is released and one released earlier comes back elsewhere.
        Entity& released = enemies[static_cast<std::size_t>(frame * 7 % 1000)]->GetEntity();
        released.SetActive(false);
        if (frame > 10) {
            Entity& back = enemies[static_cast<std::size_t>((frame - 10) * 7 % 1000)]->GetEntity();
            back.GetTransform().SetPosition({target.z, 0.5f, -target.x});
            back.SetActive(true);
        }
        World().Simulate(kDt);
        // Queries between steps, as the game's skills make them: around the hero and over the
        // whole crowd.
        queried += World().OverlapSphere(target, 6.0f, PhysicsWorld::kAllLayers, found.data(), 2048);
        queried +=
            World().OverlapSphere({0, 0.5f, 0}, 80.0f, PhysicsWorld::kAllLayers, found.data(), 2048, false);
    };
    for (int i = 0; i < 300; ++i) step();
    const int pairsWarm = World().TouchingPairCount();
    AllocScope scope;
    for (int i = 0; i < 300; ++i) step();
    EXPECT_EQ(scope.Delta(), 0u);
    EXPECT_GT(pairsWarm, 1500);  // ground contacts and a real crowd
    EXPECT_GT(World().TouchingPairCount(), 1500);
    EXPECT_GT(heroCount.Contacts, 0);
    EXPECT_GT(queried, 300 * 1000);
}

// A wave clearing and the next one arriving: hundreds of bodies leave the world in one step and
// come back a few steps later, which makes and frees broadphase nodes and proxies in bulk.
TEST_F(PhysicsTest, BulkReleasesAndReturnsAllocateNothingOnceWarm) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "operator new is not counted in this build";
    MakeGround(400.0f);
    std::vector<Entity*> bodies;
    for (int i = 0; i < 600; ++i) {
        Entity& e = MakeBall("enemy", {(i % 30) * 1.5f - 22.0f, 0.5f, (i / 30) * 1.5f - 15.0f});
        e.SetLayer(Enemy);
        bodies.push_back(&e);
    }
    int frame = 0;
    std::vector<Collider*> found(1024);
    auto cycle = [&] {
        // Every fourth step a different third of the crowd is released; two steps later it is back,
        // somewhere else.
        const int phase = frame % 4;
        const int third = (frame / 4) % 3;
        for (int i = third; i < 600; i += 3) {
            Entity& e = *bodies[static_cast<std::size_t>(i)];
            if (phase == 0) e.SetActive(false);
            if (phase == 2) {
                e.GetTransform().SetPosition({(i % 30) * 1.5f - 22.0f + static_cast<float>(frame % 7),
                                              0.5f, (i / 30) * 1.5f - 15.0f});
                e.SetActive(true);
            }
        }
        ++frame;
        World().Simulate(kDt);
        World().OverlapSphere({0, 0.5f, 0}, 12.0f, PhysicsWorld::kAllLayers, found.data(), 1024);
    };
    for (int i = 0; i < 48; ++i) cycle();
    AllocScope scope;
    for (int i = 0; i < 120; ++i) cycle();
    EXPECT_EQ(scope.Delta(), 0u);
}

}  // namespace
}  // namespace vesk::test
