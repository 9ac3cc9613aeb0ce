#pragma once
// The template store: inactive entity trees loaded from content, identified by integer ids given
// in load order (never by address). Cloning goes through Scene::Instantiate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"

namespace vesk {

class TemplateStore {
public:
    TemplateStore();

    /// Makes a new, empty template root; its id is the number of templates before it.
    Entity& Create(std::string name);
    /// A child entity inside a template.
    Entity& CreateChild(Entity& parent, std::string name);

    int Count() const { return static_cast<int>(_roots.size()); }
    /// Throws IndexOutOfRangeError for an unknown id.
    Entity& Get(int id) const;
    Entity* Find(std::string_view name) const;
    /// -1 when missing.
    int IdOf(std::string_view name) const;
    /// The scene that holds the templates; it never runs.
    Scene& StoreScene() { return *_scene; }
    void Clear();

    /// The engine's store (class-wide: survives scene changes).
    static TemplateStore& Current();

private:
    std::unique_ptr<Scene> _scene;
    std::vector<Entity*> _roots;
};

}  // namespace vesk
