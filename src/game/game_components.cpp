#include "game/game_components.h"

#include "characters/enemy_script.h"
#include "characters/player_controller.h"
#include "characters/player_follower.h"
#include "characters/player_ground_follow.h"
#include "characters/player_script.h"
#include "game/autoplay_pilot.h"
#include "game/content_stand_ins.h"
#include "game/game_manager.h"
#include "game/pool_prewarm.h"
#include "game/run_starter.h"
#include "platform/anim/animation_instancing.h"
#include "platform/content/component_registry.h"
#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/content/ui_content.h"
#include "run/entity_factory_manager.h"
#include "run/event_handler.h"
#include "skills/fireball_skill_info.h"
#include "skills/knife_throwing_info.h"
#include "skills/magic_wand_skill_info.h"
#include "skills/projectile.h"
#include "skills/throwing_weapon_hit_capturer.h"
#include "waves/spawn_manager.h"
#include "waves/xp_drop_script.h"

namespace vesk {
namespace {

kind::Record<MaterialSpec> MaterialRecord() {
    return kind::Record<MaterialSpec>([](FieldTable<MaterialSpec>& m) {
        m.Field("shader", &MaterialSpec::shader);
        m.Field("color", &MaterialSpec::color, kind::Color());
        m.Field("instancing", &MaterialSpec::instancing);
    });
}

template <class T>
void SkillInfoFields(FieldTable<T>& t) {
    // The members are the base's; as members of T they go through the table of T.
    std::string T::*icon = &T::UIIcon;
    std::string T::*name = &T::Name;
    std::string T::*description = &T::Description;
    t.Field("UIIcon", icon);
    t.Field("Name", name).Required();
    t.Field("Description", description);
}

void RegisterRun() {
    ComponentRegistry::Register<GameManager>("GameManager", [](FieldTable<GameManager>& t) {
        t.Field("chapters", &GameManager::chapters,
                kind::ListOf(kind::Record<Chapter>([](FieldTable<Chapter>& c) {
                    c.Field("player", &Chapter::player, kind::Template()).Required();
                    c.Field("spawnManager", &Chapter::spawnManager, kind::Template()).Required();
                    c.Field("groundMaterial", &Chapter::groundMaterial, MaterialRecord());
                })))
            .Required();
        t.Field("groundRenderer", &GameManager::groundRenderer);
        t.Field("SceneDim", &GameManager::SceneDim);
        t.Field("PlayerSpawnPoint", &GameManager::PlayerSpawnPoint);
        t.Field("GemFlySpeed", &GameManager::GemFlySpeed);
        t.Field("UseInstancing", &GameManager::UseInstancing);
        t.Field("DebugDraw", &GameManager::DebugDraw);
        t.Field("EventHandler", &GameManager::EventHandler);
        t.Field("bundlePath", &GameManager::bundlePath);
    });
    ComponentRegistry::Register<EventHandler>("EventHandler", [](FieldTable<EventHandler>& t) {
        t.Field("FloatingTextTemplate", &EventHandler::FloatingTextTemplate, kind::Template());
    });
    ComponentRegistry::Register<EntityFactoryManager>("EntityFactoryManager",
                                                      [](FieldTable<EntityFactoryManager>&) {});
    ComponentRegistry::Register<RunStarter>(
        "RunStarter", [](FieldTable<RunStarter>& t) { t.Field("GameManager", &RunStarter::Manager); });
    ComponentRegistry::Register<AutoplayPilot>("AutoplayPilot", [](FieldTable<AutoplayPilot>& t) {
        t.Field("GameManager", &AutoplayPilot::Manager);
        t.Field("DangerRadius", &AutoplayPilot::DangerRadius);
        t.Field("DropRadius", &AutoplayPilot::DropRadius);
    });
    ComponentRegistry::Register<PoolPrewarm>("PoolPrewarm", [](FieldTable<PoolPrewarm>& t) {
        t.Field("Hints", &PoolPrewarm::Hints,
                kind::ListOf(kind::Record<PoolHint>([](FieldTable<PoolHint>& h) {
                    h.Field("Template", &PoolHint::Template, kind::Template()).Required();
                    h.Field("Count", &PoolHint::Count).Required();
                })));
    });
    ComponentRegistry::Register<PlayerFollower>(
        "PlayerFollower", [](FieldTable<PlayerFollower>& t) { t.Field("offset", &PlayerFollower::offset); });
    ComponentRegistry::Register<GroundPlayerFollow>("GroundPlayerFollow",
                                                    [](FieldTable<GroundPlayerFollow>&) {});
}

void RegisterWaves() {
    ComponentRegistry::Register<SpawnManager>("SpawnManager", [](FieldTable<SpawnManager>& t) {
        t.Field("Waves", &SpawnManager::Waves,
                kind::ListOf(kind::Record<WaveConfiguration>([](FieldTable<WaveConfiguration>& w) {
                    w.Field("SpawnDistributionCurve", &WaveConfiguration::SpawnDistributionCurve);
                    w.Field("SpawnEntries", &WaveConfiguration::SpawnEntries,
                            kind::ListOf(kind::Record<SpawnEntry>([](FieldTable<SpawnEntry>& e) {
                                e.Field("EnemyTemplate", &SpawnEntry::EnemyTemplate, kind::Template());
                                e.Field("Count", &SpawnEntry::Count).Required();
                                e.Field("spawnInside", &SpawnEntry::spawnInside);
                            })));
                    w.Field("WaveDuration", &WaveConfiguration::WaveDuration).Required();
                })));
        t.Field("FinalBoss", &SpawnManager::FinalBoss, kind::Template());
        t.Field("SpawnMethod", &SpawnManager::SpawnMethod,
                kind::Enum<SpawnMethodType>({{"UseHardcodedDistance", SpawnMethodType::UseHardcodedDistance},
                                             {"UseFrustumCorners", SpawnMethodType::UseFrustumCorners}}));
        t.Field("SpawnCircleThickness", &SpawnManager::SpawnCircleThickness);
        t.Field("InsideSpawnDistance", &SpawnManager::InsideSpawnDistance);
        t.Field("DistanceFromPlayer", &SpawnManager::DistanceFromPlayer);
        t.Field("MaxEnemyCountThreshold", &SpawnManager::MaxEnemyCountThreshold);
        t.Field("WaveSkipEnemyCount", &SpawnManager::WaveSkipEnemyCount);
        t.Field("Angle", &SpawnManager::Angle);
        t.Field("SpawnBossIfWaveDurationIsExceeded", &SpawnManager::SpawnBossIfWaveDurationIsExceeded);
    });
    ComponentRegistry::Register<XpDropScript>("XpDropScript", [](FieldTable<XpDropScript>& t) {
        t.Field("DropType", &XpDropScript::DropType,
                kind::Enum<DropType>({{"Xp", DropType::Xp},
                                      {"Coin", DropType::Coin},
                                      {"Heal", DropType::Heal},
                                      {"Magnet", DropType::Magnet},
                                      {"KillAll", DropType::KillAll},
                                      {"SkillChest", DropType::SkillChest}}))
            .Required();
        t.Field("XpAmount", &XpDropScript::XpAmount);
    });
}

void RegisterCharacters() {
    ComponentRegistry::Register<PlayerScript>("PlayerScript", [](FieldTable<PlayerScript>& t) {
        t.Field("BaseCollectionRadius", &PlayerScript::BaseCollectionRadius);
        t.Field("MaxActiveSkillCount", &PlayerScript::MaxActiveSkillCount);
        t.Field("MaxPassiveSkillCount", &PlayerScript::MaxPassiveSkillCount);
        t.Field("LevelUpParticle", &PlayerScript::LevelUpParticle, kind::Template());
        t.Field("DeathParticle", &PlayerScript::DeathParticle, kind::Template());
        t.Field("DamageTakenParticle", &PlayerScript::DamageTakenParticle, kind::Template());
        t.Field("HealParticle", &PlayerScript::HealParticle, kind::Template());
        t.Field("ReviveParticle", &PlayerScript::ReviveParticle, kind::Template());
        t.Field("StartingSkillOptions", &PlayerScript::StartingSkillOptions,
                kind::ListOf(kind::ComponentRef<SkillInfo>()));
        t.Field("MovementSpeed", &PlayerScript::MovementSpeed);
        t.Field("BaseMaxHp", &PlayerScript::BaseMaxHp);
        t.Field("RegenApplyPeriod", &PlayerScript::RegenApplyPeriod);
    });
    ComponentRegistry::Register<PlayerController>("PlayerController", [](FieldTable<PlayerController>&) {});
    ComponentRegistry::Register<EnemyScript>("EnemyScript", [](FieldTable<EnemyScript>& t) {
        t.Field("TargetUpdateCooldown", &EnemyScript::TargetUpdateCooldown);
        t.Field("Drops", &EnemyScript::Drops,
                kind::ListOf(kind::Record<DropConfiguration>([](FieldTable<DropConfiguration>& d) {
                    d.Field("DropTemplate", &DropConfiguration::DropTemplate, kind::Template());
                    d.Field("ProbabilityWeight", &DropConfiguration::ProbabilityWeight).Required();
                })));
        t.Field("DeathParticleTemplate", &EnemyScript::DeathParticleTemplate, kind::Template());
        t.Field("HitParticleTemplate", &EnemyScript::HitParticleTemplate, kind::Template());
        t.Field("Speed", &EnemyScript::Speed);
        t.Field("Dps", &EnemyScript::Dps);
        t.Field("MaxHp", &EnemyScript::MaxHp);
        t.Field("IsBoss", &EnemyScript::IsBoss);
        t.Field("BossRadius", &EnemyScript::BossRadius);
        t.Field("BossDps", &EnemyScript::BossDps);
        t.Field("BossFollowerOffset", &EnemyScript::BossFollowerOffset);
        t.Field("AttackAnimationName", &EnemyScript::AttackAnimationName);
        t.Field("AttackAnimSpeed", &EnemyScript::AttackAnimSpeed);
        t.Field("RunAnimationName", &EnemyScript::RunAnimationName);
        t.Field("RunAnimSpeed", &EnemyScript::RunAnimSpeed);
        t.Field("MinIntervalBetweenSkillUsage", &EnemyScript::MinIntervalBetweenSkillUsage);
    });
}

void RegisterSkills() {
    ComponentRegistry::Register<FireballSkillInfo>("FireballSkillInfo", [](FieldTable<FireballSkillInfo>& t) {
        SkillInfoFields(t);
        t.Field("DamageForLevel", &FireballSkillInfo::DamageForLevel).Required();
        t.Field("SpeedForLevel", &FireballSkillInfo::SpeedForLevel).Required();
        t.Field("CooldownForLevel", &FireballSkillInfo::CooldownForLevel).Required();
        t.Field("BlastRadiusForLevel", &FireballSkillInfo::BlastRadiusForLevel).Required();
        t.Field("ProjectileCountForLevel", &FireballSkillInfo::ProjectileCountForLevel).Required();
        t.Field("FireballProjectile", &FireballSkillInfo::FireballProjectileTemplate, kind::Template())
            .Required();
        t.Field("Range", &FireballSkillInfo::Range);
    });
    ComponentRegistry::Register<MagicWandSkillInfo>(
        "MagicWandSkillInfo", [](FieldTable<MagicWandSkillInfo>& t) {
            SkillInfoFields(t);
            t.Field("SpeedForLevel", &MagicWandSkillInfo::SpeedForLevel).Required();
            t.Field("DamageForLevel", &MagicWandSkillInfo::DamageForLevel).Required();
            t.Field("CooldownForLevel", &MagicWandSkillInfo::CooldownForLevel).Required();
            t.Field("ProjectileCountForLevel", &MagicWandSkillInfo::ProjectileCountForLevel).Required();
            t.Field("Projectile", &MagicWandSkillInfo::ProjectileTemplate, kind::Template()).Required();
        });
    ComponentRegistry::Register<KnifeThrowingInfo>("KnifeThrowingInfo", [](FieldTable<KnifeThrowingInfo>& t) {
        SkillInfoFields(t);
        t.Field("DamageForLevels", &KnifeThrowingInfo::DamageForLevels).Required();
        t.Field("SpeedPerLevel", &KnifeThrowingInfo::SpeedPerLevel).Required();
        t.Field("CountPerLevel", &KnifeThrowingInfo::CountPerLevel).Required();
        t.Field("CooldownPerLevel", &KnifeThrowingInfo::CooldownPerLevel).Required();
        t.Field("PenetrationAmount", &KnifeThrowingInfo::PenetrationAmount).Required();
        t.Field("MovementType", &KnifeThrowingInfo::MovementType,
                kind::Enum<MovementType>({{"Straight", MovementType::Straight},
                                          {"Sine", MovementType::Sine},
                                          {"RandomWalk", MovementType::RandomWalk}}));
        t.Field("Projectile", &KnifeThrowingInfo::ProjectileTemplate, kind::Template()).Required();
    });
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
}

void RegisterEngineParts() {
    ComponentRegistry::Register<PhysicsBody>("PhysicsBody", [](FieldTable<PhysicsBody>& t) {
        t.Field(
            "shape", &PhysicsBody::shape,
            kind::Enum<BodyShape>(
                {{"Sphere", BodyShape::Sphere}, {"Capsule", BodyShape::Capsule}, {"Box", BodyShape::Box}}));
        t.Field("radius", &PhysicsBody::radius);
        t.Field("height", &PhysicsBody::height);
        t.Field("size", &PhysicsBody::size);
        t.Field("center", &PhysicsBody::center);
        t.Field("trigger", &PhysicsBody::trigger);
        t.Field("rigidbody", &PhysicsBody::rigidbody);
        t.Field("kinematic", &PhysicsBody::kinematic);
        t.Field("useGravity", &PhysicsBody::useGravity);
        t.Field("mass", &PhysicsBody::mass);
        t.Field("drag", &PhysicsBody::drag);
        t.Field("lockRotation", &PhysicsBody::lockRotation);
        t.Field("lockHeight", &PhysicsBody::lockHeight);
    });
    ComponentRegistry::Register<MeshView>("MeshView", [](FieldTable<MeshView>& t) {
        t.Field("generator", &MeshView::generator).Required();
        t.Field("kind", &MeshView::kind);
        t.Field("size", &MeshView::size);
        t.Field("diameter", &MeshView::diameter);
        t.Field("radius", &MeshView::radius);
        t.Field("height", &MeshView::height);
        t.Field("thickness", &MeshView::thickness);
        t.Field("width", &MeshView::width);
        t.Field("depth", &MeshView::depth);
        t.Field("inner", &MeshView::inner);
        t.Field("outer", &MeshView::outer);
        t.Field("scale", &MeshView::scale);
        t.Field("color", &MeshView::color, kind::Color());
        t.Field("shader", &MeshView::shader);
        t.Field("castShadows", &MeshView::castShadows);
        t.Field("instancing", &MeshView::instancing);
    });
    ComponentRegistry::Register<HeroBody>("HeroBody", [](FieldTable<HeroBody>& t) {
        t.Field("kind", &HeroBody::kind);
        t.Field("tint", &HeroBody::tint, kind::Color());
    });
    ComponentRegistry::Register<AnimationInstancing>(
        "AnimationInstancing", [](FieldTable<AnimationInstancing>& t) {
            t.Field("Prototype", &AnimationInstancing::Prototype).Required();
            t.Field("DataPath", &AnimationInstancing::DataPath);
            t.Field("PlaybackSpeed", &AnimationInstancing::PlaybackSpeed);
            t.Field("Color", &AnimationInstancing::Color, kind::Color());
        });
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem", [](FieldTable<ParticleSystem>& t) {
        t.Field("Duration", &ParticleSystem::Duration);
        t.Field("Loop", &ParticleSystem::Loop);
        t.Field("MaxParticles", &ParticleSystem::MaxParticles);
        t.Field("LifetimeMin", &ParticleSystem::LifetimeMin);
        t.Field("LifetimeMax", &ParticleSystem::LifetimeMax);
        t.Field("SpeedMin", &ParticleSystem::SpeedMin);
        t.Field("SpeedMax", &ParticleSystem::SpeedMax);
        t.Field("SizeMin", &ParticleSystem::SizeMin);
        t.Field("SizeMax", &ParticleSystem::SizeMax);
        t.Field("StartColor", &ParticleSystem::StartColor, kind::Color());
        t.Field("Gravity", &ParticleSystem::Gravity);
        t.Field("Drag", &ParticleSystem::Drag);
        t.Field("RateOverTime", &ParticleSystem::RateOverTime);
        t.Field("Bursts", &ParticleSystem::Bursts,
                kind::ListOf(kind::Record<ParticleBurst>([](FieldTable<ParticleBurst>& b) {
                    b.Field("Time", &ParticleBurst::Time);
                    b.Field("Count", &ParticleBurst::Count);
                })));
        t.Field("Shape", &ParticleSystem::Shape,
                kind::Enum<ParticleShape>({{"Sphere", ParticleShape::Sphere},
                                           {"Hemisphere", ParticleShape::Hemisphere},
                                           {"Cone", ParticleShape::Cone},
                                           {"Circle", ParticleShape::Circle}}));
        t.Field("ShapeRadius", &ParticleSystem::ShapeRadius);
        t.Field("ConeAngle", &ParticleSystem::ConeAngle);
        t.Field("SizeOverLife", &ParticleSystem::SizeOverLife);
        t.Field("ColorAtBirth", &ParticleSystem::ColorAtBirth, kind::Color());
        t.Field("ColorAtDeath", &ParticleSystem::ColorAtDeath, kind::Color());
        t.Field("StopAction", &ParticleSystem::StopAction,
                kind::Enum<ParticleStopAction>({{"None", ParticleStopAction::None},
                                                {"Disable", ParticleStopAction::Disable},
                                                {"Destroy", ParticleStopAction::Destroy}}));
    });
    ComponentRegistry::Register<Camera>("Camera", [](FieldTable<Camera>& t) {
        t.Field("FieldOfView", &Camera::FieldOfView);
        t.Field("NearClipPlane", &Camera::NearClipPlane);
        t.Field("FarClipPlane", &Camera::FarClipPlane);
        t.Field("Depth", &Camera::Depth);
        t.Field("BackgroundColor", &Camera::BackgroundColor, kind::Color());
        t.Field("Clear", &Camera::Clear,
                kind::Enum<ClearMode>({{"Color", ClearMode::Color},
                                       {"Sky", ClearMode::Sky},
                                       {"Nothing", ClearMode::Nothing},
                                       {"DepthOnly", ClearMode::DepthOnly}}));
        t.Field("IsMain", &Camera::IsMain);
        t.Field("RenderShadows", &Camera::RenderShadows);
    });
    ComponentRegistry::Register<Light>("Light", [](FieldTable<Light>& t) {
        t.Field("Color", &Light::Color, kind::Color());
        t.Field("Intensity", &Light::Intensity);
        t.Field(
            "Shadows", &Light::Shadows,
            kind::Enum<LightShadows>(
                {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}}));
        t.Field("ShadowStrength", &Light::ShadowStrength);
        t.Field("ShadowDistance", &Light::ShadowDistance);
        t.Field("ShadowResolution", &Light::ShadowResolution);
    });
}

}  // namespace

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterEngineParts();
    RegisterRun();
    RegisterWaves();
    RegisterCharacters();
    RegisterSkills();
}

}  // namespace vesk
