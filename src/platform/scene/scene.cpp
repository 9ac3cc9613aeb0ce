/*
 * Owns the entities of a scene and drives their components from creation through the frame passes
 * to destruction. Registering a component puts slots for it in lists sorted by creation order, and
 * the passes walk those lists by index while hooks may add or destroy components. Destruction
 * therefore only empties slots and queue entries, and the flush at the end of the frame closes the
 * gaps. Cloning builds a whole tree first, then redirects references, runs creation hooks and
 * settles activation, in that order. The step and component now running are kept in process-wide
 * variables so that an error report can name them.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/routines.h"

namespace vesk {
namespace {
// Creation order is process-wide so that entities moved into the next scene keep their place.
std::uint64_t g_nextCreationOrder = 1;
const char* g_currentStep = "idle";
// Shared by all scenes; while it is null, cloning relies on RemapReferences alone.
void (*g_fieldRemapper)(Component&, const CloneMap&) = nullptr;
const Component* g_currentComponent = nullptr;

// Names the running hook for its scope and then restores the previous name, so nested hooks report
// correctly: a creation hook run inside a per-frame step shows "creation", then "per-frame step"
// again. If the inner hook throws, neither guard restores, and "creation" with its component stays
// visible to the handler.
struct StepGuard {
    const char* prevStep;
    const Component* prevComponent;
    StepGuard(const char* step, const Component* c) : prevStep(g_currentStep), prevComponent(g_currentComponent) {
        g_currentStep = step;
        g_currentComponent = c;
    }
    ~StepGuard() {
        // Left as they are when an exception escapes, so that the frame loop can report them.
        if (std::uncaught_exceptions() == 0) {
            g_currentStep = prevStep;
            g_currentComponent = prevComponent;
        }
    }
};
}  // namespace

// Before Sort this is a linear scan, afterwards a binary search. Pairs must all be added before
// Sort, because the search trusts the order. std::less is used since a plain < between pointers to
// unrelated objects has no guaranteed order.
void* CloneMap::Find(const void* p) const {
    if (_sorted) {
        auto it = std::lower_bound(_pairs.begin(), _pairs.end(), p,
                                   [](const Pair& a, const void* k) { return std::less<const void*>()(a.from, k); });
        return (it != _pairs.end() && it->from == p) ? it->to : nullptr;
    }
    for (const Pair& pr : _pairs)
        if (pr.from == p) return pr.to;
    return nullptr;
}

void CloneMap::Sort() {
    // Sorted only for lookup; nothing iterates the map in address order.
    std::sort(_pairs.begin(), _pairs.end(),
              [](const Pair& a, const Pair& b) { return std::less<const void*>()(a.from, b.from); });
    _sorted = true;
}

void SetCloneFieldRemapper(void (*fn)(Component&, const CloneMap&)) { g_fieldRemapper = fn; }

const char* Scene::CurrentStep() { return g_currentStep; }
const Component* Scene::CurrentComponent() { return g_currentComponent; }
// Stores only the pointer, so the text must outlive its use; a string literal does. Unlike
// StepGuard, nothing restores the earlier step.
void Scene::SetCurrentStep(const char* step, const Component* component) {
    g_currentStep = step;
    g_currentComponent = component;
}

Scene::Scene(std::string name, int buildIndex, bool running)
    : _name(std::move(name)), _buildIndex(buildIndex), _running(running) {
    // A wave of pooled entities waking in one frame queues all their start-ups at once.
    // The two start queues trade places at every start-up pass, so both need the room.
    _pendingStart.reserve(1024);
    _startBatch.reserve(1024);
}

// Runs before the members are destroyed, so the services still exist while the entities are torn
// down and freed.
Scene::~Scene() { DestroyAll(); }

// Counts occupied slots only, since components destroyed since the last compaction leave empty
// ones behind.
int Scene::ComponentCount() const {
    int n = 0;
    for (const Slot& s : _components)
        if (s.c) ++n;
    return n;
}

// The returned reference stays valid when _entities grows, because the vector moves the owning
// pointers and not the entities.
Entity& Scene::CreateEntity(std::string name, Transform* parent) {
    _entities.push_back(std::make_unique<Entity>(*this, std::move(name)));
    Entity& e = *_entities.back();
    if (parent) e.GetTransform().SetParent(parent, false);
    return e;
}

// Orders only ever increase, so appending keeps each list sorted, which Unlist needs for its
// binary search. A component joins only the pass lists its hooks ask for, so passes skip types
// without that step.
void Scene::RegisterComponent(Component& c) {
    c._creationOrder = g_nextCreationOrder++;
    const Slot slot{&c, c._creationOrder};
    _components.push_back(slot);
    const std::uint8_t hooks = c.Hooks();
    if (hooks & Component::kHookUpdate) _updating.push_back(slot);
    if (hooks & Component::kHookFixed) _fixedUpdating.push_back(slot);
    if (hooks & Component::kHookLate) _late[static_cast<int>(c.GetLateGroup())].push_back(slot);
    // Every component may queue its start-up in one frame (a whole pool of clones waking at
    // once), so the queues grow with the components, while they are made (pools are filled at
    // load), never when the clones wake.
    if (_pendingStart.capacity() < _components.size()) {
        // Doubling keeps reallocations rare: with room for 1024, the 1025th slot raises both
        // queues to 2050.
        const std::size_t room = 2 * _components.size();
        _pendingStart.reserve(room);
        _startBatch.reserve(room);
    }
}

// The two flags keep a component from being queued twice or started again. One that is inactive
// when its turn comes loses its queued flag without starting, so it can be queued again later.
void Scene::QueueStart(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _pendingStart.push_back(&c);
}

void Scene::RunPendingStarts() {
    // A component created during a start-up gets its own start-up in the same pass.
    while (!_pendingStart.empty()) {
        // Swapping leaves _pendingStart free to collect what the hooks queue, and the outer loop
        // picks that up as the next batch.
        _startBatch.swap(_pendingStart);
        // Indexed because a start-up hook may create components, and RegisterComponent may then
        // reallocate _startBatch.
        for (std::size_t i = 0; i < _startBatch.size(); ++i) {
            Component* c = _startBatch[i];
            // Unlist nulls the entries of components destroyed while they waited.
            if (!c) continue;
            c->_startQueued = false;
            if (c->_activeAndEnabled && !c->_started && !c->_destroyed) {
                // Set before the hook, so a QueueStart made from inside OnStart does nothing.
                c->_started = true;
                StepGuard g("start-up", c);
                c->OnStart();
            }
        }
        _startBatch.clear();
    }
}

template <class F>
void Scene::RunPass(std::vector<Slot>& list, const char* step, F&& call) {
    // Index loop over the size at entry: components created during the pass wait for their start-up.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read afresh from the list each time: a hook may have grown the list, moving its storage,
        // or emptied this slot. The list never shrinks during a pass, because only CompactSlots
        // removes slots.
        Component* c = list[i].c;
        if (c && c->_activeAndEnabled && c->_started) {
            StepGuard g(step, c);
            call(c);
        }
    }
}

void Scene::RunFixedUpdate() {
    RunPass(_fixedUpdating, "fixed step", [](Component* c) { c->OnFixedUpdate(); });
}
void Scene::RunUpdate() {
    RunPass(_updating, "per-frame step", [](Component* c) { c->OnUpdate(); });
}
void Scene::RunLateUpdate() {
    // A group finishes for all its components before the next begins, so a later group sees the
    // results of the earlier ones.
    for (auto& group : _late) RunPass(group, "late step", [](Component* c) { c->OnLateUpdate(); });
}
// Does not test _started, so an active component still waiting for its start-up hears this too.
void Scene::RunAppPause(bool paused) {
    const std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _components[i].c;
        if (c && c->_activeAndEnabled) {
            StepGuard g("app pause", c);
            c->OnAppPause(paused);
        }
    }
}

// Returns the first match in list order, inactive entities included; those already marked for
// destruction are passed over.
Entity* Scene::FindEntity(std::string_view name) const {
    for (auto& e : _entities)
        if (!e->_destroyRequested && e->Name() == name) return e.get();
    return nullptr;
}

// Copies one entity, then recurses into its children, recording each source and copy pair in the
// map. No hooks are called from here: references still point into the source tree until
// DoInstantiate remaps them. Because a parent is handled before its children, `made` also lists
// parent components first, and creation hooks follow that order.
Entity& Scene::CloneTree(const Entity& src, Transform* parent, CloneMap& map, std::vector<Component*>& made) {
    Entity& e = CreateEntity(src.Name(), nullptr);
    e._activeSelf = src._activeSelf;
    e._activeInHierarchy = false;  // settled after the whole tree is made
    e._layer = src._layer;
    e._templateId = src._templateId;
    const Transform& st = src.GetTransform();
    Transform& t = e.GetTransform();
    t._localPosition = st._localPosition;
    t._localRotation = st._localRotation;
    t._localScale = st._localScale;
    if (parent) {
        // Linked by hand, so the local pose copied above is kept exactly as it was in the source.
        t._parent = parent;
        parent->_children.push_back(&t);
    }
    map.Add(&src, &e);
    map.Add(&st, &t);
    for (auto& c : src._components) {
        if (c->_destroyed) continue;
        std::unique_ptr<Component> copy = c->CloneNew();
        // The raw pointer is recorded before Attach takes over ownership of the copy.
        map.Add(c.get(), copy.get());
        made.push_back(copy.get());
        e.Attach(std::move(copy), false);
    }
    for (Transform* child : st._children) CloneTree(child->GetEntity(), &t, map, made);
    return e;
}


Entity& Scene::Instantiate(const Entity& source, Transform* parent) {
    return DoInstantiate(source, parent, nullptr, nullptr);
}

Entity& Scene::Instantiate(const Entity& source, const glm::vec3& position, const glm::quat& rotation,
                           Transform* parent) {
    return DoInstantiate(source, parent, &position, &rotation);
}

// Position and rotation are given together or not at all, since only position is tested before
// both are dereferenced. The map must be complete before Sort.
Entity& Scene::DoInstantiate(const Entity& source, Transform* parent, const glm::vec3* position,
                             const glm::quat* rotation) {
    CloneMap map;
    std::vector<Component*> made;
    Entity& root = CloneTree(source, parent, map, made);
    // Placed before its components wake, so creation hooks see the final pose.
    if (position) root.GetTransform().SetPositionAndRotation(*position, *rotation);
    map.Sort();
    // Remapping finishes for the whole tree before the first creation hook runs, so a hook that
    // follows a reference to a sibling or child reaches the copy and not the source.
    for (Component* c : made) {
        if (g_fieldRemapper) g_fieldRemapper(*c, map);
        c->RemapReferences(map);
    }
    if (_running)
        for (Component* c : made) {
            c->_created = true;
            StepGuard g("creation", c);
            c->OnCreate();
        }
    // Activate the subtree top-down: OnEnable where active.
    struct Walk {
        static void Settle(Entity& e, bool parentActive) {
            // One inactive entity turns off everything below it: with an active parent and
            // _activeSelf false the result is false, and the children get that as parentActive
            // whatever their own flag says.
            e._activeInHierarchy = parentActive && e._activeSelf;
            e.UpdateComponentStates();
            for (Transform* ch : e.GetTransform()._children) Settle(ch->GetEntity(), e._activeInHierarchy);
        }
    };
    Transform* p = root.GetTransform().Parent();
    Walk::Settle(root, p ? p->GetEntity().ActiveInHierarchy() : true);
    return root;
}

// Empties the component's slots without erasing them, so indices held by a running pass stay
// valid. An emptied slot keeps its order number, so the lists remain searchable until compaction.
void Scene::Unlist(Component& c) {
    auto clear = [&c](std::vector<Slot>& v) {
        auto it = std::lower_bound(v.begin(), v.end(), c._creationOrder,
                                   [](const Slot& s, std::uint64_t o) { return s.order < o; });
        // The order must match exactly, as the component may not be in this list. In a list with
        // orders 3, 7 and 9, a search for 5 lands on 7, which must be left alone.
        if (it != v.end() && it->order == c._creationOrder) it->c = nullptr;
    };
    for (std::vector<Slot>* v : SlotLists()) clear(*v);
    for (auto& p : _pendingStart)
        if (p == &c) p = nullptr;
    for (auto& p : _startBatch)
        if (p == &c) p = nullptr;
    _needsCompact = true;
}

// Works in two loops so that all components of an entity are disabled before the first is
// destroyed. Memory is not freed here; the caller does that once the hooks of the whole subtree
// have run.
void Scene::TearDown(Entity& e) {
    // Disable, then destroy, every component of the subtree; children after their parent.
    for (auto& cp : e._components) {
        Component& c = *cp;
        if (c._destroyed) continue;
        if (c._activeAndEnabled) {
            c._activeAndEnabled = false;
            Routines::StopAll(c);
            StepGuard g("disable", &c);
            c.OnDisable();
        }
    }
    for (auto& cp : e._components) {
        Component& c = *cp;
        if (c._destroyed) continue;
        c._destroyed = true;
        // Components that never had their creation hook, such as those in a scene that does not
        // run, get no destruction hook either.
        if (c._created) {
            StepGuard g("destruction", &c);
            c.OnDestroy();
        }
        Routines::StopAll(c);
        Unlist(c);
    }
    e._activeInHierarchy = false;
    for (Transform* ch : e.GetTransform()._children) TearDown(ch->GetEntity());
}

void Scene::CollectSubtree(Entity& root, std::vector<Entity*>& out) {
    out.push_back(&root);
    for (Transform* ch : root.GetTransform()._children) CollectSubtree(ch->GetEntity(), out);
}

void Scene::DestroyEntityNow(Entity& e) {
    e._destroyRequested = true;
    TearDown(e);
    // Detach from the parent, then free the subtree.
    Transform& t = e.GetTransform();
    if (t._parent) {
        auto& s = t._parent->_children;
        // Relies on parent and child links always matching: erase needs the entry to be present.
        s.erase(std::find(s.begin(), s.end(), &t));
        t._parent = nullptr;
    }
    std::vector<Entity*> doomed;
    CollectSubtree(e, doomed);
    // Child lists hold raw pointers, so they are cleared before the erase below frees the entities
    // one after another.
    for (Entity* d : doomed) d->GetTransform()._children.clear();
    auto isDoomed = [&doomed](const std::unique_ptr<Entity>& p) {
        return std::find(doomed.begin(), doomed.end(), p.get()) != doomed.end();
    };
    _entities.erase(std::remove_if(_entities.begin(), _entities.end(), isDoomed), _entities.end());
}

// Ignores an entity that belongs to another scene. Emptied slots stay until the next
// FlushDestroyed, so a pass in progress keeps its indices.
void Scene::DestroyImmediate(Entity& e) {
    if (e._scene != this) return;
    DestroyEntityNow(e);
}

// The start queues are left out because they hold plain component pointers, not slots. Late group
// 1, for example, sits at index 4.
std::array<std::vector<Scene::Slot>*, 3 + kLateGroupCount> Scene::SlotLists() {
    std::array<std::vector<Slot>*, 3 + kLateGroupCount> lists{&_components, &_updating, &_fixedUpdating};
    for (int g = 0; g < kLateGroupCount; ++g) lists[static_cast<std::size_t>(3 + g)] = &_late[g];
    return lists;
}

// Shifts the remaining slots down, so it must not run while a pass is walking a list. Their
// relative order is kept, as Unlist requires.
void Scene::CompactSlots() {
    if (!_needsCompact) return;
    auto compact = [](std::vector<Slot>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [](const Slot& s) { return s.c == nullptr; }), v.end());
    };
    for (std::vector<Slot>* v : SlotLists()) compact(*v);
    _pendingStart.erase(std::remove(_pendingStart.begin(), _pendingStart.end(), nullptr), _pendingStart.end());
    _needsCompact = false;
}

int Scene::FlushDestroyed() {
    int destroyed = 0;
    // Disable and destruction hooks may mark more objects, so this repeats until both queues stay
    // empty. Each round swaps a queue into a local vector, which lets hooks add to the member
    // during the iteration.
    while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
        // Components first: a destroyed component leaves its entity.
        std::vector<Component*> comps;
        comps.swap(_componentDestroyQueue);
        for (Component* c : comps) {
            if (c->_destroyed) continue;
            Entity& e = c->GetEntity();
            if (c->_activeAndEnabled) {
                c->_activeAndEnabled = false;
                Routines::StopAll(*c);
                StepGuard g("disable", c);
                c->OnDisable();
            }
            c->_destroyed = true;
            if (c->_created) {
                StepGuard g("destruction", c);
                c->OnDestroy();
            }
            // Must come before the erase below, which frees the component whose creation order
            // Unlist reads.
            Unlist(*c);
            auto& v = e._components;
            v.erase(std::remove_if(v.begin(), v.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                    v.end());
        }
        // Entities: only the top-most of the queued ones; their subtrees go with them.
        std::vector<Entity*> queued;
        queued.swap(_destroyQueue);
        std::vector<Entity*> roots;
        for (Entity* e : queued) {
            // With A, its grandchild C and an unrelated B queued, only A and B become roots. All
            // roots are found before any is destroyed, because the walk reads parents that would
            // otherwise be freed.
            bool ancestorQueued = false;
            for (Transform* p = e->GetTransform().Parent(); p && !ancestorQueued; p = p->Parent())
                ancestorQueued = std::find(queued.begin(), queued.end(), &p->GetEntity()) != queued.end();
            if (!ancestorQueued && std::find(roots.begin(), roots.end(), e) == roots.end()) roots.push_back(e);
        }
        for (Entity* e : roots) {
            DestroyEntityNow(*e);
            // Goes up by one for each top-most entity; descendants freed with it are not added.
            ++destroyed;
        }
    }
    CompactSlots();
    return destroyed;
}

// The root decides for its whole tree, so the survive flag on a child alone has no effect.
// Ownership moves first, then slots and queued start-ups, and hooks run last, when the components
// are already listed in the new scene.
void Scene::MoveSurvivorsTo(Scene& to) {
    std::vector<std::unique_ptr<Entity>> keep;
    std::vector<Entity*> moved;
    for (auto& e : _entities) {
        Transform& root = e->GetTransform().Root();
        if (root.GetEntity()._survive && !root.GetEntity()._destroyRequested) moved.push_back(e.get());
    }
    if (moved.empty()) return;
    for (auto& e : _entities) {
        if (std::find(moved.begin(), moved.end(), e.get()) != moved.end()) {
            e->_scene = &to;
            to._entities.push_back(std::move(e));
        }
    }
    _entities.erase(std::remove(_entities.begin(), _entities.end(), nullptr), _entities.end());
    // Move the component slots in creation order; the new scene has none older.
    auto moveSlots = [&moved](std::vector<Slot>& from, std::vector<Slot>& dst) {
        for (Slot& s : from) {
            if (s.c && std::find(moved.begin(), moved.end(), &s.c->GetEntity()) != moved.end()) {
                dst.push_back(s);
                s.c = nullptr;
            }
        }
    };
    const auto from = SlotLists();
    const auto dst = to.SlotLists();
    for (std::size_t i = 0; i < from.size(); ++i) moveSlots(*from[i], *dst[i]);
    // These keep their _startQueued flag, so the entry itself has to move or the start-up would be
    // lost.
    for (auto& c : _pendingStart)
        if (c && std::find(moved.begin(), moved.end(), &c->GetEntity()) != moved.end()) {
            to._pendingStart.push_back(c);
            c = nullptr;
        }
    _needsCompact = true;
    CompactSlots();
    for (Entity* e : moved)
        for (auto& c : e->_components)
            if (c->_activeAndEnabled && !c->_destroyed) {
                StepGuard g("scene change", c.get());
                // Receives the old scene, which must therefore still exist at this point.
                c->OnSceneChanged(*this);
            }
}

void Scene::DestroyAll() {
    // Every component hears OnDisable and OnDestroy while every object of the scene still exists,
    // so a destruction hook may still unregister from a component on another entity. Hooks may
    // make new entities; they are torn down too. Memory is freed only afterwards.
    for (;;) {
        // The search starts over after each tree, since hooks may add entities and reallocate the
        // list.
        Entity* next = nullptr;
        for (auto& e : _entities)
            if (!e->_destroyRequested) {
                next = &e->GetTransform().Root().GetEntity();
                break;
            }
        if (!next) break;
        std::vector<Entity*> subtree;
        CollectSubtree(*next, subtree);
        // Marked before the hooks run, so the search does not choose this tree again and the loop
        // can end.
        for (Entity* x : subtree) x->_destroyRequested = true;
        TearDown(*next);
    }
    // Cut all links first, so no entity points to one already freed while the list is cleared.
    for (auto& e : _entities) {
        e->GetTransform()._children.clear();
        e->GetTransform()._parent = nullptr;
    }
    _entities.clear();
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _needsCompact = true;
    CompactSlots();
}

}  // namespace vesk
