#pragma once
// The non-pooling factory: every request clones, every release destroys. Kept for comparison and
// diagnostics; the game uses the pooling EntityFactory.
#include <vector>

#include "run/entity_factory.h"

namespace vesk {

class NullEntityFactory final : public IEntityFactory {
public:
    NullEntityFactory() = default;

    void Clear() override { _releaseOnDisable.clear(); }
    void Destroy() override { _releaseOnDisable.clear(); }
    /// Destroys every remembered entity that has become inactive (last first) and counts the frame.
    void Update() override;
    void OnFrameEnd() override {}
    void Hint(int, int) override {}
    /// All 0 except the frame count.
    EntityFactoryStatistics GetStatistics() const override;

    using IEntityFactory::Instantiate;
    using IEntityFactory::Release;
    Entity& Instantiate(int templateId, const glm::vec3& position, const glm::quat& rotation,
                        bool releaseOnDisable = false, bool doNotEnable = false) override;
    void Release(Entity* entity) override;

private:
    int _frameCount = 0;
    std::vector<Handle<Entity>> _releaseOnDisable;
    Handle<Entity> _holder;
};

}  // namespace vesk
