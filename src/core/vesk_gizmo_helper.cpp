/*
 * Queues drawing actions and replays them in an engine render step, and runs delayed activations
 * as routines owned by this component.
 */
#include "core/vesk_gizmo_helper.h"

#include <utility>

#include "core/gizmo_pen.h"
#include "core/vesk_debug.h"
#include "core/vesk_routine.h"
#include "platform/debug/debug_lines.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk {

void VeskGizmoHelper::OnCreate() {
    _gizmosList.reserve(InitialGizmoCapacity);
    EnsurePassInstalled();
}

void VeskGizmoHelper::EnsurePassInstalled() {
    // Tried again on each GizmosAdd, because debug drawing or the engine may become available only
    // after creation; the flag keeps the step from being added twice.
    if (_passInstalled || !DebugLines::Enabled() || !Engine::HasCurrent()) return;
    _passInstalled = true;
    // The step holds a handle, not this, so it does nothing once the helper is gone.
    Engine::Current().AddRenderStep(GizmoPassOrder, [self = Handle<VeskGizmoHelper>(this)] {
        if (VeskGizmoHelper* h = self.Get()) h->DrawGizmoPass();
    });
}

void VeskGizmoHelper::GizmosAdd(GizmosData data) {
    EnsurePassInstalled();
    _gizmosList.push_back(std::move(data));
}

void VeskGizmoHelper::DrawGizmoPass() {
    const std::size_t n = _gizmosList.size();
    // Starts from white so that entries with a zero colour do not inherit the last pass's colour.
    GizmoPen::SetColor(glm::vec4(1.0f));
    for (std::size_t i = 0; i < n; ++i) {
        // Copied: an action that queues gizmos may move the list's storage while it runs.
        GizmosData entry = _gizmosList[i];
        if (entry.color != glm::vec4(0.0f)) GizmoPen::SetColor(entry.color);
        if (entry.action) entry.action();
    }
    // Only the first n entries go: if 3 were queued and one of them added a fourth, that one
    // remains.
    if (VeskDebug::gizmosClear)
        _gizmosList.erase(_gizmosList.begin(), _gizmosList.begin() + static_cast<long>(n));
}

RoutineHandle VeskGizmoHelper::SetActive(Entity& entity, bool isActive, float delay, Action complete) {
    return Routines::Start(*this, VeskRoutine::Wait(delay, [target = Handle<Entity>(&entity), isActive,
                                                            complete = std::move(complete)] {
        Entity* e = target.Get();
        if (!e) return;
        e->SetActive(isActive);
        if (complete) complete();
    }));
}

}  // namespace vesk
