/*
 * Checks how entities and components live, move and die inside an engine: handles, cloning, scene
 * changes, lookups, pause events and transforms. Recorder components write their lifecycle calls
 * to a shared journal as tag.call@frame, and the tests search it to see what ran and in which
 * frame. Destruction and asynchronous loads take effect at the end of a frame, so a Step has to
 * come between such a request and the check of its result. Small component classes between the
 * tests play the roles that Recorder does not cover.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/scene/templates.h"
#include "scene_fixture.h"

namespace vesk::test {
namespace {

// Holds references into its own tree and to something outside it.
class Linker : public Component {
    VESK_COMPONENT(Linker)
public:
    Entity* Child = nullptr;
    Recorder* ChildRecorder = nullptr;
    Entity* Outside = nullptr;
    // Every reference can be handed to the map, inside the tree or not, because Remap leaves a
    // pointer to anything outside the cloned tree as it was. A field left out here would keep
    // pointing into the template.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(Child);
        map.Remap(ChildRecorder);
        map.Remap(Outside);
    }
};

TEST_F(EngineTest, DestroyedEntityHandleTestsMissingAfterTheFrame) {
    Entity& e = S().CreateEntity("doomed");
    auto& r = e.AddComponent<Recorder>("d");
    Handle<Entity> he(&e);
    Handle<Recorder> hr(&r);
    Step();
    e.Destroy();
    EXPECT_TRUE(he) << "destruction waits for the end of the frame";
    Step();
    EXPECT_FALSE(he);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.Get(), nullptr);
    // The first Step was frame 1, so the destruction requested after it is carried out in frame 2,
    // with disable as well as destroy.
    EXPECT_TRUE(Has("d.disable@2"));
    EXPECT_TRUE(Has("d.destroy@2"));
    // Get returns null for a missing object, while the arrow operator throws instead of
    // dereferencing it.
    EXPECT_THROW(hr->Tag, NullReferenceError);
    // A new object in the freed slot does not revive the old handle.
    Entity& again = S().CreateEntity("again");
    EXPECT_FALSE(he);
    // Ids stay distinct even when storage is reused, which is what keeps an old handle from
    // matching a new object.
    EXPECT_NE(Handle<Entity>(&again).Id(), he.Id());
}

TEST_F(EngineTest, DestroyingAParentTakesItsChildrenAndTheirCallbacks) {
    Entity& parent = S().CreateEntity("p");
    Entity& child = S().CreateEntity("c", &parent.GetTransform());
    child.AddComponent<Recorder>("child");
    Handle<Entity> hc(&child);
    Step();
    child.Destroy();  // queued twice over: alone and with its parent
    parent.Destroy();
    Step();
    EXPECT_FALSE(hc);
    EXPECT_EQ(S().EntityCount(), 0);
    EXPECT_TRUE(Has("child.destroy@2"));
}

TEST_F(EngineTest, CloneRemapsReferencesInsideTheTreeAndKeepsOthers) {
    TemplateStore store;
    Entity& outside = S().CreateEntity("outside");
    Entity& root = store.Create("enemy");
    Entity& child = store.CreateChild(root, "weapon");
    auto& childRec = child.AddComponent<Recorder>("weapon");
    auto& link = root.AddComponent<Linker>();
    link.Child = &child;
    link.ChildRecorder = &childRec;
    link.Outside = &outside;
    root.GetTransform().SetLocalPosition({1, 2, 3});
    EXPECT_TRUE(Journal().empty()) << "templates get no lifecycle calls";

    Entity& a = S().Instantiate(root);
    // This overload replaces the template's own position (1, 2, 3) with the given one; the
    // quaternion is the identity, w first.
    Entity& b = S().Instantiate(root, glm::vec3(5, 0, 5), glm::quat(1, 0, 0, 0));
    auto* la = a.GetComponent<Linker>();
    auto* lb = b.GetComponent<Linker>();
    ASSERT_NE(la, nullptr);
    ASSERT_NE(lb, nullptr);
    // Each clone must point at its own child, neither at the template's nor at the other clone's.
    EXPECT_EQ(la->Child, &a.GetTransform().GetChild(0)->GetEntity());
    EXPECT_EQ(lb->Child, &b.GetTransform().GetChild(0)->GetEntity());
    EXPECT_EQ(la->ChildRecorder, la->Child->GetComponent<Recorder>());
    EXPECT_NE(la->ChildRecorder, &childRec);
    EXPECT_EQ(la->Outside, &outside);
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(b.GetTransform().Position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(a.TemplateId(), root.TemplateId());
    EXPECT_EQ(link.Child, &child) << "the template itself is unchanged";
}

TEST_F(EngineTest, CloneOfAnInactiveTemplateRunsCreationButNotEnable) {
    TemplateStore store;
    Entity& root = store.Create("pooled");
    root.SetActive(false);
    root.AddComponent<Recorder>("pooled");
    Entity& clone = S().Instantiate(root);
    EXPECT_FALSE(clone.ActiveSelf());
    // No frame has run yet, so creation is stamped 0. Activation below calls enable at once, still
    // in frame 0, while start waits for the next frame.
    EXPECT_TRUE(Has("pooled.create@0"));
    EXPECT_FALSE(Has("pooled.enable@0"));
    clone.SetActive(true);
    EXPECT_TRUE(Has("pooled.enable@0"));
    Step();
    EXPECT_TRUE(Has("pooled.start@1"));
}

TEST_F(EngineTest, SurvivorKeepsItsComponentsAcrossAReloadWhileOthersAreDestroyed) {
    engine.SetSceneList({"Run", "Other"});
    int builds = 0;
    engine.RegisterSceneBuilder("Run", [&builds](Scene& s) {
        ++builds;
        s.CreateEntity("level").AddComponent<Recorder>("level");
    });
    engine.LoadScene(0);
    Entity& keeper = S().CreateEntity("keeper");
    auto& kr = keeper.AddComponent<Recorder>("keeper");
    keeper.MarkSurviveSceneChange();
    // The kid is not marked itself; it survives because its parent does.
    Entity& kid = S().CreateEntity("kid", &keeper.GetTransform());
    kid.AddComponent<Recorder>("kid");
    Step(2);
    // Emptied so that the checks below see only what the reload causes.
    Journal().clear();

    engine.LoadScene(0);  // reload by index
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(Has("level.destroy@2"));
    EXPECT_FALSE(Has("keeper.destroy@2"));
    EXPECT_FALSE(Has("kid.destroy@2"));
    // The builder has just made a new level Recorder too, so this also checks the order of the
    // search.
    EXPECT_EQ(S().FindComponent<Recorder>(), &kr) << "the survivor is the oldest component of the new scene";
    EXPECT_NE(S().FindEntity("kid"), nullptr);
    Step();
    // Two updates before the reload and one after it: the component is carried over, not rebuilt.
    EXPECT_EQ(kr.Updates, 3);
    EXPECT_FALSE(Has("keeper.start@3"));
}

// Unregisters from a component on another entity when destroyed.
class Listener : public Component {
    VESK_COMPONENT(Listener)
public:
    std::vector<Listener*>* registry = nullptr;
    void OnDestroy() override {
        // The registry lies inside the Hub, so this hook needs the Hub's memory to be still there,
        // even if the Hub's own destruction hook has already run.
        if (registry) registry->erase(std::remove(registry->begin(), registry->end(), this), registry->end());
    }
};
class Hub : public Component {
    VESK_COMPONENT(Hub)
public:
    std::vector<Listener*> listeners;
};

TEST_F(EngineTest, SceneUnloadRunsEveryDestructionHookBeforeFreeingAnything) {
    engine.SetSceneList({"Run"});
    engine.RegisterSceneBuilder("Run", [](Scene& s) {
        Hub& hub = s.CreateEntity("hub").AddComponent<Hub>();  // made first, so torn down first
        for (int i = 0; i < 3; ++i) {
            Listener& l = s.CreateEntity("listener").AddComponent<Listener>();
            l.registry = &hub.listeners;
            hub.listeners.push_back(&l);
        }
    });
    engine.LoadScene(0);
    Step();
    engine.LoadScene(0);  // the sanitizer build catches a hook that touches freed memory
    // The reloaded scene has a fresh hub holding only the three listeners its builder made.
    EXPECT_EQ(S().FindComponent<Hub>()->listeners.size(), 3u);
}

// Registers with a per-scene service, as renderers and colliders do.
struct Registry : SceneService {
    // Nothing registers this service beforehand; GetService builds it from the scene when it is
    // first asked for.
    explicit Registry(Scene&) {}
    std::vector<Component*> members;
};
class Registered : public Component {
    VESK_COMPONENT(Registered)
public:
    void OnEnable() override { GetScene().GetService<Registry>().members.push_back(this); }
    // By the time this runs GetScene already returns the new scene, so the old list can be reached
    // only through the argument. Without the erase, the previous scene's service would keep a
    // pointer to a component that has left it.
    void OnSceneChanged(Scene& previous) override {
        auto& old = previous.GetService<Registry>().members;
        old.erase(std::remove(old.begin(), old.end(), this), old.end());
        GetScene().GetService<Registry>().members.push_back(this);
        ++moves;
    }
    int moves = 0;
};

TEST_F(EngineTest, SurvivorsMoveTheirSceneRegistrations) {
    engine.SetSceneList({"Run"});
    engine.RegisterSceneBuilder("Run", [](Scene&) {});
    engine.LoadScene(0);
    Entity& keeper = S().CreateEntity("keeper");
    auto& r = keeper.AddComponent<Registered>();
    keeper.MarkSurviveSceneChange();
    engine.LoadScene(0);
    EXPECT_EQ(r.moves, 1);
    // One entry shows that the move did not also run OnEnable, which would have added the
    // component a second time.
    ASSERT_EQ(S().GetService<Registry>().members.size(), 1u);
    EXPECT_EQ(S().GetService<Registry>().members[0], &r);
}

TEST_F(EngineTest, AsyncSceneLoadCompletesAtTheEndOfTheNextFrame) {
    engine.SetSceneList({"A", "B"});
    engine.RegisterSceneBuilder("B", [](Scene& s) { s.CreateEntity("b"); });
    engine.LoadScene(0);
    AsyncLoad load = engine.LoadSceneAsync(1);
    EXPECT_FALSE(load.IsDone());
    Step();
    // The frame right after the request leaves the load pending and the old scene active; the
    // second one completes it.
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(engine.ActiveSceneIndex(), 0);
    Step();
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_NE(S().FindEntity("b"), nullptr);
    // The list has two scenes, so index 2 is refused at the call itself, not when the load would
    // complete.
    EXPECT_THROW(engine.LoadSceneAsync(2), ArgumentOutOfRangeError);
}

// Lookups by a final type compare type keys; by a base or an interface they cast. Both see only
// live components, first match first.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual int Word() const = 0;
};
class Loud final : public Component, public Speaker {
    VESK_COMPONENT(Loud)
public:
    int Word() const override { return 1; }
};
// Not final, since Whisper derives from it, so a lookup for this type has to cast to find derived
// components as well.
class Quiet : public Component, public Speaker {
    VESK_COMPONENT(Quiet)
public:
    int Word() const override { return 2; }
};
class Whisper final : public Quiet {
    VESK_COMPONENT(Whisper)
public:
    int Word() const override { return 3; }
};

TEST_F(EngineTest, GetComponentFindsExactFinalTypesAndBasesAlike) {
    Entity& e = S().CreateEntity("voices");
    e.AddComponent<Recorder>("r");
    Whisper& whisper = e.AddComponent<Whisper>();
    Loud& first = e.AddComponent<Loud>();
    Loud& second = e.AddComponent<Loud>();
    EXPECT_EQ(e.GetComponent<Loud>(), &first);
    EXPECT_EQ(e.GetComponent<Whisper>(), &whisper);
    EXPECT_EQ(e.GetComponent<Quiet>(), &whisper) << "a base finds its derived component";
    // Whisper was added before both Loud components, so its 3 wins over their 1.
    EXPECT_EQ(e.GetComponent<Speaker>()->Word(), 3) << "an interface finds the first speaker";
    std::vector<Loud*> louds;
    e.GetComponents(louds);
    EXPECT_EQ(louds, (std::vector<Loud*>{&first, &second}));
    EXPECT_EQ(S().CreateEntity("empty").GetComponent<Loud>(), nullptr);
    e.DestroyComponent(first);
    Step();
    EXPECT_EQ(e.GetComponent<Loud>(), &second) << "a destroyed component is not found";
    // A component of one final type never passes for another that shares its bases.
    EXPECT_EQ(e.GetComponent<Whisper>()->Word(), 3);
    e.DestroyComponent(whisper);
    Step();
    EXPECT_EQ(e.GetComponent<Whisper>(), nullptr);
    EXPECT_EQ(e.GetComponent<Quiet>(), nullptr);
    // With Whisper and the first Loud gone, the second Loud is the only speaker left.
    EXPECT_EQ(e.GetComponent<Speaker>(), &second);
}

TEST_F(EngineTest, FindComponentSkipsInactiveUnlessAsked) {
    Entity& e = S().CreateEntity("x");
    auto& r = e.AddComponent<Recorder>();
    e.SetActive(false);
    EXPECT_EQ(S().FindComponent<Recorder>(), nullptr);
    EXPECT_EQ(S().FindComponent<Recorder>(true), &r);
}

class Pausable : public Component {
    VESK_COMPONENT(Pausable)
public:
    std::vector<bool> seen;
    void OnAppPause(bool p) override { seen.push_back(p); }
};

TEST_F(EngineTest, AppPauseReachesComponentsAndCallbacks) {
    auto& p = S().CreateEntity("p").AddComponent<Pausable>();
    std::vector<bool> cb;
    engine.AppPauseCallbacks().Add([&cb](bool v) { cb.push_back(v); });
    engine.SetAppPaused(true);
    // Repeating the current state notifies nobody, so three calls leave two entries in each list.
    engine.SetAppPaused(true);
    engine.SetAppPaused(false);
    EXPECT_EQ(p.seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(cb, (std::vector<bool>{true, false}));
}

TEST(TransformTest, ParentingKeepsWorldPoseAndAxesFollowRotation) {
    Engine engine;
    Scene& s = engine.ActiveScene();
    Entity& parent = s.CreateEntity("parent");
    Entity& child = s.CreateEntity("child");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    child.GetTransform().SetPosition({10, 0, 5});
    // Parenting keeps the world pose and recomputes the local one from it.
    child.GetTransform().SetParent(&parent.GetTransform());
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); };
    EXPECT_TRUE(near(child.GetTransform().Position(), {10, 0, 5}));
    // Yaw 90: forward (+z) turns to +x, so the child at world +z of the parent sits at local -x.
    EXPECT_TRUE(near(parent.GetTransform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(near(parent.GetTransform().Right(), {0, 0, -1}));
    // The world offset from the parent is (0, 0, 5). Along the parent's right (0, 0, -1) that is
    // -5, and along its forward (1, 0, 0) it is 0.
    EXPECT_TRUE(near(child.GetTransform().LocalPosition(), {-5, 0, 0}));
    parent.GetTransform().SetPosition({0, 0, 0});
    // The local position stays (-5, 0, 0), so the child follows its parent.
    EXPECT_TRUE(near(child.GetTransform().Position(), {0, 0, 5}));
    EXPECT_EQ(parent.GetTransform().Find("child"), &child.GetTransform());
    // The child already hangs below the parent, so this would close a loop in the hierarchy.
    EXPECT_THROW(parent.GetTransform().SetParent(&child.GetTransform()), std::invalid_argument);

    // Straight down is the edge case: the direction is parallel to the vertical axis, so a cross
    // product of the two is zero and gives no right vector.
    glm::quat q = Transform::LookRotation({0, -1, 0});  // a camera looking straight down
    EXPECT_TRUE(near(q * glm::vec3(0, 0, 1), {0, -1, 0}));
    // The pitch stays away from 90 degrees, where several angle triples describe one rotation and
    // the round trip need not return the same numbers.
    glm::vec3 e = Transform::ToEuler(Transform::Euler({30, 45, 10}));
    EXPECT_TRUE(near(e, {30, 45, 10}));
}

TEST(TransformTest, DeactivatingAParentDisablesTheSubtree) {
    // This test does not use the fixture, and the journal is shared between tests, so it is
    // emptied by hand.
    Journal().clear();
    Engine engine;
    Scene& s = engine.ActiveScene();
    Entity& parent = s.CreateEntity("parent");
    Entity& child = s.CreateEntity("child", &parent.GetTransform());
    child.AddComponent<Recorder>("kid");
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // ActiveSelf is the entity's own flag and ignores its parents; ActiveInHierarchy also needs
    // every ancestor to be active.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(Journal().back(), "kid.disable@0");
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy()) << "leaving an inactive parent re-activates";
    EXPECT_EQ(Journal().back(), "kid.enable@0");
}

}  // namespace
}  // namespace vesk::test
