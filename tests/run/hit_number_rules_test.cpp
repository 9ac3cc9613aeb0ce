// Where a hit number is drawn: above its character while the character lives, rising as it ages.
#include <memory>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "gameplay/character_stats.h"
#include "gameplay/i_character.h"
#include "platform/ui/world_text.h"
#include "run/event_handler.h"
#include "run/floating_text_script.h"
#include "run/hit_ui_manager.h"
#include "run_fixture.h"

namespace vesk::test {
namespace {

// Each test gets an event handler and one enemy at (10, 0, 0), moves the enemy's entity or hits
// it, advances frames of 1/30 s and then reads the text's state.
class HitNumberPlacementTest : public RunTest {
protected:
    void SetUp() override {
        // The base empties the template store and creates the factory manager, so it must run
        // before the templates below are made.
        RunTest::SetUp();
        Entity& t = TemplateStore::Current().Create("hit number");
        t.AddComponent<FloatingTextScript>();
        TemplateStore::Current().CreateChild(t, "label").AddComponent<WorldText>();
        handler = &S().CreateEntity("events").AddComponent<EventHandler>();
        handler->FloatingTextTemplate = t.TemplateId();
        enemyEntity = &S().CreateEntity("enemy");
        enemyEntity->GetTransform().SetPosition({10, 0, 0});
        enemy = std::make_unique<EntityCharacter>(*enemyEntity);
    }
    // Queues one hit and runs a whole frame so that the handler can process it before the lookup;
    // that frame counts in the tests' timings. Null when the enemy has no number.
    FloatingTextScript* HitAndGetText(float amount) {
        handler->AddEvent(HpEvent(enemy.get(), enemy->Position(), amount));
        Frame();
        const HitUIElement* e = handler->HitUI().Find(enemy.get());
        return e ? e->Text() : nullptr;
    }
    // Drops the height, which includes the offset above the character and the rise, so that only
    // the ground position is compared.
    static glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0, v.z}; }

    EventHandler* handler = nullptr;
    Entity* enemyEntity = nullptr;
    std::unique_ptr<EntityCharacter> enemy;
};

TEST_F(HitNumberPlacementTest, TheNumberFollowsItsLivingCharacterAndStaysWhereItDied) {
    FloatingTextScript* text = HitAndGetText(-10);
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(glm::length(Flat(text->GetTransform().Position()) - glm::vec3(10, 0, 0)), 0, 1e-4f);

    enemyEntity->GetTransform().SetPosition({20, 0, 5});
    Frame();
    EXPECT_NEAR(glm::length(Flat(text->GetTransform().Position()) - glm::vec3(20, 0, 5)), 0, 1e-4f);

    // The death and the move both come before the frame, so the number must keep (20, 0, 5), the
    // last place it had while the enemy lived.
    enemy->Alive = false;
    enemyEntity->GetTransform().SetPosition({-30, 0, 0});
    Frame();
    EXPECT_NEAR(glm::length(Flat(text->GetTransform().Position()) - glm::vec3(20, 0, 5)), 0, 1e-4f);
}

TEST_F(HitNumberPlacementTest, TheNumberRisesAlongItsMovementOverItsDuration) {
    FloatingTextScript* text = HitAndGetText(-10);
    ASSERT_NE(text, nullptr);
    // Read after the hit's own frame, so any rise in that frame stays out of the difference below.
    const float y0 = text->GetTransform().Position().y;
    EXPECT_GE(y0, HitUIElement::kHeightAbove - 1e-4f);
    Frame(6);
    // 2 units a second by default: 0.4 higher after 0.2 s, and still above the same point.
    EXPECT_NEAR(text->GetTransform().Position().y - y0, text->MovementVector3.y * 0.2f, 1e-3f);
    EXPECT_NEAR(glm::length(Flat(text->GetTransform().Position()) - glm::vec3(10, 0, 0)), 0, 1e-4f);
}

TEST_F(HitNumberPlacementTest, AStandaloneTextRisesAlongItsVectorThenStops) {
    const int id = TemplateStore::Current().IdOf("hit number");
    FloatingTextScript* text = EntityFactory::Instance().Instantiate<FloatingTextScript>(id, glm::vec3(0.0f));
    text->MovementVector3 = glm::vec3(3, 6, 0);
    text->MovementAnimDuration = 0.5f;
    text->Init(glm::vec3(1, 2, 3), "7", true);
    Frame(3);  // 0.1 s: a fifth of the way
    // 0.1 of 0.5 s is 0.2 of the vector: (1, 2, 3) + 0.2 * (3, 6, 0) = (1.6, 3.2, 3).
    EXPECT_NEAR(glm::length(text->GetTransform().Position() - glm::vec3(1.6f, 3.2f, 3)), 0, 1e-3f);
    Frame(30);  // long past its duration: it stays where it ended, near the full vector
    const glm::vec3 end = text->GetTransform().Position();
    // One frame covers 1/15 of the vector, (0.2, 0.4, 0), about 0.45 long, so the tolerance lets
    // the text stop one frame short of (4, 8, 3).
    EXPECT_NEAR(glm::length(end - glm::vec3(4, 8, 3)), 0, 0.5f);
    Frame(3);
    EXPECT_EQ(text->GetTransform().Position(), end);
}

TEST_F(HitNumberPlacementTest, ANumberGrowsWithEachHitUpToItsMaximumAndReachesTheFullColour) {
    FloatingTextScript* text = HitAndGetText(-1);
    ASSERT_NE(text, nullptr);
    float last = text->CurrentScale();
    // With the first, 13 hits one frame apart, too close together for the number to expire between
    // them.
    for (int i = 0; i < 12; ++i) {
        HitAndGetText(-1);
        // Equality is allowed because the scale stays put once it has reached the maximum.
        EXPECT_GE(text->CurrentScale(), last);
        last = text->CurrentScale();
    }
    EXPECT_FLOAT_EQ(last, text->MaxScale);
    EXPECT_EQ(text->CurrentColor(), text->maxColor);
}

TEST_F(HitNumberPlacementTest, EachHitRestartsTheHalfSecondTheNumberStays) {
    FloatingTextScript* text = HitAndGetText(-1);
    Frame(10);
    ASSERT_EQ(HitAndGetText(-1), text);  // 0.37 s in: the same number, its time started again
    Frame(12);                           // 0.4 s after the second hit, 0.77 s after the first
    ASSERT_NE(handler->HitUI().Find(enemy.get()), nullptr);
    EXPECT_EQ(handler->HitUI().Find(enemy.get())->Text(), text);
    // Now 16 frames after the second hit, 0.53 s, so the half second is over and the enemy has no
    // element left.
    Frame(4);
    EXPECT_EQ(handler->HitUI().Find(enemy.get()), nullptr);
}

}  // namespace
}  // namespace vesk::test
