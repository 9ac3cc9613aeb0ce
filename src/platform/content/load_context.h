#pragma once
// What a content loader needs besides the JSON: the template store and layer table that names
// resolve against, the template being read, and the references that can only be resolved once
// every file has been read (templates may name templates defined later).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/json_node.h"

namespace vesk {

class Entity;
class Layers;
class TemplateStore;

class LoadContext {
public:
    LoadContext(TemplateStore& store, const Layers& layers);

    TemplateStore& Store() const { return *_store; }
    const Layers& LayerTable() const { return *_layers; }

    /// The root of the template being read; in-tree references resolve against it. Null outside
    /// templates.
    Entity* TemplateRoot() const { return _root; }
    void SetTemplateRoot(Entity* root) { _root = root; }

    /// `*slot` becomes the id of the template `name` at ResolveDeferred.
    void DeferTemplate(const JsonNode& at, std::string name, int* slot);
    /// Stores the resolved target in `slot`; false when the target lacks what the slot needs.
    using TreeAssign = bool (*)(Entity& target, void* slot);
    /// `slot` is set from the entity at `path` in the current template at ResolveDeferred.
    /// `targetKind` names what `assign` looks for on it (for the error message).
    void DeferTreeRef(const JsonNode& at, std::string path, void* slot, TreeAssign assign,
                      std::string targetKind);
    /// Resolves every deferred reference in the order they were made; throws the first failure.
    void ResolveDeferred();
    int PendingCount() const { return static_cast<int>(_pending.size()); }

    /// Records that `file` defines template `name`; returns the file that defined it before, if any.
    std::optional<std::string> NoteTemplate(const std::string& name, const std::string& file);

private:
    struct Pending {
        std::string file;
        std::string path;
        std::string target;  ///< template name or in-tree path
        Entity* root;        ///< null for template references
        int* templateSlot;
        void* treeSlot;
        TreeAssign assign;
        std::string targetKind;
    };
    TemplateStore* _store;
    const Layers* _layers;
    Entity* _root = nullptr;
    std::vector<Pending> _pending;
    std::vector<std::pair<std::string, std::string>> _templateFiles;
};

/// The entity at a '/'-separated path of child names below `root` ("." is the root itself).
/// Returns null and says why in `problem` when no single entity matches.
Entity* FindInTree(Entity& root, std::string_view path, std::string& problem);
/// The path of `target` below `root`, or nothing when it is not in that tree.
std::optional<std::string> PathInTree(const Entity& root, const Entity& target);

}  // namespace vesk
