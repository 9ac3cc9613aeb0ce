#pragma once
// The interface of one scene: its canvases, the layout pass, the event raycast, pointer handling
// for buttons, sliders and toggles, and the per-frame list of triangles to draw.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rect.h"

namespace vesk {

class Input;
class Entity;
class UiCanvas;
class UiGraphic;
class UiSelectable;
class WorldText;

struct UiRaycastHit {
    UiGraphic* Graphic = nullptr;
    UiRect* Rect = nullptr;
};

class UiSystem : public SceneService {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;
    static UiSystem& Of(Scene& scene) { return scene.GetService<UiSystem>(); }

    /// Lays out every active canvas (cheap; done before every raycast and every draw).
    void UpdateLayout();

    /// The graphics under a screen point (pixels, origin bottom-left), topmost first. Hidden
    /// widgets, graphics that are not raycast targets, subtrees of groups that do not block the
    /// raycast and entities off the "UI" layer are left out. The list lives until the next call.
    const std::vector<UiRaycastHit>& RaycastAll(glm::vec2 screenPoint);
    /// Whether any interface graphic is under the point.
    bool IsOverUi(glm::vec2 screenPoint);
    /// Whether the mouse pointer, or any current touch, is over the interface.
    bool IsPointerOverUi();
    /// Whether the touch with this id is over the interface (false when there is no such touch).
    bool IsTouchOverUi(int touchId);
    /// The widget that takes presses at the hit: the nearest selectable at or above the topmost
    /// graphic, or nullptr. It may be non-interactable; it still keeps the press from what lies below.
    UiSelectable* SelectableAt(glm::vec2 screenPoint);

    /// Presses, drags, releases and clicks of this frame's input (once per frame; further calls in
    /// the same frame do nothing).
    void ProcessInput(const Input& input);

    /// Advances the tweens by this frame's unscaled delta (once per frame; the interface late step).
    void AdvanceTweens();

    /// The triangles of this frame, world texts first, then the canvases in sort order.
    const UiDrawList& BuildDrawList();
    /// Lays out the scene's interface once and makes the glyphs its texts show (their own
    /// characters and the digits, at the sizes each text is drawn at), and those of the world
    /// texts' digits at every raster size they use, so that play rasterises nothing.
    void PrepareGlyphs();
    const UiDrawList& DrawList() const { return _draw; }

    /// The camera that world texts are projected with; without one they are not drawn.
    void SetWorldCamera(const glm::mat4& view, const glm::mat4& projection);
    void ClearWorldCamera() { _hasWorldCamera = false; }
    /// Screen position of a world point and the pixels one world unit covers there (along the
    /// camera's up axis); false when the point is behind the camera or there is no camera.
    bool ProjectWorldPoint(const glm::vec3& world, glm::vec2& screen, float& pixelsPerUnit) const;

    /// Movement in pixels after which a press becomes a drag.
    float DragThreshold = 10.0f;

    // Registration (by the components themselves).
    void AddCanvas(UiCanvas& c);
    void RemoveCanvas(UiCanvas& c);
    void AddWorldText(WorldText& t);
    void RemoveWorldText(WorldText& t);
    int CanvasCount() const { return static_cast<int>(_canvases.size()); }

private:
    struct Pointer {
        int id = 0;  ///< -1 mouse, otherwise a touch id
        bool down = false;
        bool dragging = false;
        Handle<UiSelectable> pressed;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
    };
    void Walk(Entity& e, const UiRect::Frame& parent, UiCanvas* canvas, float scale, float alpha,
              bool interactable, bool blocks);
    Pointer* FindPointer(int id, bool create);
    void Press(Pointer& p, glm::vec2 pos);
    void Move(Pointer& p, glm::vec2 pos);
    void Release(Pointer& p, glm::vec2 pos);

    Scene* _scene;
    std::vector<UiCanvas*> _canvases;
    bool HoldsWorldText(const WorldText& t) const;
    static constexpr std::size_t kWorldTextRoom = 4096;
    std::vector<WorldText*> _worldTexts;
    std::vector<UiRect*> _nodes;  ///< laid-out rectangles in drawing order
    std::vector<UiRaycastHit> _hits;
    UiDrawList _draw;
    std::array<Pointer, 11> _pointers{};
    std::int64_t _inputFrame = -1;
    std::int64_t _tweenFrame = -1;
    std::uint32_t _layerMask = 0;
    glm::mat4 _worldViewProjection{1.0f};
    glm::vec3 _worldUp{0.0f, 1.0f, 0.0f};
    bool _hasWorldCamera = false;
};

}  // namespace vesk
