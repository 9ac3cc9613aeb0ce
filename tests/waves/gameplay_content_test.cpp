/*
 * Loads a small set of templates from JSON text and checks that fields, enum names, a colour and
 * references by name arrive in the components. It then makes a live copy of the hero and checks
 * that its skill pointer leads into the copy, and ends with texts the reader has to refuse.
 * Loading takes two steps in a fixed order, reading and then resolving deferred references, and
 * the component types are registered before either.
 */
#include <gtest/gtest.h>

#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "platform/content/content_error.h"
#include "platform/content/load_context.h"
#include "platform/content/template_loader.h"
#include "platform/scene/engine.h"
#include "platform/scene/layers.h"
#include "platform/scene/templates.h"
#include "run/xp_drop_script.h"
#include "skills/fireball_skill_info.h"
#include "skills/knife_throwing_info.h"
#include "skills/projectile.h"
#include "waves/gameplay_components.h"

namespace vesk {
namespace {

// The hero names Glow and Dagger, which come later in the list, so these references cannot be
// settled as they are met. References take two forms: a template by name becomes an id, and
// Skills/Knife is a path below the hero that becomes a pointer to the component there.
const char* kContent = R"({"templates": [
  {"name": "Hero", "components": [{"type": "PlayerScript", "MovementSpeed": 9, "BaseMaxHp": 120,
                                   "LevelUpParticle": "Glow", "StartingSkillOptions": ["Skills/Knife"]}],
   "children": [{"name": "Skills", "children": [
     {"name": "Knife", "components": [{"type": "KnifeThrowingInfo", "Name": "飞刀", "MovementType": "Sine",
        "DamageForLevels": [5, 8], "SpeedPerLevel": [20, 22], "CountPerLevel": [1, 2],
        "CooldownPerLevel": [1.2, 1.0], "PenetrationAmount": [0, 1], "ProjectileTemplate": "Dagger"}]},
     {"name": "Fireball", "components": [{"type": "FireballSkillInfo", "Name": "Fireball",
        "DamageForLevel": [16], "SpeedForLevel": [14], "CooldownForLevel": [2], "BlastRadiusForLevel": [3],
        "ProjectileCountForLevel": [1], "FireballProjectileTemplate": "Dagger"}]}]}]},
  {"name": "Bat", "components": [{"type": "EnemyScript", "Speed": 6.5, "MaxHp": 14,
     "Drops": [{"DropTemplate": "Gem", "ProbabilityWeight": 3}, {"ProbabilityWeight": 1}]}]},
  {"name": "Dagger", "components": [{"type": "Projectile", "DestroyTime": 1.5, "HitParticle": "Glow",
                                     "HitParticleColor": "#FF8000FF", "OverrideHitParticleColor": true}]},
  {"name": "Gem", "components": [{"type": "XpDropScript", "DropType": "Coin", "XpAmount": 4}]},
  {"name": "Glow"}
]})";

