// 1000 enemy-like spheres on a ground box, steered each step towards a point that circles the
// arena (the enemies' chase), stepped through our layer and through Bullet used directly for the
// same work: the steering, the step, and walking the manifolds for the touching pairs. The three
// runs are interleaved within each iteration and timed in thread CPU time; the counters give the
// time per step and the ratio to each baseline (ours / baseline). The program runs 20 repetitions
// and reports their aggregates unless the command line says otherwise; read the ratios on the
// _median row:
//  - "bullet": a stock btDiscreteDynamicsWorld (island solver), set up as our world is otherwise;
//  - "same_config": Bullet with our world's solver setup, so that the ratio is the layer's own cost.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/base/alloc_counter.h"
#include "platform/physics/bullet_setup.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/engine.h"
#include "platform/scene/layers.h"
#include "support/bench_main.h"
#include "support/cpu_clock.h"
#include "support/fixture_slot.h"

namespace {

using namespace vesk;

// The grid in StartPosition is 40 wide, so 1000 enemies fill exactly 25 rows. Both chases read
// these constants, which keeps their speed, drag and step length equal.
constexpr int kEnemies = 1000;
constexpr float kDt = 1.0f / 30.0f;
constexpr float kSpeed = 4.0f;
constexpr float kDrag = 2.0f;
// Steps each scene takes in a row before the next scene gets its turn. The reported times are
// divided by it again, so they stay per step.
constexpr int kStepsPerRun = 2;

using bench::ThreadCpuSeconds;

glm::vec3 StartPosition(int i) {
    return {(i % 40) * 1.5f - 30.0f, 0.5f, (i / 40) * 1.5f - 18.0f};
}

// A circle of radius 25 at 0.4 rad/s, a full turn in about 471 steps. The point moves at 10
// units/s against the enemies' 4, so the crowd never settles around it. It depends on the frame
// number alone, so scenes that have made the same number of steps chase the same point.
glm::vec3 Target(int frame) {
    const float t = static_cast<float>(frame) * kDt;
    return {25.0f * std::cos(t * 0.4f), 0.0f, 25.0f * std::sin(t * 0.4f)};
}

/// Counts contacts the way a game component would.
class ContactCounter : public Component {
    VESK_COMPONENT(ContactCounter)
public:
    // A running total over the steps, not the number of current touches; Touching() of the chase
    // gives that.
    int Touching = 0;
    void OnCollisionEnter(const Collision&) override { ++Touching; }
    void OnCollisionStay(const Collision&) override { ++Touching; }
};

/// Through our layer: entities with a Rigidbody, a SphereCollider and a contact component.
class LayerChase {
public:
    LayerChase() {
        Scene& s = _engine.ActiveScene();
        Entity& ground = s.CreateEntity("ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>(glm::vec3(1000, 1, 1000));
        for (int i = 0; i < kEnemies; ++i) {
            Entity& e = s.CreateEntity("enemy");
            e.GetTransform().SetPosition(StartPosition(i));
            auto& rb = e.AddComponent<Rigidbody>();
            rb.SetDrag(kDrag);
            rb.SetConstraints(RigidbodyConstraints::LockRotation);
            e.AddComponent<SphereCollider>(0.5f);
            _counters.push_back(&e.AddComponent<ContactCounter>());
            _bodies.push_back(&rb);
        }
        _world = &PhysicsWorld::Of(s);
    }
    // Steers, then simulates, so the new velocities act in this very step. With d = (3, 0, 4) the
    // length is 5 and the velocity becomes (2.4, 0, 3.2), which has length kSpeed. Within 0.01 of
    // the target the velocity is zero, which also avoids dividing by zero.
    void Step() {
        const glm::vec3 target = Target(_frame++);
        for (Rigidbody* rb : _bodies) {
            glm::vec3 d = target - rb->GetTransform().Position();
            d.y = 0;
            const float len = glm::length(d);
            const glm::vec3 v = len > 0.01f ? d * (kSpeed / len) : glm::vec3(0.0f);
            // The vertical speed is passed through, since overwriting it would cancel what gravity
            // has built up.
            rb->SetVelocity({v.x, rb->Velocity().y, v.z});
        }
        _world->Simulate(kDt);
    }
    int Touching() const { return _world->TouchingPairCount(); }

private:
    // Declared first and so destroyed last: the pointers below lead into its active scene and own
    // nothing.
    Engine _engine;
    PhysicsWorld* _world = nullptr;
    std::vector<Rigidbody*> _bodies;
    std::vector<ContactCounter*> _counters;
    int _frame = 0;
};

/// Bullet used directly for the same scene.
class RawChase {
public:
    // The flag changes only the class of the world; shapes, masses, friction and pool sizes are
    // the same for both baselines. Keep the numbers here in step with LayerChase, or the ratios
    // compare different work.
    explicit RawChase(bool sameConfig) {
        PhysicsWorld::PrepareBullet();
        const PhysicsWorld::Capacity cap = PhysicsWorld::DefaultCapacity();
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = cap.Pairs;
        info.m_defaultMaxCollisionAlgorithmPoolSize = cap.Pairs;
        _config = std::make_unique<btDefaultCollisionConfiguration>(info);
        _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
        _broadphase = std::make_unique<btDbvtBroadphase>();
        _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        if (sameConfig)
            _world = std::make_unique<physics_detail::SingleGroupWorld>(_dispatcher.get(), _broadphase.get(),
                                                                        _solver.get(), _config.get());
        else
            _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                               _solver.get(), _config.get());
        _world->setGravity(btVector3(0, -9.81f, 0));
        // btBoxShape takes half extents, so this is a 1000 x 1 x 1000 box. Centred at y = -0.5, it
        // has its top at y = 0.
        _groundShape = std::make_unique<btBoxShape>(btVector3(500, 0.5f, 500));
        // Mass 0 makes the body static. There is no motion state, so the transform is set on the
        // body itself.
        btRigidBody::btRigidBodyConstructionInfo gi(0, nullptr, _groundShape.get());
        _ground = std::make_unique<btRigidBody>(gi);
        _ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        _ground->setFriction(0.6f);
        // Marks the ground in the recorded pairs; the enemies use 0 to 999.
        _ground->setUserIndex(-1);
        _world->addRigidBody(_ground.get());
        for (int i = 0; i < kEnemies; ++i) {
            _shapes.push_back(std::make_unique<btSphereShape>(0.5f));
            btVector3 inertia;
            // Fills in the inertia, which is not initialised before: 0.4 * 1 * 0.5 * 0.5 = 0.1 on
            // each axis.
            _shapes.back()->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo bi(1.0f, nullptr, _shapes.back().get(), inertia);
            auto body = std::make_unique<btRigidBody>(bi);
            const glm::vec3 p = StartPosition(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // No torque can turn the sphere, the counterpart of LockRotation in LayerChase: the
            // enemies slide instead of rolling.
            body->setAngularFactor(btVector3(0, 0, 0));
            body->setFriction(0.6f);
            // Bodies never fall asleep, so each step carries the full crowd.
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setUserIndex(i);
            _world->addRigidBody(body.get());
            _bodies.push_back(std::move(body));
        }
        _pairs.reserve(static_cast<std::size_t>(cap.Pairs));
    }
    // The world holds plain pointers to the bodies, and the members below it are destroyed first.
    // Without this, the world would be torn down with pointers to freed bodies.
    ~RawChase() {
        for (auto& b : _bodies) _world->removeRigidBody(b.get());
        _world->removeRigidBody(_ground.get());
    }
    void Step() {
        const glm::vec3 target = Target(_frame++);
        // Drag applied by hand, where LayerChase uses SetDrag: 1 / (1 + 2 / 30) = 0.9375, so a
        // steering speed of 4 enters the step as 3.75. It scales the vertical speed too.
        const float keep = 1.0f / (1.0f + kDrag * kDt);
        for (auto& b : _bodies) {
            const btVector3& p = b->getWorldTransform().getOrigin();
            glm::vec3 d(target.x - p.x(), 0.0f, target.z - p.z());
            const float len = glm::length(d);
            const glm::vec3 v = len > 0.01f ? d * (kSpeed / len) : glm::vec3(0.0f);
            b->setLinearVelocity(btVector3(v.x, b->getLinearVelocity().y(), v.z) * keep);
        }
        // With zero substeps Bullet makes one step of exactly kDt, without accumulating or
        // interpolating time.
        _world->stepSimulation(kDt, 0, kDt);
        _pairs.clear();
        const int n = _dispatcher->getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
            // Bullet keeps a manifold for pairs whose bounding boxes merely overlap, so only those
            // with contact points count as touching.
            if (m->getNumContacts() > 0)
                _pairs.push_back({m->getBody0()->getUserIndex(), m->getBody1()->getUserIndex()});
        }
    }
    int Touching() const { return static_cast<int>(_pairs.size()); }

private:
    // The order of declaration matters: destruction runs upwards, so bodies go before their
    // shapes, and the world before the solver, broadphase, dispatcher and configuration it uses.
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btBoxShape> _groundShape;
    std::unique_ptr<btRigidBody> _ground;
    std::vector<std::unique_ptr<btSphereShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<std::pair<int, int>> _pairs;
    int _frame = 0;
};

/// The three scenes, warmed up into their steady chase together.
struct Chases {
    Chases() {
        // 300 steps are 10 simulated seconds. All three advance equally often, so their frame
        // numbers, and with them their targets, stay equal.
        for (int i = 0; i < 300; ++i) {
            ours.Step();
            stock.Step();
            same.Step();
        }
    }
    LayerChase ours;
    RawChase stock{false};
    RawChase same{true};
};

// The scenes live across the runs and repetitions: the crowd keeps its steady chase.
bench::FixtureSlot<Chases, int> g_chases;

void BM_ChaseOfAThousand(benchmark::State& state) {
    Chases& chases = g_chases.Get(kEnemies);
    LayerChase* ours = &chases.ours;
    RawChase* stock = &chases.stock;
    RawChase* same = &chases.same;
    double tOurs = 0, tStock = 0, tSame = 0;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        // The allocation count is read before t0 and again after t1, so neither read is charged to
        // our time. Each later time stamp ends one scene's run and starts the next.
        const std::uint64_t a0 = AllocCounter::Count();
        const double t0 = ThreadCpuSeconds();
        for (int i = 0; i < kStepsPerRun; ++i) ours->Step();
        const double t1 = ThreadCpuSeconds();
        allocs += AllocCounter::Count() - a0;
        for (int i = 0; i < kStepsPerRun; ++i) stock->Step();
        const double t2 = ThreadCpuSeconds();
        for (int i = 0; i < kStepsPerRun; ++i) same->Step();
        const double t3 = ThreadCpuSeconds();
        tOurs += t1 - t0;
        tStock += t2 - t1;
        tSame += t3 - t2;
    }
    // Iterations times steps per run: 50 iterations are 100 steps.
    const double steps = static_cast<double>(state.iterations()) * kStepsPerRun;
    state.counters["ours_ms"] = 1e3 * tOurs / steps;
    state.counters["bullet_ms"] = 1e3 * tStock / steps;
    state.counters["same_config_ms"] = 1e3 * tSame / steps;
    state.counters["ratio_to_bullet"] = tOurs / tStock;
    state.counters["ratio_to_same_config"] = tOurs / tSame;
    state.counters["ours_allocs_per_step"] = static_cast<double>(allocs) / steps;
    // Both counts come from the last step. Similar values show that the scenes still carry a
    // comparable contact load.
    state.counters["touching_ours"] = ours->Touching();
    state.counters["touching_bullet"] = stock->Touching();
}
BENCHMARK(BM_ChaseOfAThousand)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::RunBenchmarks(
        argc, argv,
        {"--benchmark_repetitions=20", "--benchmark_report_aggregates_only=true", "--benchmark_min_time=1"});
    // Drops the scenes while main is still running, rather than leaving them to static
    // destruction.
    g_chases.Reset();
    return status;
}
