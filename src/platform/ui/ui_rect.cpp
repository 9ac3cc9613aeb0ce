/*
 * Computes where a widget lies and converts between its local space and the screen. Layout takes
 * the parent's frame and returns the widget's own for its children, so parents go first; SetRoot
 * stores a given frame as it is. The stored corners leave out the entity's scale and rotation,
 * which enter only through _toScreen, while _parentToScreen stays free of them. The conversions
 * read the results of the last layout.
 */
#include "platform/ui/ui_rect.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_selectable.h"

namespace vesk {
namespace {

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    // glm matrices are column-major, so the third column holds the translation.
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

}  // namespace

void UiRect::OnCreate() {
    _laidOutPass = 0;
    // Interface entities live on the "UI" layer; one left on the default layer is moved there.
    Entity& e = GetEntity();
    if (e.Layer() == 0) {
        const int ui = Layers::Current().NameToLayer("UI");
        if (ui >= 0) e.SetLayer(ui);
    }
    // A graphic or group created before the rectangle found nothing to link to in its own
    // OnCreate, so it is picked up here.
    if (auto* g = e.GetComponent<UiGraphic>()) _graphic = g;
    if (auto* s = e.GetComponent<UiSelectable>()) _selectable = s;
    if (auto* g = e.GetComponent<UiGroup>()) _group = g;
}

void UiRect::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    AnchoredPosition = {0, 0};
    SizeDelta = {0, 0};
}

void UiRect::Place(glm::vec2 anchor, glm::vec2 anchoredPosition, glm::vec2 size, glm::vec2 pivot) {
    // With equal anchors the parent's size drops out of the layout, so SizeDelta is the size
    // itself.
    AnchorMin = AnchorMax = anchor;
    AnchoredPosition = anchoredPosition;
    SizeDelta = size;
    Pivot = pivot;
}

UiRect::Frame UiRect::Layout(const Frame& parent, UiCanvas* canvas, float canvasScale) {
    const glm::vec2 psize = parent.max - parent.min;
    const glm::vec2 a0 = parent.min + psize * AnchorMin;
    const glm::vec2 a1 = parent.min + psize * AnchorMax;
    // In a parent 1000 wide, anchors 0 and 1 with SizeDelta -40 give a width of 960; pivot 0.5
    // then lies at 500 and the rectangle spans 20 to 980.
    const glm::vec2 size = (a1 - a0) + SizeDelta;
    const glm::vec2 pivotPos = a0 + (a1 - a0) * Pivot + AnchoredPosition;
    _min = pivotPos - size * Pivot;
    _max = _min + size;
    _parentToScreen = parent.toScreen;

    // The entity's own scale and z rotation act around the pivot.
    const Transform& t = GetEntity().GetTransform();
    const glm::vec3 s = t.LocalScale();
    const glm::vec3 xAxis = t.LocalRotation() * glm::vec3(1, 0, 0);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    glm::mat3 own(1.0f);
    if (s.x != 1.0f || s.y != 1.0f || angle != 0.0f) {
        const float c = std::cos(angle), sn = std::sin(angle);
        glm::mat3 rs(1.0f);
        rs[0] = glm::vec3(c * s.x, sn * s.x, 0);
        rs[1] = glm::vec3(-sn * s.y, c * s.y, 0);
        // Read from the right: move the pivot to the origin, scale and rotate, move back. The
        // pivot itself therefore stays put.
        own = Translation(pivotPos) * rs * Translation(-pivotPos);
    }
    _toScreen = parent.toScreen * own;
    _canvas = canvas;
    _canvasScale = canvasScale;
    _laidOutPass = s_pass;
    return Frame{_min, _max, _toScreen};
}

void UiRect::SetRoot(const Frame& root, UiCanvas* canvas, float canvasScale) {
    _min = root.min;
    _max = root.max;
    _toScreen = _parentToScreen = root.toScreen;
    _canvas = canvas;
    _canvasScale = canvasScale;
    _laidOutPass = s_pass;
}

std::array<glm::vec2, 4> UiRect::ScreenCorners() const {
    // Bottom-left, top-left, top-right, bottom-right, the order AddQuad takes.
    return {Apply(_toScreen, _min), Apply(_toScreen, {_min.x, _max.y}), Apply(_toScreen, _max),
            Apply(_toScreen, {_max.x, _min.y})};
}

glm::vec2 UiRect::LocalToScreenPoint(glm::vec2 local) const {
    return Apply(_toScreen, local);
}

glm::vec2 UiRect::ScreenToLocalPoint(glm::vec2 screen) const {
    return Apply(glm::inverse(_toScreen), screen);
}

bool UiRect::ContainsScreenPoint(glm::vec2 screen) const {
    if (std::fabs(glm::determinant(_toScreen)) < 1e-12f) return false;  // scaled to nothing
    // In local space a rotated rectangle is axis-aligned again, so plain bounds suffice.
    const glm::vec2 p = ScreenToLocalPoint(screen);
    return p.x >= _min.x && p.x <= _max.x && p.y >= _min.y && p.y <= _max.y;
}

glm::vec2 UiRect::ScreenPosition() const {
    // The widget's own scale and rotation don't move its pivot, so the parent's matrix is enough.
    return Apply(_parentToScreen, _min + (_max - _min) * Pivot);
}

void UiRect::SetScreenPosition(glm::vec2 screen) {
    // A parent scaled to nothing has no inverse, so the position stays as it was.
    if (std::fabs(glm::determinant(_parentToScreen)) < 1e-12f) return;
    const glm::vec2 local = Apply(glm::inverse(_parentToScreen), screen);
    const glm::vec2 pivotPos = _min + (_max - _min) * Pivot;
    // Layout adds AnchoredPosition straight to the pivot, so the offset in parent units carries
    // over unchanged.
    AnchoredPosition += local - pivotPos;
    // Keep the results of the last pass consistent until the next one.
    const glm::vec2 d = local - pivotPos;
    _min += d;
    _max += d;
    // Since _toScreen is the parent's matrix times the widget's own, this recovers the latter.
    const glm::mat3 own = glm::inverse(_parentToScreen) * _toScreen;
    // Wrapping the own matrix in the shift makes it act around the moved pivot. Children keep
    // their old frames until they are laid out again.
    _toScreen = _parentToScreen * Translation(d) * own * Translation(-d);
}

}  // namespace vesk
