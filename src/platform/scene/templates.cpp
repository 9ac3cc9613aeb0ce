/*
 * Keeps template roots in a private scene and uses each root's position in `_roots` as its id.
 * Get() indexes that vector, while Find() and IdOf() scan it in creation order, so the first of
 * two equal names wins. After Clear() ids start again at 0.
 */
#include "platform/scene/templates.h"

#include "platform/base/errors.h"

namespace vesk {

TemplateStore::TemplateStore() : _scene(std::make_unique<Scene>("templates", -1, false)) {}

Entity& TemplateStore::Create(std::string name) {
    Entity& e = _scene->CreateEntity(std::move(name));
    // Read before the push, size() is the index this root is about to take: 0 for the first, 1 for
    // the second.
    e.SetTemplateId(static_cast<int>(_roots.size()));
    _roots.push_back(&e);
    return e;
}

Entity& TemplateStore::CreateChild(Entity& parent, std::string name) {
    Entity& e = _scene->CreateEntity(std::move(name), &parent.GetTransform());
    // Copying the parent's id gives a child at any depth the id of its root.
    e.SetTemplateId(parent.TemplateId());
    return e;
}

Entity& TemplateStore::Get(int id) const {
    if (id < 0 || id >= Count()) throw IndexOutOfRangeError("template id " + std::to_string(id));
    return *_roots[static_cast<size_t>(id)];
}

Entity* TemplateStore::Find(std::string_view name) const {
    for (Entity* e : _roots)
        if (e->Name() == name) return e;
    return nullptr;
}

int TemplateStore::IdOf(std::string_view name) const {
    for (size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i]->Name() == name) return static_cast<int>(i);
    return -1;
}

void TemplateStore::Clear() {
    _roots.clear();
    _scene = std::make_unique<Scene>("templates", -1, false);
}

TemplateStore& TemplateStore::Current() {
    static TemplateStore* s = new TemplateStore();
    return *s;
}

}  // namespace vesk
