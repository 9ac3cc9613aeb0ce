#pragma once
// Pooled scene components (enemies, drops, projectiles, damage zones, floating texts) implement this
// so that the entity factory can reset them each time it hands their entity out.

namespace vesk {

class IPooledEntity {
public:
    virtual ~IPooledEntity() = default;
    /// Called by the typed factory requests while the entity is still inactive, before it is activated.
    virtual void OnInit() = 0;
};

}  // namespace vesk
