#include "run/entity_factory_manager.h"

#include "run/entity_factory.h"

namespace vesk {

// The factory is class-wide and outlives scene reloads; clearing it when the scene starts discards
// everything the previous run left in it.
void EntityFactoryManager::OnCreate() {
    EntityFactory::Instance().Clear();
}
void EntityFactoryManager::OnUpdate() {
    EntityFactory::Instance().Update();
}
void EntityFactoryManager::OnLateUpdate() {
    EntityFactory::Instance().OnFrameEnd();
}
void EntityFactoryManager::OnDestroy() {
    EntityFactory::Instance().Destroy();
}

}  // namespace vesk
