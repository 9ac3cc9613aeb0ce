#pragma once
// The singleton component that collects gizmo drawing actions and draws them in a render step of
// the engine (installed while debug drawing is on), runs delayed activations in real time, and
// hosts the routines of VeskRoutineSequence.
#include <vector>

#include <glm/vec4.hpp>

#include "core/singleton.h"
#include "platform/base/inplace_function.h"
#include "platform/scene/routines.h"

namespace vesk {

class Entity;

/// A drawing action and its colour; a colour of (0, 0, 0, 0) keeps the current pen colour.
struct GizmosData {
    Action action;
    glm::vec4 color{0.0f};
};

class VeskGizmoHelper : public Singleton<VeskGizmoHelper> {
    VESK_COMPONENT(VeskGizmoHelper)
public:
    /// Render order of the gizmo pass: before the cameras, which draw the debug lines it makes.
    static constexpr int GizmoPassOrder = -1000;
    static constexpr int InitialGizmoCapacity = 256;

    VeskGizmoHelper() = default;
    /// A copy starts with no gizmos and installs its own pass.
    VeskGizmoHelper(const VeskGizmoHelper& o) : Singleton<VeskGizmoHelper>(o) {}

    void OnCreate() override;

    void GizmosAdd(GizmosData data);
    /// Invokes every queued action in order, setting the pen colour from each non-zero colour;
    /// then empties the list when VeskDebug::gizmosClear. Actions queued during the pass wait for
    /// the next one.
    void DrawGizmoPass();
    int GizmoCount() const { return static_cast<int>(_gizmosList.size()); }

    /// After `delay` seconds of real time, sets the entity active or inactive and then calls
    /// `complete` (when given); nothing happens if the entity no longer exists by then.
    RoutineHandle SetActive(Entity& entity, bool isActive, float delay, Action complete = nullptr);

private:
    void EnsurePassInstalled();

    std::vector<GizmosData> _gizmosList;
    bool _passInstalled = false;
};

}  // namespace vesk
