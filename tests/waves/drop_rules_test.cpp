// Which drops start flying depends on the hero's own collection radius, not on fixed numbers; a
// chest keeps its 3 units whatever the radius.
#include <memory>

#include <gtest/gtest.h>

#include "../characters/game_fixture.h"
#include "run/xp_drop_script.h"
#include "waves/drop_collection_system.h"

namespace vesk {
namespace {

class DropRadiusTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        collection = std::make_unique<DropCollectionSystem>();
        player = &MakePlayer();
        Step();
        // Reads collection afresh on each call, so the test may put a new one in its place between
        // cases.
        MakeDriver().after = [this](float dt) { collection->Update(*world, dt, *player, 100); };
    }
    void TearDown() override {
        collection->Teardown();
        GameFixture::TearDown();
    }
    XpDropScript& Drop(DropType type, const glm::vec3& at) {
        // Templates are made on first use, one for each kind: -1 marks a slot as empty, and id
        // refers to the slot itself, so the assignment below fills it for later calls.
        int& id = templates[static_cast<int>(type)];
        if (id < 0) {
            const std::string name = "Drop" + std::to_string(static_cast<int>(type));
            Entity& t = TemplateStore::Current().Create(name);
            t.SetLayer(Layer("Drop"));
            t.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
            t.AddComponent<XpDropScript>().DropType = type;
            id = TemplateStore::Current().IdOf(name);
        }
        return *world->CreateGem(id, at, glm::quat(1, 0, 0, 0));
    }

    std::unique_ptr<DropCollectionSystem> collection;
    PlayerScript* player = nullptr;
    int templates[6] = {-1, -1, -1, -1, -1, -1};
};

TEST_F(DropRadiusTest, DropsStartFlyingByTheHerosRadiusAndChestsByThreeUnits) {
    struct Case {
        float radius;
        DropType type;
        float distance;
        bool flies;
    };
    // Cases lie on both sides of a limit: experience at 9.5 and 10.5 brackets radius 10. The chest
    // at 5 is inside the hero's radius but beyond its own 3 units and stays; at radius 1 the heal
    // at 1.5 and the magnet at 2 stay too.
    const Case cases[] = {
        {10, DropType::Xp, 9.5f, true},       {10, DropType::Xp, 10.5f, false},
        {10, DropType::Heal, 9.5f, true},     {1, DropType::Heal, 1.5f, false},
        {10, DropType::SkillChest, 5, false}, {10, DropType::SkillChest, 2.5f, true},
        {1, DropType::Coin, 0.9f, true},      {1, DropType::Magnet, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " type " << static_cast<int>(c.type)
                                        << " at " << c.distance);
        player->BaseCollectionRadius = c.radius;
        // The distance counts from the origin, so it is right as long as the hero stands there.
        XpDropScript& d = Drop(c.type, glm::vec3(0, 0, c.distance));
        Step();
        // A chest is taken the moment it starts flying; the others are on their way.
        const bool gone = world->Gems().Count() == 0;
        EXPECT_EQ(d.FlyingToPlayer || gone, c.flies);
        while (world->Gems().Count() > 0) world->DestroyGem(world->Gems()[0]);
        // This fixture registers no listener to report removals, so a new collection gives the
        // next case an empty flight list.
        collection->Teardown();
        collection = std::make_unique<DropCollectionSystem>();
    }
}

}  // namespace
}  // namespace vesk
