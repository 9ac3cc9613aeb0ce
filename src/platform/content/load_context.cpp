/*
 * Collects references while templates are read and fills them in later, once their targets can
 * exist. The Defer functions queue a record with the place, the target and the slot;
 * ResolveDeferred works through the queue, asking the store for template ids and FindInTree for
 * entities. PathInTree is the reverse, turning an entity back into a path. Store, layers, queued
 * slots and template roots are kept as raw pointers and have to stay alive and in place until
 * resolving is done.
 */
#include "platform/content/load_context.h"

#include "platform/scene/templates.h"

namespace vesk {

LoadContext::LoadContext(TemplateStore& store, const Layers& layers) : _store(&store), _layers(&layers) {}

void LoadContext::DeferTemplate(const JsonNode& at, std::string name, int* slot) {
    // File and path are copied as text, so the document may be gone by the time of resolving. The
    // slot must not be null, since ResolveDeferred tells the two kinds of record apart by it.
    _pending.push_back(Pending{at.File(), at.Path(), std::move(name), nullptr, slot, nullptr, nullptr, {}});
}

void LoadContext::DeferTreeRef(const JsonNode& at, std::string path, void* slot, TreeAssign assign,
                               std::string targetKind) {
    if (!_root) at.Fail("a reference inside a template is only allowed in a template");
    // Takes the root that is current now, so resolving still works after SetTemplateRoot has moved
    // on.
    _pending.push_back(
        Pending{at.File(), at.Path(), std::move(path), _root, nullptr, slot, assign, std::move(targetKind)});
}

void LoadContext::ResolveDeferred() {
    // Taken out first: a failure leaves nothing half-resolved behind for a second call.
    std::vector<Pending> pending;
    pending.swap(_pending);
    for (const Pending& p : pending) {
        if (p.templateSlot) {
            int id = _store->IdOf(p.target);
            if (id < 0) throw ContentError(p.file, p.path, "unknown template \"" + p.target + "\"");
            *p.templateSlot = id;
            continue;
        }
        std::string problem;
        Entity* target = FindInTree(*p.root, p.target, problem);
        if (!target) throw ContentError(p.file, p.path, problem + " in template \"" + p.root->Name() + "\"");
        if (!p.assign(*target, p.treeSlot))
            throw ContentError(p.file, p.path,
                               "the entity at \"" + p.target + "\" in template \"" + p.root->Name() +
                                   "\" has no " + p.targetKind);
    }
}

std::optional<std::string> LoadContext::NoteTemplate(const std::string& name, const std::string& file) {
    for (auto& [n, f] : _templateFiles)
        if (n == name) return f;
    _templateFiles.emplace_back(name, file);
    return std::nullopt;
}

Entity* FindInTree(Entity& root, std::string_view path, std::string& problem) {
    if (path == ".") return &root;
    if (path.empty()) {
        problem = "empty path (use \".\" for the template root)";
        return nullptr;
    }
    Entity* cur = &root;
    std::string_view rest = path;
    while (true) {
        size_t slash = rest.find('/');
        // For "Body/Arm" the first round looks for "Body", the second for "Arm" and returns it.
        // "Body/" leaves an empty second name and fails.
        std::string_view name = rest.substr(0, slash);
        if (name.empty()) {
            problem = "bad path \"" + std::string(path) + "\" (empty name between '/')";
            return nullptr;
        }
        Entity* next = nullptr;
        int matches = 0;
        Transform& t = cur->GetTransform();
        // Goes through all children instead of stopping at the first match, since a repeated name
        // must be reported with its count.
        for (int i = 0; i < t.ChildCount(); ++i) {
            Entity& child = t.GetChild(i)->GetEntity();
            if (child.Name() == name) {
                if (!next) next = &child;
                ++matches;
            }
        }
        if (matches == 0) {
            problem = "no entity at \"" + std::string(path) + "\"";
            return nullptr;
        }
        if (matches > 1) {
            problem = "path \"" + std::string(path) + "\" is ambiguous: " + std::to_string(matches) +
                      " children are named \"" + std::string(name) + "\"";
            return nullptr;
        }
        cur = next;
        if (slash == std::string_view::npos) return cur;
        rest.remove_prefix(slash + 1);
    }
}

std::optional<std::string> PathInTree(const Entity& root, const Entity& target) {
    if (&root == &target) return std::string(".");
    std::string path;
    // Climbs from the target, putting names in front: "Arm", then "Body/Arm". The root's own name
    // is left out; a climb that ends without meeting root gives nothing.
    for (const Transform* t = &target.GetTransform(); t; t = t->Parent()) {
        const Entity& e = t->GetEntity();
        if (&e == &root) return path;
        path = path.empty() ? e.Name() : e.Name() + "/" + path;
    }
    return std::nullopt;
}

}  // namespace vesk
