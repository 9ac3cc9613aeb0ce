/*
 * Flattens the canvases' entity trees into a list of rectangles in drawing order, then reads it
 * forwards to draw and backwards to find what lies under a point. Raycasts and draw lists begin
 * with a new layout pass, so they see the current anchors and active states. ProcessInput drives
 * Press, Move and Release, which pick a widget by raycast and keep it in the pointer's slot until
 * release. World texts live in a separate list and are drawn only once SetWorldCamera has been
 * called.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "platform/scene/templates.h"
#include "platform/scene/time.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/world_text.h"

namespace vesk {

UiSystem::UiSystem(Scene& scene) : _scene(&scene) {
    _canvases.reserve(8);
    // Room for every hit number a crowd can show, so a kill-all over the screen adds none.
    _worldTexts.reserve(kWorldTextRoom);
    _nodes.reserve(512);
    _hits.reserve(64);
    // Room for a crowd of outlined hit numbers (five copies of each glyph) besides the screens.
    _draw.Reserve(32768, 49152, 128);
    // RaycastAll compares each entity's layer with this mask; a mask of 0 turns that filter off.
    _layerMask = Layers::Current().GetMask({"UI"});
}

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(UiCanvas& c) {
    // Adding a canvas twice has no effect. New ones go to the end, which places them above earlier
    // canvases of equal sort order.
    if (std::find(_canvases.begin(), _canvases.end(), &c) == _canvases.end()) _canvases.push_back(&c);
}

void UiSystem::RemoveCanvas(UiCanvas& c) {
    auto it = std::find(_canvases.begin(), _canvases.end(), &c);
    if (it != _canvases.end()) _canvases.erase(it);
}

bool UiSystem::HoldsWorldText(const WorldText& t) const {
    // The index alone proves nothing: the slot it names must also point back at this very text.
    const int i = t._uiIndex;
    return i >= 0 && static_cast<std::size_t>(i) < _worldTexts.size() &&
           _worldTexts[static_cast<std::size_t>(i)] == &t;
}

// Each text keeps its index in the list, so adding and removing are constant-time (thousands of hit
// numbers come and go in one frame after a kill-all). Removal moves the last text into the gap.
void UiSystem::AddWorldText(WorldText& t) {
    if (HoldsWorldText(t)) return;
    t._uiIndex = static_cast<int>(_worldTexts.size());
    _worldTexts.push_back(&t);
}

void UiSystem::RemoveWorldText(WorldText& t) {
    if (!HoldsWorldText(t)) return;
    const int i = t._uiIndex;
    // Removing B from A, B, C moves C into slot 1 and leaves A, C, so list order is not kept. When
    // the text is itself the last one, it is written over itself, which is why its index is set to
    // -1 at the very end.
    WorldText* last = _worldTexts.back();
    _worldTexts[static_cast<std::size_t>(i)] = last;
    last->_uiIndex = i;
    _worldTexts.pop_back();
    t._uiIndex = -1;
}

void UiSystem::UpdateLayout() {
    // Starting a new pass makes LaidOut() false for all rectangles until this pass reaches them
    // again.
    UiRect::BeginPass();
    _nodes.clear();
    // Stable by sort order (registration order among equals); insertion sort keeps it allocation-free.
    for (std::size_t i = 1; i < _canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && _canvases[j - 1]->SortOrder > _canvases[j]->SortOrder; --j)
            std::swap(_canvases[j - 1], _canvases[j]);
    const glm::vec2 screen = UiScreen::Size();
    for (UiCanvas* c : _canvases) {
        if (!c->IsActiveAndEnabled()) continue;
        const float s = c->ScaleFactor();
        UiRect::Frame root;
        root.min = {0, 0};
        // The root is measured in canvas units: a 1920x1080 screen at scale 1.5 gives 1280x720,
        // and toScreen multiplies by 1.5 to get back to pixels.
        root.max = screen / s;
        root.toScreen = glm::mat3(1.0f);
        root.toScreen[0][0] = s;
        root.toScreen[1][1] = s;
        Entity& e = c->GetEntity();
        float alpha = 1.0f;
        bool interactable = true, blocks = true;
        // The canvas entity may lack a rectangle; its children are then still laid out in the root
        // frame, with full alpha and no group limits.
        if (UiRect* r = e.GetComponent<UiRect>()) {
            r->SetRoot(root, c, s);
            if (UiGroup* g = r->Group(); g && g->IsActiveAndEnabled()) {
                alpha = g->Alpha;
                interactable = g->Interactable;
                blocks = g->BlocksRaycasts;
            }
            r->SetGroupState(alpha, interactable, blocks);
            _nodes.push_back(r);
            if (UiSelectable* sel = r->Selectable()) {
                sel->OnLayout();
                sel->ApplyLook();
            }
        }
        for (int i = 0; i < e.GetTransform().ChildCount(); ++i)
            Walk(e.GetTransform().GetChild(i)->GetEntity(), root, c, s, alpha, interactable, blocks);
    }
}

void UiSystem::Walk(Entity& e, const UiRect::Frame& parent, UiCanvas* canvas, float scale, float alpha,
                    bool interactable, bool blocks) {
    // An inactive entity drops its whole subtree, so nothing below it is drawn or hit.
    if (!e.ActiveInHierarchy()) return;
    // An entity without a rectangle passes its parent's frame on unchanged, so plain grouping
    // entities do not disturb the layout.
    UiRect::Frame frame = parent;
    if (UiRect* r = e.GetComponent<UiRect>()) {
        if (UiGroup* g = r->Group(); g && g->IsActiveAndEnabled()) {
            // Alpha multiplies down the tree (0.5 inside 0.5 gives 0.25), while one group that
            // refuses interaction or raycasts settles it for everything beneath.
            alpha *= g->Alpha;
            interactable = interactable && g->Interactable;
            blocks = blocks && g->BlocksRaycasts;
        }
        // Must come before ApplyLook below, which reads the group state to choose the disabled
        // tint.
        r->SetGroupState(alpha, interactable, blocks);
        if (UiSelectable* sel = r->Selectable()) sel->OnLayout();  // may move its children
        frame = r->Layout(parent, canvas, scale);
        if (UiSelectable* sel = r->Selectable()) sel->ApplyLook();
        // Parents are added before their children, so children draw on top and are met first by
        // the reverse walk in RaycastAll.
        _nodes.push_back(r);
    }
    for (int i = 0; i < e.GetTransform().ChildCount(); ++i)
        Walk(e.GetTransform().GetChild(i)->GetEntity(), frame, canvas, scale, alpha, interactable, blocks);
}

const std::vector<UiRaycastHit>& UiSystem::RaycastAll(glm::vec2 p) {
    UpdateLayout();
    _hits.clear();
    // Backwards through the drawing order, so the topmost graphic comes first.
    for (auto it = _nodes.rbegin(); it != _nodes.rend(); ++it) {
        UiRect* r = *it;
        UiGraphic* g = r->Graphic();
        if (!g || !g->RaycastTarget || !g->IsActiveAndEnabled() || !r->GroupBlocksRaycasts()) continue;
        if (_layerMask != 0 && ((_layerMask >> r->GetEntity().Layer()) & 1u) == 0) continue;
        if (g->HitTest(*r, p)) _hits.push_back(UiRaycastHit{g, r});
    }
    return _hits;
}

bool UiSystem::IsOverUi(glm::vec2 p) {
    return !RaycastAll(p).empty();
}

bool UiSystem::IsPointerOverUi() {
    const Input& in = Input::Current();
    for (int i = 0; i < in.TouchCount(); ++i)
        if (IsOverUi(in.GetTouch(i).position)) return true;
    return IsOverUi(in.PointerPosition());
}

bool UiSystem::IsTouchOverUi(int touchId) {
    const Input& in = Input::Current();
    for (int i = 0; i < in.TouchCount(); ++i)
        if (in.GetTouch(i).id == touchId) return IsOverUi(in.GetTouch(i).position);
    return false;
}

UiSelectable* UiSystem::SelectableAt(glm::vec2 p) {
    const auto& hits = RaycastAll(p);
    if (hits.empty()) return nullptr;
    // Only the topmost graphic counts: a label on a button finds the button by climbing, but a
    // plain panel in front hides a button behind it. Disabled selectables are passed over. The
    // climb ends at the first canvas, after that entity's own selectable has been tried.
    for (Transform* t = &hits.front().Rect->GetEntity().GetTransform(); t; t = t->Parent()) {
        UiRect* r = t->GetEntity().GetComponent<UiRect>();
        if (r && r->Selectable() && r->Selectable()->Enabled()) return r->Selectable();
        if (t->GetEntity().GetComponent<UiCanvas>()) break;
    }
    return nullptr;
}

// A slot is in use while its down flag is set. A newly created one is still free until Press sets
// the flag, so callers must press it at once.
UiSystem::Pointer* UiSystem::FindPointer(int id, bool create) {
    for (Pointer& p : _pointers)
        if (p.down && p.id == id) return &p;
    if (!create) return nullptr;
    for (Pointer& p : _pointers)
        if (!p.down) {
            p = Pointer{};
            p.id = id;
            return &p;
        }
    return nullptr;  // more simultaneous pointers than slots: the extra ones are ignored
}

void UiSystem::Press(Pointer& p, glm::vec2 pos) {
    // The slot is taken even when no widget accepts the press, so later moves and the release
    // still find this pointer.
    p.down = true;
    p.dragging = false;
    p.pressPosition = p.position = pos;
    p.pressed.Reset();
    UiSelectable* s = SelectableAt(pos);
    if (s && s->IsInteractable()) {
        p.pressed = s;
        s->HandlePointerDown(UiPointerEvent{p.id, pos, pos, {0, 0}});
    }
}

void UiSystem::Move(Pointer& p, glm::vec2 pos) {
    const glm::vec2 delta = pos - p.position;
    if (delta == glm::vec2(0.0f)) return;
    p.position = pos;
    UiSelectable* s = p.pressed.Get();
    if (!s) return;
    const UiPointerEvent e{p.id, pos, p.pressPosition, delta};
    // The distance is taken from where the press began, not per move: at a threshold of 10, two
    // moves of 6 pixels in one direction start the drag on the second. That move sends both the
    // begin and the first drag event.
    if (!p.dragging && glm::length(pos - p.pressPosition) >= DragThreshold) {
        p.dragging = true;
        s->HandleBeginDrag(e);
    }
    if (p.dragging) s->HandleDrag(e);
    // The widget keeps the pointer after it leaves; only its pressed look depends on being on top
    // at this point.
    s->SetPointerInside(SelectableAt(pos) == s);
}

void UiSystem::Release(Pointer& p, glm::vec2 pos) {
    // Applies the last movement first, so it can still begin or continue a drag before the drag
    // ends.
    Move(p, pos);
    // The slot is freed before the handlers run; the widget is held in a local from here on.
    p.down = false;
    UiSelectable* s = p.pressed.Get();
    p.pressed.Reset();
    if (!s) return;
    const UiPointerEvent e{p.id, pos, p.pressPosition, {0, 0}};
    // Tested before the handlers run, since they may change the interface under the pointer.
    const bool over = SelectableAt(pos) == s;
    if (p.dragging) s->HandleEndDrag(e);
    s->HandlePointerUp(e, over, p.dragging);
}

void UiSystem::ProcessInput(const Input& in) {
    // A second run in one frame would handle the same presses and releases again.
    if (_inputFrame == Time::FrameCount()) return;
    _inputFrame = Time::FrameCount();
    // Touches first. While there are touches the mouse is ignored: platforms mirror touches as
    // mouse events, and a tap must not press a button twice.
    for (int i = 0; i < in.TouchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        Pointer* p = FindPointer(t.id, false);
        if (!p && t.phase == TouchPhase::Ended) {
            // A tap that began and ended within one frame: a press and release where it ended.
            if ((p = FindPointer(t.id, true))) {
                Press(*p, t.position);
                Release(*p, t.position);
            }
            continue;
        }
        if (!p && t.phase == TouchPhase::Began) p = FindPointer(t.id, true);
        if (!p) continue;
        if (t.phase == TouchPhase::Began) Press(*p, t.position);
        if (t.phase == TouchPhase::Moved) Move(*p, t.position);
        if (t.phase == TouchPhase::Ended) Release(*p, t.position);
    }
    if (in.TouchCount() > 0) return;
    const glm::vec2 pos = in.PointerPosition();
    Pointer* mouse = FindPointer(-1, false);
    // The release goes before the press, so a frame holding the end of one click and the start of
    // the next handles both in order.
    if (mouse && in.GetPointerUp(0)) {
        Release(*mouse, pos);
        mouse = nullptr;
    }
    if (in.GetPointerDown(0)) {
        if (Pointer* p = FindPointer(-1, true)) {
            Press(*p, pos);
            if (!in.GetPointer(0)) Release(*p, pos);  // pressed and released within the frame
        }
    } else if (mouse) {
        Move(*mouse, pos);
    }
}

void UiSystem::AdvanceTweens() {
    // Without this guard, two calls in one frame would advance the tweens by twice the frame's
    // time.
    if (_tweenFrame == Time::FrameCount()) return;
    _tweenFrame = Time::FrameCount();
    Tweens::Update(Time::UnscaledDeltaTime());
}

void UiSystem::SetWorldCamera(const glm::mat4& view, const glm::mat4& projection) {
    _worldViewProjection = projection * view;
    // The camera's up axis in world space: the second row of the view rotation.
    _worldUp = glm::normalize(glm::vec3(view[0][1], view[1][1], view[2][1]));
    _hasWorldCamera = true;
}

// Clip coordinates divided by w run from -1 to 1 across the screen and are remapped to 0..1, then
// to pixels: x 0.5 on a 1920 wide screen becomes 0.75, or 1440. The scale is the distance to a
// second point one unit up. If only that point fails, `screen` has already been written, so use
// the outputs only on true.
bool UiSystem::ProjectWorldPoint(const glm::vec3& world, glm::vec2& screen, float& pixelsPerUnit) const {
    if (!_hasWorldCamera) return false;
    const glm::vec2 size = UiScreen::Size();
    auto project = [&](const glm::vec3& p, glm::vec2& out) {
        const glm::vec4 clip = _worldViewProjection * glm::vec4(p, 1.0f);
        if (clip.w <= 1e-6f) return false;  // behind the camera
        out = (glm::vec2(clip.x, clip.y) / clip.w * 0.5f + 0.5f) * size;
        return true;
    };
    glm::vec2 above;
    if (!project(world, screen) || !project(world + _worldUp, above)) return false;
    pixelsPerUnit = glm::length(above - screen);
    return true;
}

const UiDrawList& UiSystem::BuildDrawList() {
    UpdateLayout();
    _draw.Clear();
    // World texts go in first, so the canvases cover them.
    if (_hasWorldCamera)
        for (WorldText* t : _worldTexts)
            if (t->IsActiveAndEnabled()) t->Populate(_draw, *this);
    for (UiRect* r : _nodes) {
        UiGraphic* g = r->Graphic();
        if (!g || !g->IsActiveAndEnabled() || r->GroupAlpha() <= 0.0f) continue;
        g->Populate(_draw, *r, r->GroupAlpha());
    }
    return _draw;
}

void UiSystem::PrepareGlyphs() {
    // Numbers are what changes on screen during play (counters, timers, hit numbers).
    static constexpr std::u32string_view kNumberChars = U"0123456789+-.,:/%x ";
    BuildDrawList();  // sizes every rectangle and canvas scale, and makes the visible texts' glyphs
    std::vector<UiText*> texts;
    _scene->FindComponents<UiText>(texts, true);
    for (UiText* t : texts) {
        const UiRect* r = t->Rect();
        // The canvas scale comes from the layout pass that BuildDrawList ran above, so that call
        // must stay first.
        if (!r || r->CanvasScale() <= 0.0f) continue;
        const TextLayout& layout = t->Layout();
        // The qualifier is needed because the member function of the same name hides the free one.
        // An empty text passes no layout and prepares the number characters alone.
        vesk::PrepareGlyphs(kNumberChars, t->Text.empty() ? nullptr : &layout,
                            GlyphRasterSize(layout.FontSize * r->CanvasScale(), 1));
    }
    // The scene may hold no world text yet while a template does, so the template store is
    // searched too.
    const bool worldTexts = _scene->FindComponent<WorldText>(true) ||
                            TemplateStore::Current().StoreScene().FindComponent<WorldText>(true);
    if (worldTexts)
        for (int raster = WorldText::kPixelStep; raster <= WorldText::kLargestPreparedRaster;
             raster += WorldText::kPixelStep)
            vesk::PrepareGlyphs(kNumberChars, nullptr, raster);
}

}  // namespace vesk
