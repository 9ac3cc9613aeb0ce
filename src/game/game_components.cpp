/*
 * Connects the names used in content to C++ components and their members. Each Register call gives
 * the registry a component name and a function that fills a field table; a table entry pairs a
 * content key with a member pointer and, where needed, a kind that says how to read the value or
 * which values to accept. Records and lists nest these tables, as in a spawner's waves and their
 * entries. RegisterGameComponents runs the groups in turn and has to be called before content
 * naming these components is loaded.
 */
#include "game/game_components.h"

#include "game/autoplay_pilot.h"
#include "game/blob_components.h"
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
#include "progression/upgrade_manager.h"
#include "run/entity_factory_manager.h"
#include "run/event_handler.h"
#include "run/floating_text_script.h"
#include "services/ad_wrapper.h"
#include "services/analytics_wrapper.h"
#include "services/remote_manager.h"
#include "services/vibration_manager.h"
#include "waves/distribution.h"
#include "waves/gameplay_components.h"
#include "waves/spawn_manager.h"

namespace vesk {
namespace {

// No field is required here, so a chapter may give only a colour and keep the defaults of
// MaterialSpec: the "lit" shader with instancing on.
kind::Record<MaterialSpec> MaterialRecord() {
    return kind::Record<MaterialSpec>([](FieldTable<MaterialSpec>& m) {
        m.Field("shader", &MaterialSpec::shader);
        m.Field("color", &MaterialSpec::color, kind::Color());
        m.Field("instancing", &MaterialSpec::instancing);
    });
}

// The member pointers are checked by the compiler, but the key strings are not: they are the names
// content files use, so changing one breaks content that still has the old spelling.
void RegisterRun() {
    ComponentRegistry::Register<GameManager>("GameManager", [](FieldTable<GameManager>& t) {
        // Required refuses a run controller without the key, and the non-empty list refuses one
        // with no chapters in it.
        t.Field("chapters", &GameManager::chapters,
                kind::NonEmptyListOf(kind::Record<Chapter>([](FieldTable<Chapter>& c) {
                    // A template reference is stored as an int id, the number TemplateStore::Get
                    // takes. Requiring it keeps a loaded chapter from staying at the default of
                    // -1, which stands for no template.
                    c.Field("player", &Chapter::player, kind::Template()).Required();
                    c.Field("spawnManager", &Chapter::spawnManager, kind::Template()).Required();
                    c.Field("groundMaterial", &Chapter::groundMaterial, MaterialRecord());
                })))
            .Required();
        // Without a kind, the member's own type decides how the value is read. A kind is given
        // where the type says too little, such as an int that is a template id or a vector that is
        // a colour.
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
    ComponentRegistry::Register<FloatingTextScript>(
        "FloatingTextScript", [](FieldTable<FloatingTextScript>& t) {
            t.Field("MovementAnimDuration", &FloatingTextScript::MovementAnimDuration);
            t.Field("MovementAnim", &FloatingTextScript::MovementAnim);
            t.Field("ScaleOnHitAnim", &FloatingTextScript::ScaleOnHitAnim);
            t.Field("ScaleAnimDuration", &FloatingTextScript::ScaleAnimDuration);
            t.Field("MovementVector3", &FloatingTextScript::MovementVector3);
            t.Field("IsMovementLocal", &FloatingTextScript::IsMovementLocal);
            t.Field("ScalePerHit", &FloatingTextScript::ScalePerHit);
            t.Field("MaxScale", &FloatingTextScript::MaxScale);
            t.Field("startColor", &FloatingTextScript::startColor, kind::Color());
            t.Field("hpColor", &FloatingTextScript::hpColor, kind::Color());
            t.Field("maxColor", &FloatingTextScript::maxColor, kind::Color());
        });
    // An empty table still makes the component available to content; it just has no settings to
    // write.
    ComponentRegistry::Register<VibrationManager>("VibrationManager", [](FieldTable<VibrationManager>&) {});
    ComponentRegistry::Register<RemoteManager>("RemoteManager", [](FieldTable<RemoteManager>&) {});
    ComponentRegistry::Register<UpgradeManager>("UpgradeManager", [](FieldTable<UpgradeManager>& t) {
        t.Field("baseCost", &UpgradeManager::baseCost);
    });
    ComponentRegistry::Register<AdWrapper>(
        "AdWrapper", [](FieldTable<AdWrapper>& t) { t.Field("showFakeAds", &AdWrapper::showFakeAds); });
    ComponentRegistry::Register<AnalyticsWrapper>("AnalyticsWrapper", [](FieldTable<AnalyticsWrapper>& t) {
        t.Field("adWrapper", &AnalyticsWrapper::adWrapper);
    });
    ComponentRegistry::Register<EntityFactoryManager>("EntityFactoryManager",
                                                      [](FieldTable<EntityFactoryManager>&) {});
    // The key differs from the member: content writes "GameManager" and the value lands in
    // Manager. The autoplay pilot below follows the same pattern.
    ComponentRegistry::Register<RunStarter>(
        "RunStarter", [](FieldTable<RunStarter>& t) { t.Field("GameManager", &RunStarter::Manager); });
    ComponentRegistry::Register<AutoplayPilot>("AutoplayPilot", [](FieldTable<AutoplayPilot>& t) {
        t.Field("GameManager", &AutoplayPilot::Manager);
        t.Field("DangerRadius", &AutoplayPilot::DangerRadius);
        t.Field("DropRadius", &AutoplayPilot::DropRadius);
    });
    // The list itself may be left out or empty, but each hint that is written needs both its
    // template and its count.
    ComponentRegistry::Register<PoolPrewarm>("PoolPrewarm", [](FieldTable<PoolPrewarm>& t) {
        t.Field("Hints", &PoolPrewarm::Hints,
                kind::ListOf(kind::Record<PoolHint>([](FieldTable<PoolHint>& h) {
                    h.Field("Template", &PoolHint::Template, kind::Template()).Required();
                    h.Field("Count", &PoolHint::Count).Required();
                })));
    });
}

// Limits of wave content, refused at load: a wave's entry spawns 0 to 100000 enemies (more would
// only exhaust memory), a wave lasts more than 0 and at most 3600 s (0 would start every wave in
// one frame), and its spawn curve has keys and is above 0 somewhere in [0, 1) (else the wave
// spreads nothing over its time).
constexpr int kMaxSpawnCount = 100000;
constexpr float kMaxWaveSeconds = 3600;

// The tables nest three deep: a spawner holds waves, and a wave holds entries. Ranges are checked
// on single fields, while the curve is checked on the whole wave record, where the parsed value
// and its JSON node are both at hand.
void RegisterWaves() {
    ComponentRegistry::Register<SpawnManager>("SpawnManager", [](FieldTable<SpawnManager>& t) {
        t.Field("Waves", &SpawnManager::Waves,
                kind::ListOf(kind::Record<WaveConfiguration>([](FieldTable<WaveConfiguration>& w) {
                    w.Field("SpawnDistributionCurve", &WaveConfiguration::SpawnDistributionCurve);
                    w.Field(
                        "SpawnEntries", &WaveConfiguration::SpawnEntries,
                        kind::ListOf(kind::Record<SpawnEntry>([](FieldTable<SpawnEntry>& e) {
                            e.Field("EnemyTemplate", &SpawnEntry::EnemyTemplate, kind::Template());
                            // Zero is accepted, so an entry can stay in content and spawn nothing.
                            // The upper limit also leaves room for the int sums in LargestCrowd:
                            // more than 20000 full entries in one wave still fit.
                            e.Field("Count", &SpawnEntry::Count, kind::IntIn(0, kMaxSpawnCount)).Required();
                            e.Field("spawnInside", &SpawnEntry::spawnInside);
                        })));
                    // AboveMin shuts out the lower bound itself, so 0 is refused while 0.5 and
                    // 3600 pass. LargestCrowd divides by this duration and would otherwise have to
                    // count the whole wave as one frame's spawn.
                    w.Field("WaveDuration", &WaveConfiguration::WaveDuration,
                            kind::FloatIn(0, kMaxWaveSeconds).AboveMin())
                        .Required();
                    w.Check([](const WaveConfiguration& wave, const JsonNode& node) {
                        const auto curve = node.Find("SpawnDistributionCurve");
                        // The curve is optional. When it is left out there is no node to report
                        // on, and the wave keeps the curve that WaveConfiguration starts with.
                        if (!curve) return;
                        // Failing on the curve's own node ties the message to the curve and not to
                        // the wave around it. The case without keys comes first because it has its
                        // own message.
                        if (wave.SpawnDistributionCurve.Keys().empty())
                            curve->Fail("the spawn curve needs at least one key");
                        // Written as a negated comparison so that a sum that is not a number is
                        // refused along with 0. The distribution is built only for this test and
                        // then dropped.
                        if (!(Distribution(wave.SpawnDistributionCurve).Sum() > 0))
                            curve->Fail("the spawn curve must be above 0 somewhere in [0, 1)");
                    });
                })));
        // Optional; when set, LargestCrowd adds one enemy for it on top of the waves.
        t.Field("FinalBoss", &SpawnManager::FinalBoss, kind::Template());
        // Content writes the quoted names, not numbers. A new spawn method can be chosen in
        // content only after it gets a pair here.
        t.Field("SpawnMethod", &SpawnManager::SpawnMethod,
                kind::Enum<SpawnMethodType>({{"UseHardcodedDistance", SpawnMethodType::UseHardcodedDistance},
                                             {"UseFrustumCorners", SpawnMethodType::UseFrustumCorners}}));
        t.Field("SpawnCircleThickness", &SpawnManager::SpawnCircleThickness);
        t.Field("InsideSpawnDistance", &SpawnManager::InsideSpawnDistance);
        t.Field("DistanceFromPlayer", &SpawnManager::DistanceFromPlayer);
        // This number goes straight into the physics reserve: raising it by 100 raises
        // LargestCrowd by 100. Negative values count as 0 there.
        t.Field("MaxEnemyCountThreshold", &SpawnManager::MaxEnemyCountThreshold);
        // It affects the physics reserve only when it is larger than what the busiest wave can
        // spawn in one frame, since LargestCrowd takes the larger of the two.
        t.Field("WaveSkipEnemyCount", &SpawnManager::WaveSkipEnemyCount);
        t.Field("Angle", &SpawnManager::Angle);
        t.Field("SpawnBossIfWaveDurationIsExceeded", &SpawnManager::SpawnBossIfWaveDurationIsExceeded);
    });
}

// The first three components are descriptions that BakeTemplates later turns into colliders,
// renderers and armatures. Those after them are engine components whose members content sets
// directly.
void RegisterEngineParts() {
    ComponentRegistry::Register<PhysicsBody>("PhysicsBody", [](FieldTable<PhysicsBody>& t) {
        // A new shape needs a pair here and a case in BakeBody, because the code after that switch
        // relies on a collider having been made.
        t.Field(
            "shape", &PhysicsBody::shape,
            kind::Enum<BodyShape>(
                {{"Sphere", BodyShape::Sphere}, {"Capsule", BodyShape::Capsule}, {"Box", BodyShape::Box}}));
        t.Field("radius", &PhysicsBody::radius);
        t.Field("height", &PhysicsBody::height);
        t.Field("size", &PhysicsBody::size);
        t.Field("center", &PhysicsBody::center);
        t.Field("trigger", &PhysicsBody::trigger);
        // Mass, drag, the kinematic and gravity settings and both locks matter only while this is
        // true; the collider is made either way.
        t.Field("rigidbody", &PhysicsBody::rigidbody);
        t.Field("kinematic", &PhysicsBody::kinematic);
        t.Field("useGravity", &PhysicsBody::useGravity);
        t.Field("mass", &PhysicsBody::mass);
        t.Field("drag", &PhysicsBody::drag);
        t.Field("lockRotation", &PhysicsBody::lockRotation);
        t.Field("lockHeight", &PhysicsBody::lockHeight);
    });
    ComponentRegistry::Register<MeshView>("MeshView", [](FieldTable<MeshView>& t) {
        // Required even though the member starts as "cube", so content has to name its shape and
        // cannot get a cube by omission.
        t.Field("generator", &MeshView::generator).Required();
        t.Field("kind", &MeshView::kind);
        // The numbers from here to scale are passed on by BakeView under the same names. A new
        // generator parameter therefore needs a member, a field here and a row in BakeView's
        // table. Writing 0 is the same as leaving the key out.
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
        // Colour, shader and instancing together select the cached material. Two views that differ
        // in just one of them get separate materials and do not draw together.
        t.Field("color", &MeshView::color, kind::Color());
        t.Field("shader", &MeshView::shader);
        t.Field("castShadows", &MeshView::castShadows);
        t.Field("instancing", &MeshView::instancing);
    });
    ComponentRegistry::Register<HeroBody>("HeroBody", [](FieldTable<HeroBody>& t) {
        // Any text is accepted at this point; BakeHero looks the kind up and refuses an unknown
        // one, so a misspelled creature is reported during baking, with the template's name.
        t.Field("kind", &HeroBody::kind);
        t.Field("tint", &HeroBody::tint, kind::Color());
    });
    ComponentRegistry::Register<AnimationInstancing>(
        "AnimationInstancing", [](FieldTable<AnimationInstancing>& t) {
            // The one field content must supply for this component; the others may be left out.
            t.Field("Prototype", &AnimationInstancing::Prototype).Required();
            t.Field("DataPath", &AnimationInstancing::DataPath);
            t.Field("PlaybackSpeed", &AnimationInstancing::PlaybackSpeed);
            t.Field("Color", &AnimationInstancing::Color, kind::Color());
        });
    // Nothing here is required, so content lists only the settings that differ from the defaults
    // of ParticleSystem.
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
        // Unlike the chapters of a run, this list may be empty, and a burst may leave out either
        // of its fields.
        t.Field("Bursts", &ParticleSystem::Bursts,
                kind::ListOf(kind::Record<ParticleBurst>([](FieldTable<ParticleBurst>& b) {
                    b.Field("Time", &ParticleBurst::Time);
                    b.Field("Count", &ParticleBurst::Count);
                })));
        // Only the spellings listed here are known to content, so a new emitter shape has to be
        // added to this table as well as to the enum.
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
        // The clear mode is separate from the background colour above, and either can be set
        // without the other.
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
        // The mode is chosen by name; the strength, distance and resolution of the shadows are
        // fields of their own below, so content can set them whichever mode it picks.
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

// A component can be named in content only if one of these groups registers it. Engine components
// and the descriptions baked into them belong in RegisterEngineParts, run-wide managers in
// RegisterRun and the spawner in RegisterWaves; the interface, gameplay and blob groups are
// defined elsewhere.
void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterEngineParts();
    RegisterRun();
    RegisterWaves();
    RegisterGameplayComponents();  // the hero, enemies, skills, projectiles and drops
    RegisterBlobComponents();
}

}  // namespace vesk
