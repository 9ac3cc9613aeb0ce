#pragma once
// The entity behind a handle while it still takes part in play: neither freed nor waiting for
// destruction at the end of the frame. Pools use it to skip entities other code destroyed.
#include "platform/scene/entity.h"
#include "platform/scene/object.h"

namespace vesk {

inline Entity* LiveEntity(const Handle<Entity>& h) {
    Entity* e = h.Get();
    return (e && !e->IsDestroyed()) ? e : nullptr;
}

}  // namespace vesk
