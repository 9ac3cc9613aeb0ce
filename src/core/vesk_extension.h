#pragma once
// The in-house extension functions: colour channels, delayed activation, remapping, pointer over
// the interface, quadratic Bézier points.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/extensions.h"
#include "platform/base/inplace_function.h"
#include "platform/scene/routines.h"

namespace vesk {

class Entity;

class VeskExtension {
public:
    static glm::vec4 ChangeR(glm::vec4 color, float r) { return {r, color.g, color.b, color.a}; }
    static glm::vec4 ChangeG(glm::vec4 color, float g) { return {color.r, g, color.b, color.a}; }
    static glm::vec4 ChangeB(glm::vec4 color, float b) { return {color.r, color.g, b, color.a}; }
    static glm::vec4 ChangeA(glm::vec4 color, float a) { return {color.r, color.g, color.b, a}; }

    /// After `delay` seconds of unscaled real time, sets the entity active or inactive and then
    /// calls `complete` (when given). Runs on the VeskGizmoHelper singleton, so it outlives the
    /// screen that asked; nothing happens if the entity is gone by then.
    static RoutineHandle SetActive(Entity& entity, bool isActive, float delay, Action complete = nullptr);

    /// from2 + (value - from1) / (to1 - from1) * (to2 - from2), not clamped.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
    }

    /// True when the pointer is over an interface element on the "UI" layer. The interface module
    /// installs the test; until then it is false.
    static bool IsPointerOverUIElement() { return s_pointerOverUI ? s_pointerOverUI() : false; }
    using PointerOverUIFunction = bool (*)();
    static void SetPointerOverUIHook(PointerOverUIFunction hook) { s_pointerOverUI = hook; }

    /// The quadratic Bézier point Lerp(Lerp(p0, m0, t), Lerp(m0, p1, t), t).
    static glm::vec3 GetPointOnBezier(const glm::vec3& p0, const glm::vec3& m0, const glm::vec3& p1,
                                      float normalizedTime);
    static glm::vec2 GetPointOnBezier(const glm::vec2& p0, const glm::vec2& m0, const glm::vec2& p1,
                                      float normalizedTime);

    template <class C>
    static auto RandomElement(const C& collection) {
        return Extensions::RandomElement(collection);
    }

private:
    static inline PointerOverUIFunction s_pointerOverUI = nullptr;
};

}  // namespace vesk
