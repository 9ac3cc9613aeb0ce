/*
 * Serves entity requests without pooling: Instantiate clones a template and Release destroys the
 * entity. Clones asked for with releaseOnDisable are also remembered as handles, and Update
 * destroys those it finds deactivated, so they can end without a Release call. An inactive holder
 * entity, made again when it is gone or belongs to another scene, keeps each clone asleep until it
 * is set up.
 */
#include "run/null_entity_factory.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace vesk {

Entity& NullEntityFactory::Instantiate(int templateId, const glm::vec3& position, const glm::quat& rotation,
                                       bool releaseOnDisable, bool doNotEnable) {
    const Entity& tmpl = TemplateOf(templateId);
    Scene& scene = Engine::Current().ActiveScene();
    Entity* holder = _holder.Get();
    if (!holder || holder->IsDestroyed() || &holder->GetScene() != &scene) {
        // Clones wake up under this inactive holder, so that they become active only when asked.
        holder = &scene.CreateEntity("NullEntityFactory");
        holder->SetActive(false);
        _holder = holder;
    }
    Entity& e = scene.Instantiate(tmpl, position, rotation, &holder->GetTransform());
    // Must come before the detach below: leaving the inactive holder lets the clone become active,
    // so switching it off afterwards would activate it for a moment.
    if (doNotEnable) e.SetActive(false);
    e.GetTransform().SetParent(nullptr, true);
    if (releaseOnDisable) _releaseOnDisable.push_back(Handle<Entity>(&e));
    return e;
}

void NullEntityFactory::Release(Entity* entity) {
    if (entity) entity->Destroy();
}

void NullEntityFactory::Update() {
    // Backwards, so that an erase shifts only entries already visited.
    for (int i = static_cast<int>(_releaseOnDisable.size()) - 1; i >= 0; --i) {
        Entity* e = _releaseOnDisable[static_cast<std::size_t>(i)].Get();
        if (!e || e->IsDestroyed()) {
            _releaseOnDisable.erase(_releaseOnDisable.begin() + i);
        } else if (!e->ActiveSelf()) {
            e->Destroy();
            _releaseOnDisable.erase(_releaseOnDisable.begin() + i);
        }
    }
    _frameCount += 1;
}

EntityFactoryStatistics NullEntityFactory::GetStatistics() const {
    EntityFactoryStatistics s;
    s.FrameCount = _frameCount;
    return s;
}

}  // namespace vesk
