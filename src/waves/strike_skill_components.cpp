/*
 * Describes the strike skills and their scene objects to the component registry: each type gets a
 * name for content and a table tying stored field names to members, with ranges and Required marks
 * where they apply. Hero definitions begin with SkillTexts, which brings the shared texts and the
 * equal-length rule for level tables. Boss definitions build on Telegraph and GroundStrike instead
 * and are not put under that rule. RegisterStrikeSkillComponents runs the three groups and has to
 * do so before content using these names is read.
 */
#include "waves/strike_skill_components.h"

#include <string>

#include "characters/damage_zone.h"
#include "platform/content/component_registry.h"
#include "skills/blade_rain.h"
#include "skills/chain_lightning.h"
#include "skills/falling_object.h"
#include "skills/lightning_strike.h"
#include "skills/meteor.h"
#include "skills/strike_skill_infos.h"
#include "skills/telegraph_indicator.h"
#include "skills/telegraphed_skill_infos.h"
#include "waves/skill_info_fields.h"

namespace vesk {

namespace {

// Adds the warning time to the table of any skill derived from TelegraphedSkillInfo. The cast
// turns a pointer to a base member into one of T, which C++ allows only if that base is
// unambiguous and not virtual.
template <class T>
void Telegraph(FieldTable<T>& t) {
    t.Field("TelegraphTime", static_cast<float T::*>(&TelegraphedSkillInfo::TelegraphTime),
            kind::FloatIn(0, 60));
}

// Common fields of the boss skills that strike spots on the ground. T has to derive from both
// TelegraphedSkillInfo and GroundStrikeInfo, since members of both are cast to T. A field added
// here appears in all three definitions that call this helper.
template <class T>
void GroundStrike(FieldTable<T>& t) {
    using F = float T::*;
    Telegraph(t);
    // AboveMin takes the lower bound itself out of the range, so a radius of 0 is refused while a
    // cooldown of 0 is accepted.
    t.Field("Radius", static_cast<F>(&GroundStrikeInfo::Radius), kind::FloatIn(0, 100).AboveMin());
    t.Field("Cooldown", static_cast<F>(&GroundStrikeInfo::Cooldown), kind::FloatIn(0, 3600));
    t.Field("Count", static_cast<int T::*>(&GroundStrikeInfo::Count), kind::IntIn(0, 100));
    // The numbers from here to RadialAngleInDegrees are registered without a range, unlike the
    // three above.
    t.Field("Damage", static_cast<F>(&GroundStrikeInfo::Damage));
    t.Field("TimeOffset", static_cast<F>(&GroundStrikeInfo::TimeOffset));
    t.Field("FallRange", static_cast<F>(&GroundStrikeInfo::FallRange));
    t.Field("MinRange", static_cast<F>(&GroundStrikeInfo::MinRange));
    t.Field("MaxRange", static_cast<F>(&GroundStrikeInfo::MaxRange));
    t.Field("RadialAngleInDegrees", static_cast<F>(&GroundStrikeInfo::RadialAngleInDegrees));
    t.Field("CircularTelegraphTemplate", static_cast<int T::*>(&GroundStrikeInfo::CircularTelegraphTemplate),
            kind::Template());
}

// Definitions of the hero's skills, whose numbers are stored per level. The string given to
// Register is the name content uses, so renaming it means changing the content as well.
void RegisterHeroSkills() {
    ComponentRegistry::Register<LightningSkillInfo>(
        "LightningSkillInfo", [](FieldTable<LightningSkillInfo>& t) {
            // Also installs the check over level tables. If DamageForLevel comes first with 5
            // levels and CooldownForLevel has 4, the cooldown table fails with "has 4 levels where
            // DamageForLevel has 5".
            SkillTexts(t);
            t.Field("DamageForLevel", &LightningSkillInfo::DamageForLevel).Required();
            t.Field("CooldownForLevel", &LightningSkillInfo::CooldownForLevel).Required();
            t.Field("LightningCountForLevel", &LightningSkillInfo::LightningCountForLevel).Required();
            t.Field("HitRadiusForLevel", &LightningSkillInfo::HitRadiusForLevel).Required();
            t.Field("LightningStrikeTemplate", &LightningSkillInfo::LightningStrikeTemplate, kind::Template())
                .Required();
            // A plain field outside the level tables, and not marked Required.
            t.Field("Range", &LightningSkillInfo::Range);
        });
    ComponentRegistry::Register<ChainLightningSkillInfo>(
        "ChainLightningSkillInfo", [](FieldTable<ChainLightningSkillInfo>& t) {
            SkillTexts(t);
            t.Field("DamageForLevel", &ChainLightningSkillInfo::DamageForLevel).Required();
            t.Field("MaxJumpCountForLevel", &ChainLightningSkillInfo::MaxJumpCountForLevel).Required();
            t.Field("CooldownForLevel", &ChainLightningSkillInfo::CooldownForLevel).Required();
            // Has to grow together with the other tables: adding a level to one array means adding
            // it to all of them, or the check from SkillTexts fails.
            t.Field("SpeedForLevel", &ChainLightningSkillInfo::SpeedForLevel).Required();
            t.Field("ChainLightningTemplate", &ChainLightningSkillInfo::ChainLightningTemplate,
                    kind::Template())
                .Required();
            t.Field("Range", &ChainLightningSkillInfo::Range);
        });
    ComponentRegistry::Register<MeteorSkillInfo>("MeteorSkillInfo", [](FieldTable<MeteorSkillInfo>& t) {
        SkillTexts(t);
        // These tables lack the ForLevel ending, which makes no difference to the check: it goes
        // by the stored value being an array, not by the field's name.
        t.Field("BaseDamages", &MeteorSkillInfo::BaseDamages).Required();
        t.Field("BaseAreaDps", &MeteorSkillInfo::BaseAreaDps).Required();
        t.Field("Cooldowns", &MeteorSkillInfo::Cooldowns).Required();
        t.Field("Radius", &MeteorSkillInfo::Radius).Required();
        t.Field("Duration", &MeteorSkillInfo::Duration).Required();
        t.Field("MeteorTemplate", &MeteorSkillInfo::MeteorTemplate, kind::Template()).Required();
        t.Field("FallRange", &MeteorSkillInfo::FallRange);
    });
}

// Definitions of the boss skills. None of them calls SkillTexts, so they have no Name to fill in
// and their arrays may differ in length. The first three share GroundStrike; the nova and the
// summon take just the warning time from a helper and list their other fields themselves.
void RegisterBossSkills() {
    ComponentRegistry::Register<TelegraphedMeteorSkillInfo>(
        "TelegraphedMeteorSkillInfo", [](FieldTable<TelegraphedMeteorSkillInfo>& t) {
            // Brings in the warning time too, as GroundStrike calls Telegraph; calling both here
            // would add TelegraphTime to the table twice.
            GroundStrike(t);
            t.Field("MeteorTemplate", &TelegraphedMeteorSkillInfo::MeteorTemplate, kind::Template())
                .Required();
            t.Field("AreaDps", &TelegraphedMeteorSkillInfo::AreaDps);
        });
    ComponentRegistry::Register<TelegraphedLightningSkillInfo>(
        "TelegraphedLightningSkillInfo", [](FieldTable<TelegraphedLightningSkillInfo>& t) {
            GroundStrike(t);
            t.Field("LightningStrikeTemplate", &TelegraphedLightningSkillInfo::LightningStrikeTemplate,
                    kind::Template())
                .Required();
        });
    ComponentRegistry::Register<TelegraphedBladeRainSkillInfo>(
        "TelegraphedBladeRainSkillInfo", [](FieldTable<TelegraphedBladeRainSkillInfo>& t) {
            GroundStrike(t);
            t.Field("BladeRainTemplate", &TelegraphedBladeRainSkillInfo::BladeRainTemplate, kind::Template())
                .Required();
        });
    ComponentRegistry::Register<BossNovaInfo>("BossNovaInfo", [](FieldTable<BossNovaInfo>& t) {
        Telegraph(t);
        t.Field("NovaParticleTemplate", &BossNovaInfo::NovaParticleTemplate, kind::Template());
        t.Field("CircularTelegraphTemplate", &BossNovaInfo::CircularTelegraphTemplate, kind::Template());
        // Same limits as Radius and Cooldown in GroundStrike, written out again because this
        // definition does not go through that helper. Keep the two in step when a limit changes.
        t.Field("Radius", &BossNovaInfo::Radius, kind::FloatIn(0, 100).AboveMin());
        t.Field("Damage", &BossNovaInfo::Damage);
        t.Field("Cooldown", &BossNovaInfo::Cooldown, kind::FloatIn(0, 3600));
    });
    ComponentRegistry::Register<BossSummonInfo>("BossSummonInfo", [](FieldTable<BossSummonInfo>& t) {
        Telegraph(t);
        // A list of templates, not a level table: its length is free of the equal-length rule
        // because SkillTexts is not used here.
        t.Field("EnemyTemplates", &BossSummonInfo::EnemyTemplates, kind::ListOf(kind::Template()));
        t.Field("CircularTelegraphTemplate", &BossSummonInfo::CircularTelegraphTemplate, kind::Template());
        t.Field("Radius", &BossSummonInfo::Radius, kind::FloatIn(0, 100));
        // Ranged as a float, while Count in GroundStrike is ranged as a whole number. Radius above
        // also differs from the other boss skills, as 0 is accepted for it.
        t.Field("Count", &BossSummonInfo::Count, kind::FloatIn(0, 100));
        t.Field("Cooldown", &BossSummonInfo::Cooldown, kind::FloatIn(0, 3600));
        t.Field("MaxSpawnCount", &BossSummonInfo::MaxSpawnCount);
        t.Field("MinRange", &BossSummonInfo::MinRange);
        t.Field("MaxRange", &BossSummonInfo::MaxRange);
    });
}

// Components placed on the objects that the skills bring into the scene. They carry neither skill
// texts nor level tables, so each table lists just the component's own settings.
void RegisterStrikeObjects() {
    ComponentRegistry::Register<LightningStrike>("LightningStrike", [](FieldTable<LightningStrike>& t) {
        t.Field("LifeTime", &LightningStrike::LifeTime);
    });
    ComponentRegistry::Register<ChainLightning>("ChainLightning", [](FieldTable<ChainLightning>& t) {
        t.Field("TimeToLiveWithoutTarget", &ChainLightning::TimeToLiveWithoutTarget);
        t.Field("DurationBeforeJump", &ChainLightning::DurationBeforeJump);
        t.Field("JumpDistanceThreshold", &ChainLightning::JumpDistanceThreshold, kind::FloatIn(0, 1000));
    });
    ComponentRegistry::Register<Meteor>("Meteor", [](FieldTable<Meteor>& t) {
        t.Field("DestroyAfterHitTime", &Meteor::DestroyAfterHitTime);
        t.Field("HitTemplate", &Meteor::HitTemplate, kind::Template());
        t.Field("OnHitParticleTemplate", &Meteor::OnHitParticleTemplate, kind::Template());
    });
    ComponentRegistry::Register<BladeRain>("BladeRain", [](FieldTable<BladeRain>& t) {
        // This field refers to a template, whereas the FallingObject registered below is a
        // component type. They share a name but are separate entries.
        t.Field("FallingObject", &BladeRain::FallingObject, kind::Template()).Required();
        t.Field("BladeCount", &BladeRain::BladeCount, kind::IntIn(0, 1000));
        // A rain must last longer than 0, though BladeCount may be 0.
        t.Field("RainDuration", &BladeRain::RainDuration, kind::FloatIn(0, 600).AboveMin());
        t.Field("BladeStartHeight", &BladeRain::BladeStartHeight);
    });
    ComponentRegistry::Register<FallingObject>("FallingObject", [](FieldTable<FallingObject>& t) {
        t.Field("HitHeight", &FallingObject::HitHeight);
        t.Field("DurationAfterHit", &FallingObject::DurationAfterHit);
        t.Field("StartingSpeed", &FallingObject::StartingSpeed, kind::FloatIn(0, 1000).AboveMin());
        t.Field("Gravity", &FallingObject::Gravity);
    });
    ComponentRegistry::Register<TelegraphIndicator>(
        "TelegraphIndicator", [](FieldTable<TelegraphIndicator>& t) {
            t.Field("Fill", &TelegraphIndicator::Fill);
            t.Field("MinFill", &TelegraphIndicator::MinFill, kind::FloatIn(0, 1));
        });
    // Nothing to set from content, but the empty table is still needed for the name to be known
    // there.
    ComponentRegistry::Register<DamageZone>("DamageZone", [](FieldTable<DamageZone>&) {});
}

}  // namespace

// The helpers above have internal linkage, so a newly added group takes effect only once it is
// called from here.
void RegisterStrikeSkillComponents() {
    RegisterHeroSkills();
    RegisterBossSkills();
    RegisterStrikeObjects();
}

}  // namespace vesk
