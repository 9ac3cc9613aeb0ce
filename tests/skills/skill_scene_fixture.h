#pragma once
// A scene with a hero, a grunt template and an entity to hold skill definitions, for the tests of
// the real skills that fire projectiles at real enemies.
#include <string>

#include "../characters/game_fixture.h"
#include "skills/projectile.h"
#include "skills/throwing_weapon_hit_capturer.h"

namespace vesk::test {

class SkillSceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MakeEnemyTemplate("Grunt", enemyTemplate).MaxHp = 1000;
        player = &MakePlayer();
        Step();
        MakeDriver();
        definitions = &scene->CreateEntity("skills");
    }
    /// A projectile with a trigger hitbox child that reports its hits.
    int MakeProjectileTemplate(const std::string& name) {
        Entity& t = TemplateStore::Current().Create(name);
        Entity& child = TemplateStore::Current().CreateChild(t, "hitbox");
        child.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
        child.AddComponent<ThrowingWeaponHitCapturer>();
        t.AddComponent<Projectile>();
        return TemplateStore::Current().IdOf(name);
    }

    int enemyTemplate = -1;
    PlayerScript* player = nullptr;
    Entity* definitions = nullptr;
};

}  // namespace vesk::test
