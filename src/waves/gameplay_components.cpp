/*
 * Builds the tables that tie names in content to component classes and their members, with one
 * Register call per component. Each Field call pairs a stored name with a member; a kind adds how
 * the value is to be read, for instance as a template, an enum name, a bounded number or a list of
 * records, and Required marks what content has to supply. The public function runs the four groups
 * defined here and then the area and strike skill groups. The quoted names belong to the stored
 * content, so changing one means changing the content as well.
 */
#include "waves/gameplay_components.h"

#include <string>

#include "characters/boss_follower.h"
#include "characters/enemy_script.h"
#include "characters/passive_skill_info.h"
#include "characters/player_controller.h"
#include "characters/player_follower.h"
#include "characters/player_ground_follow.h"
#include "characters/player_script.h"
#include "characters/test_damage_on_enable.h"
#include "gameplay/i_telegraphed_skill.h"
#include "platform/content/component_registry.h"
#include "run/xp_drop_script.h"
#include "skills/damage_debugger.h"
#include "skills/fireball_skill_info.h"
#include "skills/knife_throwing_info.h"
#include "skills/magic_wand_skill_info.h"
#include "skills/projectile.h"
#include "skills/skill_repository.h"
#include "skills/throwing_weapon_hit_capturer.h"
#include "waves/area_skill_components.h"
#include "waves/create_at_start_test_spawner.h"
#include "waves/skill_info_fields.h"
#include "waves/strike_skill_components.h"
#include "waves/test_spawn_manager.h"

