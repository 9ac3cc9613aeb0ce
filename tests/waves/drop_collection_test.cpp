/*
 * Runs DropCollectionSystem against a world and hero to check which drops start to fly, how a
 * flight goes and what ends it. The driver calls Update in each stepped frame with a speed of 100,
 * while removals travel back from the world through Forwarder. Tests place drops, step, and then
 * read FlyingToPlayer, the flight count or whether the drop is still in the world. A drop that
 * arrives leaves the world, so after that its address is compared but not read through.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "../characters/game_fixture.h"
#include "run/xp_drop_script.h"
#include "waves/drop_collection_system.h"

namespace vesk {
namespace {

/// Forwards the world's drop removals to the collection, as the run controller does.
class Forwarder : public IWorldListener {
public:
    // Keeps a reference, so the collection must outlive the forwarder.
    explicit Forwarder(DropCollectionSystem& c) : _c(c) {}
    void OnEnemyDestroyed(EnemyScript&) override {}
    void OnProjectileDestroyed(Projectile&) override {}
    void BeforeDropDestroyed(XpDropScript& drop) override { _c.BeforeDropDestroyed(drop); }

private:
    DropCollectionSystem& _c;
};

class DropCollectionTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        collection = std::make_unique<DropCollectionSystem>();
        forwarder = std::make_unique<Forwarder>(*collection);
        // The world is given a bare pointer; the forwarder has to exist as long as the world may
        // report a removal.
        world->Listeners.push_back(forwarder.get());
        player = &MakePlayer();
        Step();
        MakeDriver().after = [this](float dt) { collection->Update(*world, dt, *player, 100); };
        // One template for each kind, indexed by the enum value, with SkillChest as the last of
        // the six. Experience gets an amount of 3 and the rest 1, which the totals in the tests
        // rely on.
        for (int k = 0; k <= static_cast<int>(DropType::SkillChest); ++k) {
            const std::string name = "Drop" + std::to_string(k);
            Entity& t = TemplateStore::Current().Create(name);
            t.SetLayer(Layer("Drop"));
            t.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
            auto& d = t.AddComponent<XpDropScript>();
            d.DropType = static_cast<DropType>(k);
            d.XpAmount = k == static_cast<int>(DropType::Xp) ? 3 : 1;
            templates[k] = TemplateStore::Current().IdOf(name);
        }
    }
    void TearDown() override {
        collection->Teardown();
        GameFixture::TearDown();
    }
    XpDropScript& Drop(DropType type, const glm::vec3& at) {
        return *world->CreateGem(templates[static_cast<int>(type)], at, glm::quat(1, 0, 0, 0));
    }
    // Compares addresses and never reads the drop, so it also works for one that was already
    // taken.
    bool InWorld(const XpDropScript& d) const {
        for (int i = 0; i < world->Gems().Count(); ++i)
            if (world->Gems()[i] == &d) return true;
        return false;
    }

    std::unique_ptr<DropCollectionSystem> collection;
    std::unique_ptr<Forwarder> forwarder;
    PlayerScript* player = nullptr;
    int templates[6] = {};
};

TEST_F(DropCollectionTest, TheMultipliedRadiusPullsExperienceButPickupsNeedTheBaseRadius) {
    CharacterStats s;
    s.Set(StatType::CollectionDistanceMultiplier, 2);
    player->SetBaseStats(s);
    // The gem and farHeal are both 5 away, so only their kind can make the difference: the doubled
    // radius reaches the gem, while a heal has to lie within the undoubled one, as nearHeal does
    // at 2.9.
    XpDropScript& gem = Drop(DropType::Xp, glm::vec3(5, 0, 0));
    XpDropScript& farHeal = Drop(DropType::Heal, glm::vec3(-5, 0, 0));
    XpDropScript& nearHeal = Drop(DropType::Heal, glm::vec3(0, 0, 2.9f));
    Step();
    EXPECT_TRUE(gem.FlyingToPlayer);
    EXPECT_FALSE(farHeal.FlyingToPlayer);
    EXPECT_TRUE(nearHeal.FlyingToPlayer);
}

TEST_F(DropCollectionTest, AChestIsTakenAtOnceWithinThreeUnits) {
    XpDropScript& chest = Drop(DropType::SkillChest, glm::vec3(3.5f, 0, 0));
    Step(3);
    EXPECT_TRUE(InWorld(chest));
    // Moved from 3.5 to 2.9, just inside the 3 units; one frame is enough, since a chest makes no
    // hop.
    chest.GetTransform().SetPosition(glm::vec3(2.9f, 0, 0));
    Step();
    EXPECT_FALSE(InWorld(chest));
    Step();
    EXPECT_EQ(events.chests, 1);
}

// At a flying speed of 100 the hop starts at 200 and slows by 100 per second: the gem recedes for
// 1 s (about 50 units, climbing as it goes) and is back a little over 1 s later.
TEST_F(DropCollectionTest, AGemHopsAwayForAboutASecondThenFliesIn) {
    XpDropScript& gem = Drop(DropType::Xp, glm::vec3(2, 0, 0));
    float farthest = 0, peak = 0;
    int framesToFarthest = 0, frames = 0;
    // The cap of 150 frames ends the loop if the gem never arrives; the check after it then fails.
    while (InWorld(gem) && frames < 150) {
        Step();
        ++frames;
        if (!InWorld(gem)) break;
        const glm::vec3 p = gem.GetTransform().Position();
        peak = std::max(peak, p.y);
        if (glm::length(glm::vec3(p.x, 0, p.z)) > farthest) {
            farthest = glm::length(glm::vec3(p.x, 0, p.z));
            framesToFarthest = frames;
        }
    }
    EXPECT_FALSE(InWorld(gem));
    EXPECT_NEAR(framesToFarthest * kDt, 1.0f, 0.1f);
    EXPECT_GT(farthest, 30.0f);
    EXPECT_GT(peak, 1.0f);
    EXPECT_GT(frames * kDt, 2.0f);  // 1 s out, about 1 s back and the climb it made on the way
    EXPECT_LT(frames * kDt, 2.8f);
    EXPECT_EQ(player->Xp, 3);
}

TEST_F(DropCollectionTest, AMagnetPullsOnlyExperienceAndCoins) {
    std::vector<XpDropScript*> pulled, left;
    pulled.push_back(&Drop(DropType::Xp, glm::vec3(40, 0, 0)));
    pulled.push_back(&Drop(DropType::Coin, glm::vec3(0, 0, -45)));
    left.push_back(&Drop(DropType::Xp, glm::vec3(60, 0, 0)));
    // These lie about 31.6 away, well within 50, so it is their kind that keeps them still; the
    // gem at 60 is left for its distance.
    for (DropType t : {DropType::Heal, DropType::Magnet, DropType::KillAll, DropType::SkillChest})
        left.push_back(&Drop(t, glm::vec3(-30, 0, 10)));
    Step();
    collection->CollectXpAndCoinDropsInRange(*world, player->Position(), 50);
    for (XpDropScript* d : pulled) EXPECT_TRUE(d->FlyingToPlayer);
    for (XpDropScript* d : left) EXPECT_FALSE(d->FlyingToPlayer);
    StepSeconds(3);
    for (XpDropScript* d : pulled) EXPECT_FALSE(InWorld(*d));
    EXPECT_EQ(player->Coins(), 1);
}

TEST_F(DropCollectionTest, DeathStopsFlightsWhereTheyAreAndARevivedHeroCollectsThem) {
    XpDropScript& gem = Drop(DropType::Xp, glm::vec3(2, 0, 0));
    Step(10);
    ASSERT_TRUE(gem.FlyingToPlayer);
    player->ApplyDamage(1000);
    Step();
    EXPECT_FALSE(gem.FlyingToPlayer);
    EXPECT_EQ(collection->FlyingCount(), 0);
    const glm::vec3 stopped = gem.GetTransform().Position();
    Step(30);
    EXPECT_EQ(gem.GetTransform().Position(), stopped);
    EXPECT_TRUE(InWorld(gem));

    player->Revive();
    // Sets the hero 1 unit from the gem, close enough to start a new flight; 3 s leaves room for
    // the hop of a little over 2 s.
    player->GetTransform().SetPosition(stopped + glm::vec3(1, 0, 0));
    StepSeconds(3);
    EXPECT_FALSE(InWorld(gem));
    EXPECT_EQ(player->Xp, 3);
}

TEST_F(DropCollectionTest, ADropRemovedWhileFlyingLeavesTheFlightList) {
    XpDropScript& a = Drop(DropType::Xp, glm::vec3(2, 0, 0));
    XpDropScript& b = Drop(DropType::Xp, glm::vec3(-2, 0, 0));
    Step(5);
    ASSERT_EQ(collection->FlyingCount(), 2);
    // The world tells the collection through Forwarder during this call, so the count falls at
    // once, with no frame between.
    world->DestroyGem(&a);
    EXPECT_EQ(collection->FlyingCount(), 1);
    StepSeconds(3);
    EXPECT_FALSE(InWorld(b));
    EXPECT_EQ(player->Xp, 3);  // only b arrived
}

}  // namespace
}  // namespace vesk
