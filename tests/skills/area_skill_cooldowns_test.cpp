// What each area, aura and orbiting skill reports to the cooldown indicators after the hero (or a
// chest) sets its remaining time: the period shown and the time left, each skill by its own rule.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "skill_scene_fixture.h"
#include "skills/frost_aura_skill_info.h"
#include "skills/holy_shield_info.h"
#include "skills/magic_missiles_info.h"
#include "skills/mine_skill_info.h"
#include "skills/nova_skill_info.h"
#include "skills/rotating_orbs_skill_info.h"
#include "skills/spiral_hammer_skill_info.h"

namespace vesk {
namespace {

class AreaSkillCooldownsTest : public test::SkillSceneFixture {};

TEST_F(AreaSkillCooldownsTest, EachSkillReportsItsPeriodAndTimeLeftByItsOwnRule) {
    // Every definition has a base cooldown of 4; the hero halves cooldowns.
    CharacterStats s;
    s.Set(StatType::CooldownMultiplier, 0.5f);
    player->SetBaseStats(s);
    const int shot = MakeProjectileTemplate("Shot");
    struct Case {
        std::string name;
        std::function<SkillInfo&()> make;
        float cooldown;  // reported period
        float left[3];   // reported after setting -1, 0.7 and 100 s on a fresh skill
    };
    const std::vector<Case> cases = {
        {"nova",
         [&]() -> SkillInfo& {
             auto& n = definitions->AddComponent<NovaSkillInfo>();
             n.DamageForLevel = {1};
             n.CooldownForLevel = {4};
             n.RadiusForLevel = {1};
             return n;
         },
         2,
         {-1, 0.7f, 100}},
        // The aura ticks on its own base period, and a set time only ever brings the tick closer.
        {"frost aura",
         [&]() -> SkillInfo& {
             auto& a = definitions->AddComponent<FrostAuraSkillInfo>();
             a.AreaDpsForLevel = {1};
             a.CooldownForLevel = {4};
             a.RadiusForLevel = {1};
             return a;
         },
         4,
         {-1, 0.7f, 4}},
        {"holy shield",
         [&]() -> SkillInfo& {
             auto& h = definitions->AddComponent<HolyShieldInfo>();
             h.CooldownForLevel = {4};
             h.DurationForLevel = {1};
             return h;
         },
         2,
         {0, 0.7f, 2}},
        {"mine",
         [&]() -> SkillInfo& {
             auto& m = definitions->AddComponent<MineSkillInfo>();
             m.DamagePerLevel = {1};
             m.ExplosionRadiusForLevel = {1};
             m.CooldownForLevel = {4};
             m.MineTemplate = shot;
             return m;
         },
         2,
         {0, 0.7f, 100}},
        {"magic missiles",
         [&]() -> SkillInfo& {
             auto& m = definitions->AddComponent<MagicMissilesInfo>();
             m.BaseDamageForLevel = {1};
             m.CooldownForLevel = {4};
             m.BladeCountForLevel = {1};
             m.SpeedForLevel = {1};
             m.PenetrationAmount = {0};
             m.projectileTemplate = shot;
             return m;
         },
         2,
         {0, 0.7f, 2}},
        {"spiral hammer",
         [&]() -> SkillInfo& {
             auto& h = definitions->AddComponent<SpiralHammerSkillInfo>();
             h.DamageForLevel = {1};
             h.CooldownForLevel = {4};
             h.ProjectileCountForLevel = {1};
             h.SpeedForLevel = {1};
             h.PassThroughAmountForLevel = {0};
             h.Projectile = shot;
             return h;
         },
         2,
         {0, 0.7f, 2}},
        // The orbs have no cooldown at all.
        {"rotating orbs",
         [&]() -> SkillInfo& {
             auto& o = definitions->AddComponent<RotatingOrbsSkillInfo>();
             o.RadiusForLevel = {1};
             o.DamageForLevel = {1};
             o.OrbCountForLevel = {1};
             o.LinearSpeedForLevel = {1};
             o.OrbTemplate = shot;
             return o;
         },
         0,
         {0, 0, 0}},
    };
    const float set[3] = {-1, 0.7f, 100};
    for (const Case& c : cases) {
        SkillInfo& info = c.make();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(c.name + " set to " + std::to_string(set[i]));
            std::unique_ptr<IActiveSkill> skill = info.Create(0, world.get(), player, handler);
            skill->SetRemainingCooldown(set[i]);
            float cooldown = -5, left = -5;
            skill->GetCooldownInfo(cooldown, left);
            EXPECT_FLOAT_EQ(cooldown, c.cooldown);
            EXPECT_FLOAT_EQ(left, c.left[i]);
            skill->OnRemovedFromCharacter();
        }
    }
}

}  // namespace
}  // namespace vesk