namespace vesk {

namespace {

// Limits of character content, refused at load: speeds from 0 to 1000 units per second (faster
// tunnels through everything in one frame), base health from 1 to 10000000 points (the health
// multiplier can raise it 100 times within the int range), drop weights above 0 and at most
// 1000000.
constexpr float kMaxSpeed = 1000;
// With the health multiplier at 100 the largest base gives 1000000000, which still fits below the
// int limit of 2147483647.
constexpr int kMaxBaseHp = 10000000;
constexpr float kMaxDropWeight = 1000000;

// Pairs each stat's stored name with its enumerator, so content does not depend on the enum's
// numeric order. A new stat has to be added here before a passive skill in content can name it.
kind::Enum<StatType> StatTypes() {
    return kind::Enum<StatType>({{"MovementSpeedMultiplier", StatType::MovementSpeedMultiplier},
                                 {"DamageMultiplier", StatType::DamageMultiplier},
                                 {"CooldownMultiplier", StatType::CooldownMultiplier},
                                 {"DurationMultiplier", StatType::DurationMultiplier},
                                 {"SpellRadiusMultiplier", StatType::SpellRadiusMultiplier},
                                 {"ProjectileSpeedMultiplier", StatType::ProjectileSpeedMultiplier},
                                 {"ExtraProjectile", StatType::ExtraProjectile},
                                 {"CollectionDistanceMultiplier", StatType::CollectionDistanceMultiplier},
                                 {"DamageReduction", StatType::DamageReduction},
                                 {"HpRegen", StatType::HpRegen},
                                 {"MaxHpMultiplier", StatType::MaxHpMultiplier}});
}

// Hero, enemy and follower components. Some are registered with an empty table: that makes the
// component itself nameable in content although this table offers nothing to set on it.
void RegisterCharacters() {
    ComponentRegistry::Register<PlayerScript>("PlayerScript", [](FieldTable<PlayerScript>& t) {
        // No kind is given here, so the member's type alone has to tell how the value is read, and
        // this table sets no range for it.
        t.Field("BaseCollectionRadius", &PlayerScript::BaseCollectionRadius);
        t.Field("MaxActiveSkillCount", &PlayerScript::MaxActiveSkillCount);
        t.Field("MaxPassiveSkillCount", &PlayerScript::MaxPassiveSkillCount);
        t.Field("LevelUpParticle", &PlayerScript::LevelUpParticle, kind::Template());
        t.Field("DeathParticle", &PlayerScript::DeathParticle, kind::Template());
        t.Field("DamageTakenParticle", &PlayerScript::DamageTakenParticle, kind::Template());
        t.Field("HealParticle", &PlayerScript::HealParticle, kind::Template());
        t.Field("ReviveParticle", &PlayerScript::ReviveParticle, kind::Template());
        // A list of references to SkillInfo components, not of records that hold the skills'
        // values in place.
        t.Field("StartingSkillOptions", &PlayerScript::StartingSkillOptions,
                kind::ListOf(kind::ComponentRef<SkillInfo>()));
        // The limit applies to the stored base speed, before any MovementSpeedMultiplier. At 1000
        // units per second, a frame of 0.02 s already covers 20 units.
        t.Field("MovementSpeed", &PlayerScript::MovementSpeed, kind::FloatIn(0, kMaxSpeed));
        // The lower end is 1, so content cannot define a hero whose base health is zero or
        // negative.
        t.Field("BaseMaxHp", &PlayerScript::BaseMaxHp, kind::IntIn(1, kMaxBaseHp));
        t.Field("RegenApplyPeriod", &PlayerScript::RegenApplyPeriod);
    });
    ComponentRegistry::Register<PlayerController>("PlayerController", [](FieldTable<PlayerController>&) {});
    ComponentRegistry::Register<EnemyScript>("EnemyScript", [](FieldTable<EnemyScript>& t) {
        t.Field("TargetUpdateCooldown", &EnemyScript::TargetUpdateCooldown);
        // Each element is a record with a small field table of its own, written in place. The
        // inner table follows the same rules as the outer one, including kinds and Required.
        t.Field("Drops", &EnemyScript::Drops,
                kind::ListOf(kind::Record<DropConfiguration>([](FieldTable<DropConfiguration>& d) {
                    d.Field("DropTemplate", &DropConfiguration::DropTemplate, kind::Template());
                    // AboveMin excludes the lower end: 0 is refused while 0.5 passes. The weights
                    // of a list that has entries therefore cannot add up to 0.
                    d.Field("ProbabilityWeight", &DropConfiguration::ProbabilityWeight,
                            kind::FloatIn(0, kMaxDropWeight).AboveMin())
                        .Required();
                })));
        t.Field("DeathParticleTemplate", &EnemyScript::DeathParticleTemplate, kind::Template());
        t.Field("HitParticleTemplate", &EnemyScript::HitParticleTemplate, kind::Template());
        // Here 0 is a legal value and gives an enemy that stands still. The range concerns content
        // only; code may write the member directly, as CreateAtStartTestSpawner does when it sets
        // Speed to 0.
        t.Field("Speed", &EnemyScript::Speed, kind::FloatIn(0, kMaxSpeed));
        t.Field("Dps", &EnemyScript::Dps);
        t.Field("MaxHp", &EnemyScript::MaxHp, kind::IntIn(1, kMaxBaseHp));
        // The boss fields are in every enemy's table, since bosses and ordinary enemies share one
        // component. None is Required, so an ordinary enemy can leave them out.
        t.Field("IsBoss", &EnemyScript::IsBoss);
        t.Field("BossRadius", &EnemyScript::BossRadius);
        t.Field("BossDps", &EnemyScript::BossDps);
        t.Field("BossFollowerOffset", &EnemyScript::BossFollowerOffset);
        t.Field("AttackAnimationName", &EnemyScript::AttackAnimationName);
        t.Field("AttackAnimSpeed", &EnemyScript::AttackAnimSpeed);
        t.Field("RunAnimationName", &EnemyScript::RunAnimationName);
        t.Field("RunAnimSpeed", &EnemyScript::RunAnimSpeed);
        t.Field("MinIntervalBetweenSkillUsage", &EnemyScript::MinIntervalBetweenSkillUsage);
        t.Field("Skills", &EnemyScript::Skills);
    });
    ComponentRegistry::Register<BossFollower>("BossFollower", [](FieldTable<BossFollower>&) {});
    // The stored name is in lower case, unlike the other field names in these tables, and content
    // has to spell it that way.
    ComponentRegistry::Register<PlayerFollower>(
        "PlayerFollower", [](FieldTable<PlayerFollower>& t) { t.Field("offset", &PlayerFollower::offset); });
    ComponentRegistry::Register<GroundPlayerFollow>("GroundPlayerFollow",
                                                    [](FieldTable<GroundPlayerFollow>&) {});
}

// Skill descriptions, projectiles and the repository that lists the skills. The fireball, wand and
// knife infos first pass their table to SkillTexts and then add their own fields. Their level
// tables are Required, so that a skill with a missing table is caught at load and not when a level
// is looked up during play.
void RegisterSkills() {
    ComponentRegistry::Register<FireballSkillInfo>("FireballSkillInfo", [](FieldTable<FireballSkillInfo>& t) {
        SkillTexts(t);
        t.Field("DamageForLevel", &FireballSkillInfo::DamageForLevel).Required();
        t.Field("SpeedForLevel", &FireballSkillInfo::SpeedForLevel).Required();
        t.Field("CooldownForLevel", &FireballSkillInfo::CooldownForLevel).Required();
        t.Field("BlastRadiusForLevel", &FireballSkillInfo::BlastRadiusForLevel).Required();
        t.Field("ProjectileCountForLevel", &FireballSkillInfo::ProjectileCountForLevel).Required();
        t.Field("FireballProjectileTemplate", &FireballSkillInfo::FireballProjectileTemplate, kind::Template())
            .Required();
        // Not Required, unlike the level tables above, so a fireball skill may leave it out.
        t.Field("Range", &FireballSkillInfo::Range);
    });
    ComponentRegistry::Register<MagicWandSkillInfo>(
        "MagicWandSkillInfo", [](FieldTable<MagicWandSkillInfo>& t) {
            SkillTexts(t);
            t.Field("SpeedForLevel", &MagicWandSkillInfo::SpeedForLevel).Required();
            t.Field("DamageForLevel", &MagicWandSkillInfo::DamageForLevel).Required();
            t.Field("CooldownForLevel", &MagicWandSkillInfo::CooldownForLevel).Required();
            t.Field("ProjectileCountForLevel", &MagicWandSkillInfo::ProjectileCountForLevel).Required();
            // The stored name is Projectile while the member is ProjectileTemplate. Only the
            // quoted string matters to content, so the member can be renamed freely but the string
            // cannot.
            t.Field("Projectile", &MagicWandSkillInfo::ProjectileTemplate, kind::Template()).Required();
        });
    ComponentRegistry::Register<KnifeThrowingInfo>("KnifeThrowingInfo", [](FieldTable<KnifeThrowingInfo>& t) {
        SkillTexts(t);
        // The knife's stored names follow another pattern than the fireball's and the wand's, with
        // DamageForLevels and CooldownPerLevel in place of DamageForLevel and CooldownForLevel.
        // Making them uniform would break content that uses them.
        t.Field("DamageForLevels", &KnifeThrowingInfo::DamageForLevels).Required();
        t.Field("SpeedPerLevel", &KnifeThrowingInfo::SpeedPerLevel).Required();
        t.Field("CountPerLevel", &KnifeThrowingInfo::CountPerLevel).Required();
        t.Field("CooldownPerLevel", &KnifeThrowingInfo::CooldownPerLevel).Required();
        t.Field("PenetrationAmount", &KnifeThrowingInfo::PenetrationAmount).Required();
        // Content gives a name such as Sine, not a number. A new movement type needs an entry in
        // this list before content can choose it.
        t.Field("MovementType", &KnifeThrowingInfo::MovementType,
                kind::Enum<MovementType>({{"Straight", MovementType::Straight},
                                          {"Sine", MovementType::Sine},
                                          {"RandomWalk", MovementType::RandomWalk}}));
        t.Field("ProjectileTemplate", &KnifeThrowingInfo::ProjectileTemplate, kind::Template()).Required();
    });
    // Nothing is Required here, so a projectile can do without a hit particle or an explosion and
    // name just the fields it needs.
    ComponentRegistry::Register<Projectile>("Projectile", [](FieldTable<Projectile>& t) {
        t.Field("HitParticle", &Projectile::HitParticle, kind::Template());
        t.Field("ExplodeOnTimeOut", &Projectile::ExplodeOnTimeOut);
        t.Field("ExplodeOnHit", &Projectile::ExplodeOnHit);
        t.Field("ExplosionHeight", &Projectile::ExplosionHeight);
        t.Field("ExplosionTemplate", &Projectile::ExplosionTemplate, kind::Template());
        t.Field("DestroyTime", &Projectile::DestroyTime);
        t.Field("OverrideHitParticleColor", &Projectile::OverrideHitParticleColor);
        t.Field("HitParticleColor", &Projectile::HitParticleColor, kind::Color());
    });
    ComponentRegistry::Register<ThrowingWeaponHitCapturer>("ThrowingWeaponHitCapturer",
                                                           [](FieldTable<ThrowingWeaponHitCapturer>&) {});
    // Does not use SkillTexts: the icon, name and description fields are listed here directly.
    ComponentRegistry::Register<PassiveSkillInfo>("PassiveSkillInfo", [](FieldTable<PassiveSkillInfo>& t) {
        t.Field("UIIcon", &PassiveSkillInfo::UIIcon);
        t.Field("DisplayType", &PassiveSkillInfo::DisplayType,
                kind::Enum<UIDisplayType>(
                    {{"Percentage", UIDisplayType::Percentage}, {"AsIs", UIDisplayType::AsIs}}));
        // Goes together with StatType below: one names the stat, the other how values are
        // combined, by multiplying or by adding.
        t.Field("Operation", &PassiveSkillInfo::Operation,
                kind::Enum<StatCombineOperation>(
                    {{"Multiply", StatCombineOperation::Multiply}, {"Sum", StatCombineOperation::Sum}}));
        t.Field("StatType", &PassiveSkillInfo::StatType, StatTypes());
        t.Field("ValuePerLevel", &PassiveSkillInfo::ValuePerLevel);
        t.Field("Name", &PassiveSkillInfo::Name);
        t.Field("Description", &PassiveSkillInfo::Description);
    });
    ComponentRegistry::Register<SkillRepository>("SkillRepository", [](FieldTable<SkillRepository>& t) {
        t.Field("SkillInfos", &SkillRepository::SkillInfos);
        t.Field("PassiveSkillInfos", &SkillRepository::PassiveSkillInfos);
    });
    ComponentRegistry::Register<DamageDebugger>("DamageDebugger", [](FieldTable<DamageDebugger>&) {});
}

// DropType is Required because it decides how a drop behaves. DropCollectionSystem, for example,
// lets experience and coins fly from the multiplied radius but holds chests to 3 units.
void RegisterDrops() {
    ComponentRegistry::Register<XpDropScript>("XpDropScript", [](FieldTable<XpDropScript>& t) {
        t.Field("DropType", &XpDropScript::DropType,
                kind::Enum<DropType>({{"Xp", DropType::Xp},
                                      {"Coin", DropType::Coin},
                                      {"Heal", DropType::Heal},
                                      {"Magnet", DropType::Magnet},
                                      {"KillAll", DropType::KillAll},
                                      {"SkillChest", DropType::SkillChest}}))
            .Required();
        // Left optional, so that kinds such as a magnet or a chest need not state an amount.
        t.Field("XpAmount", &XpDropScript::XpAmount);
    });
}

/// Helpers of test scenes (load tests of the pools and the renderer; never in a run).
void RegisterTestScene() {
    ComponentRegistry::Register<TestDamageOnEnable>("TestDamageOnEnable",
                                                    [](FieldTable<TestDamageOnEnable>&) {});
    ComponentRegistry::Register<TestSpawnManager>("TestSpawnManager", [](FieldTable<TestSpawnManager>& t) {
        t.Field("AnimationBundlePath", &TestSpawnManager::AnimationBundlePath);
    });
    ComponentRegistry::Register<CreateAtStartTestSpawner>(
        "CreateAtStartTestSpawner", [](FieldTable<CreateAtStartTestSpawner>& t) {
            t.Field("Drops", &CreateAtStartTestSpawner::Drops,
                    kind::ListOf(kind::Record<TestDropEntry>([](FieldTable<TestDropEntry>& d) {
                        d.Field("DropTemplate", &TestDropEntry::DropTemplate, kind::Template()).Required();
                        // No range is set. A count of 0 or less places nothing, because the
                        // spawner's loop then does not run.
                        d.Field("Count", &TestDropEntry::Count).Required();
                    })));
            // Lists only the two SpawnEntry members that the spawner reads, so content for this
            // component has no way to set other wave values on an entry.
            t.Field("Enemies", &CreateAtStartTestSpawner::Enemies,
                    kind::ListOf(kind::Record<SpawnEntry>([](FieldTable<SpawnEntry>& e) {
                        e.Field("EnemyTemplate", &SpawnEntry::EnemyTemplate, kind::Template()).Required();
                        e.Field("Count", &SpawnEntry::Count).Required();
                    })));
            t.Field("SpawnRadius", &CreateAtStartTestSpawner::SpawnRadius);
        });
}

}  // namespace

// A new group of components has to be called from here to become nameable in content. The pool
// load tests come in with the area skill group, not with RegisterTestScene.
void RegisterGameplayComponents() {
    RegisterCharacters();
    RegisterSkills();
    RegisterDrops();
    RegisterTestScene();
    RegisterAreaSkillComponents();
    RegisterStrikeSkillComponents();
}

}  // namespace vesk
