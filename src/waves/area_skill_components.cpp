/*
 * Tells the component registry how to fill skill and load-test components from content. Each
 * registration pairs a type name with a function that lists its fields, binding a text key to a
 * member and marking with Required() those that content must supply. The skill types first take
 * their common text fields from SkillTexts and then add their own. RegisterAreaSkillComponents is
 * the only way in, and it has to run before content naming these types is read.
 */
#include "waves/area_skill_components.h"

#include "platform/content/component_registry.h"
#include "skills/frost_aura_skill_info.h"
#include "skills/holy_shield_info.h"
#include "skills/magic_missiles_info.h"
#include "skills/mine_skill_info.h"
#include "skills/nova_skill_info.h"
#include "skills/rotating_orbs_skill_info.h"
#include "skills/rotation_script.h"
#include "skills/spiral_hammer_skill_info.h"
#include "waves/periodic_create_destroy.h"
#include "waves/periodic_create_destroy_particle.h"
#include "waves/skill_info_fields.h"

namespace vesk {

namespace {

// The type names and field keys in these tables are what content is matched against. Renaming a
// C++ member leaves content working as long as its string stays; changing a string means changing
// the content with it.
void RegisterAreaSkills() {
    ComponentRegistry::Register<NovaSkillInfo>("NovaSkillInfo", [](FieldTable<NovaSkillInfo>& t) {
        SkillTexts(t);
        t.Field("DamageForLevel", &NovaSkillInfo::DamageForLevel).Required();
        t.Field("CooldownForLevel", &NovaSkillInfo::CooldownForLevel).Required();
        t.Field("RadiusForLevel", &NovaSkillInfo::RadiusForLevel).Required();
        // Not marked Required, unlike the three level fields, so a nova may be described without a
        // particle template. Code that uses the member has to allow for that.
        t.Field("NovaParticleTemplate", &NovaSkillInfo::NovaParticleTemplate, kind::Template());
    });
    ComponentRegistry::Register<FrostAuraSkillInfo>(
        "FrostAuraSkillInfo", [](FieldTable<FrostAuraSkillInfo>& t) {
            SkillTexts(t);
            t.Field("AreaDpsForLevel", &FrostAuraSkillInfo::AreaDpsForLevel).Required();
            t.Field("CooldownForLevel", &FrostAuraSkillInfo::CooldownForLevel).Required();
            t.Field("RadiusForLevel", &FrostAuraSkillInfo::RadiusForLevel).Required();
            // The aura's template is optional in the same way, while its damage, cooldown and
            // radius are not.
            t.Field("AuraTemplate", &FrostAuraSkillInfo::AuraTemplate, kind::Template());
        });
    // The shield has no damage or radius entry: cooldown and duration are the level fields that
    // content must give.
    ComponentRegistry::Register<HolyShieldInfo>("HolyShieldInfo", [](FieldTable<HolyShieldInfo>& t) {
        SkillTexts(t);
        t.Field("CooldownForLevel", &HolyShieldInfo::CooldownForLevel).Required();
        t.Field("DurationForLevel", &HolyShieldInfo::DurationForLevel).Required();
        t.Field("ShieldTemplate", &HolyShieldInfo::ShieldTemplate, kind::Template());
    });
    ComponentRegistry::Register<MineSkillInfo>("MineSkillInfo", [](FieldTable<MineSkillInfo>& t) {
        SkillTexts(t);
        // Keyed "DamagePerLevel", where the nova and the hammer use "DamageForLevel"; an entry
        // copied from one of those needs its key changed.
        t.Field("DamagePerLevel", &MineSkillInfo::DamagePerLevel).Required();
        t.Field("ExplosionRadiusForLevel", &MineSkillInfo::ExplosionRadiusForLevel).Required();
        t.Field("CooldownForLevel", &MineSkillInfo::CooldownForLevel).Required();
        // Here the template is required, as it is for the missiles, the hammer and the orbs below.
        t.Field("MineTemplate", &MineSkillInfo::MineTemplate, kind::Template()).Required();
    });
}

void RegisterOrbitingSkills() {
    ComponentRegistry::Register<MagicMissilesInfo>("MagicMissilesInfo", [](FieldTable<MagicMissilesInfo>& t) {
        SkillTexts(t);
        t.Field("BaseDamageForLevel", &MagicMissilesInfo::BaseDamageForLevel).Required();
        t.Field("CooldownForLevel", &MagicMissilesInfo::CooldownForLevel).Required();
        t.Field("BladeCountForLevel", &MagicMissilesInfo::BladeCountForLevel).Required();
        t.Field("SpeedForLevel", &MagicMissilesInfo::SpeedForLevel).Required();
        t.Field("PenetrationAmount", &MagicMissilesInfo::PenetrationAmount).Required();
        // This key begins with a small letter, like the member it binds, unlike the other template
        // keys.
        t.Field("projectileTemplate", &MagicMissilesInfo::projectileTemplate, kind::Template()).Required();
    });
    ComponentRegistry::Register<SpiralHammerSkillInfo>(
        "SpiralHammerSkillInfo", [](FieldTable<SpiralHammerSkillInfo>& t) {
            SkillTexts(t);
            t.Field("DamageForLevel", &SpiralHammerSkillInfo::DamageForLevel).Required();
            t.Field("CooldownForLevel", &SpiralHammerSkillInfo::CooldownForLevel).Required();
            t.Field("ProjectileCountForLevel", &SpiralHammerSkillInfo::ProjectileCountForLevel).Required();
            t.Field("SpeedForLevel", &SpiralHammerSkillInfo::SpeedForLevel).Required();
            t.Field("PassThroughAmountForLevel", &SpiralHammerSkillInfo::PassThroughAmountForLevel)
                .Required();
            t.Field("Projectile", &SpiralHammerSkillInfo::Projectile, kind::Template()).Required();
            // The one hammer field of its own that content may leave out.
            t.Field("StartingRadius", &SpiralHammerSkillInfo::StartingRadius);
        });
    ComponentRegistry::Register<RotatingOrbsSkillInfo>(
        "RotatingOrbsSkillInfo", [](FieldTable<RotatingOrbsSkillInfo>& t) {
            SkillTexts(t);
            t.Field("RadiusForLevel", &RotatingOrbsSkillInfo::RadiusForLevel).Required();
            t.Field("DamageForLevel", &RotatingOrbsSkillInfo::DamageForLevel).Required();
            t.Field("OrbCountForLevel", &RotatingOrbsSkillInfo::OrbCountForLevel).Required();
            t.Field("LinearSpeedForLevel", &RotatingOrbsSkillInfo::LinearSpeedForLevel).Required();
            t.Field("OrbTemplate", &RotatingOrbsSkillInfo::OrbTemplate, kind::Template()).Required();
        });
    // A plain component rather than a skill: it takes no SkillTexts, and both of its fields are
    // optional.
    ComponentRegistry::Register<RotationScript>("RotationScript", [](FieldTable<RotationScript>& t) {
        t.Field("RotationSpeedInDegreesPerSec", &RotationScript::RotationSpeedInDegreesPerSec);
        t.Field("RotationDir", &RotationScript::RotationDir);
    });
}

// These two components take no skill texts, and none of their top-level fields is required, so a
// bare entry with just the type name is accepted.
void RegisterLoadTests() {
    ComponentRegistry::Register<PeriodicCreateDestroy>(
        "PeriodicCreateDestroy", [](FieldTable<PeriodicCreateDestroy>& t) {
            t.Field("SpawnPerFrame", &PeriodicCreateDestroy::SpawnPerFrame);
            t.Field("DespawnPerFrame", &PeriodicCreateDestroy::DespawnPerFrame);
            // The list as a whole may be missing, but each entry in it needs both a template and a
            // count. The nested function describes one SpawnEntry in the same way as the outer one
            // describes the component.
            t.Field("Enemies", &PeriodicCreateDestroy::Enemies,
                    kind::ListOf(kind::Record<SpawnEntry>([](FieldTable<SpawnEntry>& e) {
                        e.Field("EnemyTemplate", &SpawnEntry::EnemyTemplate, kind::Template()).Required();
                        e.Field("Count", &SpawnEntry::Count).Required();
                    })));
            t.Field("SpawnRadius", &PeriodicCreateDestroy::SpawnRadius);
            t.Field("MaxEnemyCount", &PeriodicCreateDestroy::MaxEnemyCount);
        });
    ComponentRegistry::Register<PeriodicCreateDestroyParticle>(
        "PeriodicCreateDestroyParticle", [](FieldTable<PeriodicCreateDestroyParticle>& t) {
            t.Field("SpawnPerFrame", &PeriodicCreateDestroyParticle::SpawnPerFrame);
            // Optional too, although it is the template this component is named for; an entry
            // without it still registers its other two fields.
            t.Field("ParticleSystem", &PeriodicCreateDestroyParticle::ParticleSystem, kind::Template());
            t.Field("SpawnRadius", &PeriodicCreateDestroyParticle::SpawnRadius);
        });
}

}  // namespace

// Nothing in here registers itself at program start, so this call is needed for the types to be
// known. The three groups register different types, and none relies on another having run first. A
// new type goes into one of them, or into a new group called from here.
void RegisterAreaSkillComponents() {
    RegisterAreaSkills();
    RegisterOrbitingSkills();
    RegisterLoadTests();
}

}  // namespace vesk
