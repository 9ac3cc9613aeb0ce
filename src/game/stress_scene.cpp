#include "game/stress_scene.h"

#include <cmath>
#include <limits>

#include "characters/enemy_script.h"
#include "characters/hit_applier.h"
#include "characters/player_script.h"
#include "core/object_pool_group.h"
#include "core/pooled_list.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "gameplay/active_skill_stats.h"
#include "gameplay/skill_info.h"
#include "platform/base/errors.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/templates.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"
#include "run/event_handler.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "skills/linear_movement.h"
#include "skills/projectile.h"
#include "skills/skill_repository.h"
#include "waves/spawn_manager.h"

namespace vesk {

StressCounts ConvergedCrowd(int enemies) {
    StressCounts c;
    c.Enemies = enemies;
    c.HeroCircle = 8.0f;
    c.ChaseSeconds = 30.0f;
    c.Piercing = true;
    return c;
}

StressCounts AllSkillsCrowd() {
    StressCounts c;
    c.AllSkills = true;
    return c;
}

StressDriver& BuildStressScene(Scene& scene, const StressCounts& counts) {
    // The scene's own crowd may be larger than any the chapters make (the world is made when the
    // run starts, after this).
    PhysicsWorld::RaiseDefaultCapacity(PhysicsWorld::ForCrowd(counts.Enemies + counts.Projectiles));
    BuildRunScene(scene, RunSceneOptions{});
    StressDriver& d = scene.CreateEntity("Stress Driver").AddComponent<StressDriver>();
    d.Counts = counts;
    return d;
}

void StressDriver::Setup() {
    TemplateStore& store = TemplateStore::Current();
    _enemyTemplate = store.IdOf("Shambler");
    _dropTemplate = store.IdOf("XpGem");
    _projectileTemplate = store.IdOf("Knife");
    if (_enemyTemplate < 0 || _dropTemplate < 0 || _projectileTemplate < 0)
        throw NullReferenceError("the stress scene needs the Shambler, XpGem and Knife templates");
    // Every projectile passing through the crowd leaves sparks: thousands live at once.
    const int spark = store.IdOf("HitSpark");
    if (spark >= 0) {
        // Made, and each shown once, so that the lists a live spark joins (the pool's watched
        // list, the particle renderer's) hold them all too: how many live at once creeps up for
        // a long while as the crowd packs tighter around the hero.
        constexpr int kSparks = 9000;
        IEntityFactory& factory = EntityFactory::Instance();
        factory.Hint(spark, kSparks);
        auto* shown = ObjectPoolGroup::Allocate<PooledList<Entity*>>();
        for (int i = 0; i < kSparks; ++i)
            shown->Add(&factory.Instantiate(spark, glm::vec3(0.0f, -100.0f, 0.0f), glm::quat(1, 0, 0, 0),
                                            true, false));
        // Back to the pool at the factory's frame end.
        for (int i = 0; i < shown->Count(); ++i) (*shown)[i]->SetActive(false);
        ObjectPoolGroup::Release(shown);
    }
    // The scene's projectiles share their template with the hero's thrown knives: with every skill
    // held, the pool must room both from the start instead of growing while the fight builds up.
    if (Counts.AllSkills) EntityFactory::Instance().Hint(_projectileTemplate, Counts.Projectiles + 200);
    PlayerScript* hero = Manager->Player();
    hero->SetCanTakeDamage(false);
    hero->RemoveSkills();
    if (Counts.AllSkills) GiveAllSkills(*hero);
    _stats = std::make_shared<ActiveSkillStats>();
    // Hits that do no damage: the crowd never thins (pooled enemies were cloned before this runs,
    // so their health cannot be raised here).
    (*_stats)[ActiveSkillStatType::Damage] = 0;
    // Once the crowd has piled on the hero, a projectile that stops at its second enemy dies in the
    // frame it leaves the hero: the scene would churn hundreds of projectiles a frame instead of
    // keeping its flying ones. Piercing ones fly their whole way through the pile.
    (*_stats)[ActiveSkillStatType::PassThroughAmount] =
        Counts.Piercing ? static_cast<float>(std::numeric_limits<int>::max()) : 1.0f;
    _hits = std::make_shared<HitApplier>(hero, _stats, Manager->EventHandler, "Stress");
    // The run opens with time standing until the player taps; nobody taps here.
    Time::SetTimeScale(1);
    // Nothing but the crowd spawns.
    if (SpawnManager* s = Manager->Spawner()) s->GetEntity().SetActive(false);
    // The walk starts where the hero stands.
    _circleCentre = hero->Position() - glm::vec3(Counts.HeroCircle, 0.0f, 0.0f);
    _ready = true;
}

void StressDriver::GiveAllSkills(PlayerScript& hero) {
    const SkillRepository* repository = GetScene().FindComponent<SkillRepository>();
    if (!repository) throw NullReferenceError("the stress scene's all-skills hero needs a SkillRepository");
    // Only this hero holds more than the usual slots.
    hero.MaxActiveSkillCount = static_cast<int>(repository->SkillInfos.size());
    for (SkillInfo* info : repository->SkillInfos) {
        if (!info) continue;
        // Taken at level 0, then raised a level at a time as level-ups would.
        hero.AddOrUpgradeSkill(*info);
        for (int level = 0; level < info->MaxLevel(); ++level) hero.AddOrUpgradeSkill(*info);
    }
}

bool StressDriver::Converged() const {
    return _ready && Filled() && _chased >= Counts.ChaseSeconds;
}

bool StressDriver::Filled() const {
    const World* w = Manager ? Manager->World() : nullptr;
    return w && w->Enemies().Count() >= Counts.Enemies && w->Gems().Count() >= Counts.Drops &&
           w->Projectiles().Count() >= Counts.Projectiles;
}

void StressDriver::OnUpdate() {
    if (!Manager) Manager = GetScene().FindComponent<GameManager>();
    if (!Manager || !Manager->Spawner()) return;
    if (!_ready) Setup();
    // Nobody here closes a screen that stops time (a skill offer opening mid-fight): keep it running.
    if (Time::PendingTimeScale() == 0) Time::SetTimeScale(1);
    World& world = *Manager->World();
    PlayerScript* hero = Manager->Player();
    const float dt = Time::DeltaTime();
    if (Counts.HeroCircle > 0 && dt > 0) {
        // Placed, not steered: the walk stays on its circle whatever the hero's own speed is.
        _circleAngle += Counts.HeroSpeed / Counts.HeroCircle * dt;
        const glm::vec3 at = _circleCentre + glm::vec3(std::cos(_circleAngle), 0.0f, std::sin(_circleAngle)) *
                                                 Counts.HeroCircle;
        hero->GetTransform().SetPosition(at);
    }
    const glm::vec3 c = hero->Position();
    // Golden-angle spirals: even coverage without random draws.
    while (world.Enemies().Count() < Counts.Enemies) {
        const float a = static_cast<float>(_spawned) * 2.39996f;
        const float r = 20.0f + static_cast<float>(_spawned % 50);
        ++_spawned;
        EnemyScript* e = world.CreateEnemy(_enemyTemplate, c + glm::vec3(std::cos(a) * r, 0, std::sin(a) * r),
                                           glm::quat(1, 0, 0, 0));
        e->Init(hero, Manager->EventHandler);
        e->SetCanTakeDamage(false);  // the crowd never thins, so the population stays steady
    }
    while (world.Gems().Count() < Counts.Drops) {
        const int i = world.Gems().Count();
        const float a = static_cast<float>(i) * 2.39996f;
        // Around the walk's centre and clear of it, out of the hero's collection reach.
        const float r = 12.0f + Counts.HeroCircle + static_cast<float>(i % 70);
        world.CreateGem(_dropTemplate, _circleCentre + glm::vec3(std::cos(a) * r, 0, std::sin(a) * r),
                        glm::quat(1, 0, 0, 0));
    }
    while (world.Projectiles().Count() < Counts.Projectiles) {
        const float a = static_cast<float>(_spawned++) * 2.39996f;
        const glm::vec3 dir(std::cos(a), 0, std::sin(a));
        Projectile* p = world.CreateProjectile(_projectileTemplate, c, Transform::LookRotation(dir));
        p->Init(&world, hero, _stats, _hits, LinearMovement::Create(c, dir, 30.0f));
    }
    _chased += dt;
}

}  // namespace vesk
