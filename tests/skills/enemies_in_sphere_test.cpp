// The skills' walk over the enemy list finds the enemies the physics sphere query finds.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "blobs/query_manager.h"
#include "characters/enemy_script.h"
#include "characters/hp_component.h"
#include "platform/base/random.h"
#include "platform/physics/shape_colliders.h"
#include "skill_scene_fixture.h"
#include "skills/enemies_in_sphere.h"

namespace vesk {
namespace {

class EnemiesInSphereTest : public test::SkillSceneFixture {
protected:
    EnemyScript& Enemy(const glm::vec3& at, float scale = 1.0f) {
        EnemyScript& e = Spawn(enemyTemplate, at, nullptr);
        e.GetTransform().SetLocalScale(glm::vec3(scale));
        return e;
    }
    std::vector<EnemyScript*> Scan(const glm::vec3& centre, float radius) {
        QueryResult<EnemyScript*>& r = EnemiesInSphere(*world, centre, radius);
        QueryResult<EnemyScript*>::Use use(r);
        return Sorted(*r.Entities());
    }
    std::vector<EnemyScript*> Physics(const glm::vec3& centre, float radius) {
        QueryResult<EnemyScript*>& r = world->GetQueryManager().GetEnemiesInCircle(centre, radius);
        QueryResult<EnemyScript*>::Use use(r);
        return Sorted(*r.Entities());
    }
    static std::vector<EnemyScript*> Sorted(const PooledList<EnemyScript*>& hits) {
        std::vector<EnemyScript*> out;
        for (int i = 0; i < hits.Count(); ++i) out.push_back(hits[i]);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(EnemiesInSphereTest, ReachIsTheColliderRadiusTimesTheEnemysScale) {
    // The template's collider has radius 0.5; the sphere is at the origin with radius 3.
    struct Case {
        float distance, scale;
        bool found;
    };
    const Case cases[] = {
        {3.49f, 1, true},    {3.51f, 1, false},  // 3 + 0.5
        {3.99f, 2, true},    {4.01f, 2, false},  // 3 + 1: the scale grows the collider
        {3.24f, 0.5f, true}, {3.26f, 0.5f, false},
    };
    std::vector<EnemyScript*> enemies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each on its own bearing, far enough from the others not to touch them.
        const float a = static_cast<float>(i) * 1.0472f;
        enemies.push_back(&Enemy(glm::vec3(std::cos(a), 0, std::sin(a)) * cases[i].distance, cases[i].scale));
    }
    // Out of reach where it stands, its collider moved a metre towards the sphere is within it.
    EnemyScript& offset = Enemy(glm::vec3(0, 0, -4.2f));
    offset.GetEntity().GetComponent<SphereCollider>()->SetCenter(glm::vec3(0, 0, 1));
    Step();
    const std::vector<EnemyScript*> hits = Scan(glm::vec3(0.0f), 3.0f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(::testing::Message()
                     << "distance " << cases[i].distance << ", scale " << cases[i].scale);
        EXPECT_EQ(std::count(hits.begin(), hits.end(), enemies[i]), cases[i].found ? 1 : 0);
    }
    EXPECT_EQ(std::count(hits.begin(), hits.end(), &offset), 1);
    EXPECT_EQ(hits, Physics(glm::vec3(0.0f), 3.0f));
}

TEST_F(EnemiesInSphereTest, FindsTheSameEnemiesAsThePhysicsQueryOverACrowd) {
    // A grid of enemies of mixed sizes, one of them with its collider raised off its feet, some
    // dead and one with its collider switched off: neither of those counts for either query.
    std::vector<EnemyScript*> crowd;
    for (int x = 0; x < 9; ++x)
        for (int z = 0; z < 9; ++z) {
            const float scale = (x + z) % 3 == 0 ? 1.4f : ((x * z) % 4 == 1 ? 0.6f : 1.0f);
            crowd.push_back(
                &Enemy(glm::vec3(2.0f * static_cast<float>(x), 0, 2.0f * static_cast<float>(z)), scale));
        }
    crowd[10]->GetEntity().GetComponent<SphereCollider>()->SetCenter(glm::vec3(0, 0.6f, 0.4f));
    Step();
    crowd[20]->ApplyDamage(1e6f);
    crowd[40]->ApplyDamage(1e6f);
    ASSERT_FALSE(crowd[20]->IsAlive());
    crowd[30]->GetEntity().GetComponent<SphereCollider>()->SetEnabled(false);
    Step();

    Random rng(7);
    int found = 0, partial = 0;
    for (int k = 0; k < 60; ++k) {
        const glm::vec3 centre(rng.Range(-2.0f, 18.0f), rng.Range(0.0f, 1.5f), rng.Range(-2.0f, 18.0f));
        const float radius = rng.Range(0.1f, 7.0f);
        SCOPED_TRACE(::testing::Message() << "circle " << k << " radius " << radius);
        const std::vector<EnemyScript*> hits = Scan(centre, radius);
        EXPECT_EQ(hits, Physics(centre, radius));
        for (int dropped : {20, 30, 40}) EXPECT_EQ(std::count(hits.begin(), hits.end(), crowd[dropped]), 0);
        found += static_cast<int>(hits.size());
        partial += !hits.empty() && hits.size() < 70 ? 1 : 0;
    }
    // The circles cut through the crowd rather than missing it or taking all of it.
    EXPECT_GT(partial, 30);
    EXPECT_GT(found, 200);
}

}  // namespace
}  // namespace vesk