TEST(GameplayContent, TemplatesReadTheirStoredFieldsAndClonesPointAtTheirOwnDefinitions) {
    RegisterGameplayComponents();
    Engine engine;
    TemplateStore& store = TemplateStore::Current();
    store.Clear();
    {
        LoadContext ctx(store, Layers::Current());
        ReadTemplateFile(ParseJson(kContent, "gameplay.json"), ctx);
        // Completes the references left open while reading; the id and pointer checks below depend
        // on it.
        ctx.ResolveDeferred();
    }
    const int glow = store.IdOf("Glow");

    const Entity& heroTemplate = store.Get(store.IdOf("Hero"));
    const PlayerScript& hero = *heroTemplate.GetComponent<PlayerScript>();
    EXPECT_FLOAT_EQ(hero.MovementSpeed, 9);
    EXPECT_EQ(hero.BaseMaxHp, 120);
    EXPECT_EQ(hero.LevelUpParticle, glow);
    ASSERT_EQ(hero.StartingSkillOptions.size(), 1u);
    auto* knife = dynamic_cast<KnifeThrowingInfo*>(hero.StartingSkillOptions[0]);
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->MovementType, MovementType::Sine);
    // Levels count from 0, so lists of two values end at level 1, where PenetrationAmount [0, 1]
    // gives 1.
    EXPECT_EQ(knife->MaxLevel(), 1);
    EXPECT_EQ(knife->CreateStatForLevel(1)[ActiveSkillStatType::PassThroughAmount], 1);
    EXPECT_EQ(knife->ProjectileTemplate, store.IdOf("Dagger"));
    const auto* fireball =
        heroTemplate.GetTransform().Find("Skills/Fireball")->GetEntity().GetComponent<FireballSkillInfo>();
    ASSERT_NE(fireball, nullptr);
    EXPECT_EQ(fireball->FireballProjectileTemplate, store.IdOf("Dagger"));
    // Range is not in the JSON, so this is the value the component starts with.
    EXPECT_FLOAT_EQ(fireball->Range, 30);

    const EnemyScript& bat = *store.Get(store.IdOf("Bat")).GetComponent<EnemyScript>();
    ASSERT_EQ(bat.Drops.size(), 2u);
    EXPECT_EQ(bat.Drops[0].DropTemplate, store.IdOf("Gem"));
    // The second entry names no template and reads as -1, yet it stays in the list with its weight
    // of 1.
    EXPECT_EQ(bat.Drops[1].DropTemplate, -1);
    EXPECT_FLOAT_EQ(bat.Speed, 6.5f);

    const Projectile& dagger = *store.Get(store.IdOf("Dagger")).GetComponent<Projectile>();
    EXPECT_EQ(dagger.HitParticle, glow);
    // The green byte is hex 80, 128 in decimal, so the channel is 128 / 255, about 0.502.
    EXPECT_NEAR(dagger.HitParticleColor.g, 128.0f / 255.0f, 1e-3f);
    const XpDropScript& gem = *store.Get(store.IdOf("Gem")).GetComponent<XpDropScript>();
    EXPECT_EQ(gem.DropType, DropType::Coin);
    EXPECT_EQ(gem.XpAmount, 4);

    Entity& clone = engine.ActiveScene().Instantiate(heroTemplate);
    PlayerScript& live = *clone.GetComponent<PlayerScript>();
    ASSERT_EQ(live.StartingSkillOptions.size(), 1u);
    // Compares entities by address: a pointer copied as it stood would still lead to the
    // template's Knife and not to the clone's own.
    EXPECT_EQ(&live.StartingSkillOptions[0]->GetEntity(),
              &clone.GetTransform().Find("Skills/Knife")->GetEntity());

    // A misspelt field names the file and the place.
    LoadContext bad(store, Layers::Current());
    EXPECT_THROW(ReadTemplateFile(ParseJson(R"({"templates": [{"name": "X", "components":
        [{"type": "EnemyScript", "Sped": 3}]}]})",
                                            "bad.json"),
                                  bad),
                 ContentError);
    // The templates are stored under the field names; the short names of older files are refused.
    for (const char* old : {R"({"templates": [{"name": "Y", "components": [{"type": "KnifeThrowingInfo",
          "DamageForLevels": [1], "SpeedPerLevel": [1], "CountPerLevel": [1], "CooldownPerLevel": [1],
          "PenetrationAmount": [0], "Projectile": "Dagger"}]}]})",
                            R"({"templates": [{"name": "Z", "components": [{"type": "FireballSkillInfo",
          "DamageForLevel": [1], "SpeedForLevel": [1], "CooldownForLevel": [1], "BlastRadiusForLevel": [1],
          "ProjectileCountForLevel": [1], "FireballProjectile": "Dagger"}]}]})"}) {
        // A fresh context for each text keeps one refused read from affecting the next. The names
        // at issue are Projectile in place of ProjectileTemplate and FireballProjectile in place
        // of FireballProjectileTemplate.
        LoadContext stale(store, Layers::Current());
        EXPECT_THROW(ReadTemplateFile(ParseJson(old, "old.json"), stale), ContentError) << old;
    }
    // The store is shared through Current(), so these templates are removed before another test
    // uses it.
    store.Clear();
}

}  // namespace
}  // namespace vesk
