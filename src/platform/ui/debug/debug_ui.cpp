/*
 * Draws a development overlay with Dear ImGui as a render step of the engine. The step calls
 * RenderFrame while the overlay is enabled; that creates the ImGui context on first use, copies
 * the engine's input into it and runs the OnGui callbacks inside an open frame. The drawing
 * methods only record commands, and the GL work happens when the frame's draw data is submitted at
 * the end. All state sits in one shared object, including a flag that stops a failed start from
 * being repeated.
 */
#include "platform/ui/debug/debug_ui.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/base/alloc_counter.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/gl.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr float kFontPixels = 32.0f;  // labels of other sizes scale from it

// ImGui's heap use goes through AllocCounter. The two functions belong together, as a block from
// one is released by the other.
void* ImAlloc(std::size_t size, void*) {
    return AllocCounter::Malloc(size);
}
void ImFree(void* p, void*) {
    AllocCounter::Free(p);
}

ImU32 ToImColor(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Runs when the backend reaches this command in the draw list, not when the callback is added.
void DisableBlend(const ImDrawList*, const ImDrawCmd*) {
    glDisable(GL_BLEND);
}

}  // namespace

// The object is never deleted, so nothing is torn down at program exit; Shutdown has to be called
// while the GL context is alive.
DebugUi& DebugUi::Current() {
    static DebugUi* ui = new DebugUi();
    return *ui;
}

void DebugUi::Install(Engine& engine) {
    engine.AddRenderStep(RenderOrder::DebugInterface, [] {
        // The flag is read every frame, so the step can be installed once and the overlay switched
        // on later.
        DebugUi& ui = DebugUi::Current();
        if (ui.Enabled()) ui.RenderFrame(Screen::Width(), Screen::Height(), Time::UnscaledDeltaTime());
    });
}

bool DebugUi::Init() {
    if (_initialized) return true;
    if (_failed) return false;
    // Must come before CreateContext, which already allocates through these functions.
    ImGui::SetAllocatorFunctions(&ImAlloc, &ImFree, nullptr);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files into the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendFlags &= ~ImGuiBackendFlags_HasMouseCursors;
    // KeyMap holds indices into KeysDown, which FeedInput fills by Key value, so both must use the
    // same numbering.
    io.KeyMap[ImGuiKey_Tab] = static_cast<int>(Key::Tab);
    io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(Key::Left);
    io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(Key::Right);
    io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(Key::Up);
    io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(Key::Down);
    io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(Key::Backspace);
    io.KeyMap[ImGuiKey_Space] = static_cast<int>(Key::Space);
    io.KeyMap[ImGuiKey_Enter] = static_cast<int>(Key::Enter);
    io.KeyMap[ImGuiKey_Escape] = static_cast<int>(Key::Escape);
    io.KeyMap[ImGuiKey_A] = static_cast<int>(Key::A);
    io.KeyMap[ImGuiKey_C] = static_cast<int>(Key::C);
    io.KeyMap[ImGuiKey_V] = static_cast<int>(Key::V);
    io.KeyMap[ImGuiKey_X] = static_cast<int>(Key::X);
    io.KeyMap[ImGuiKey_Y] = static_cast<int>(Key::Y);
    io.KeyMap[ImGuiKey_Z] = static_cast<int>(Key::Z);
    ImGui::StyleColorsDark();

    std::string font = _fontPath.empty() ? kSystemFont : _fontPath;
    // With an error code, exists returns false instead of throwing when the path cannot be
    // examined.
    std::error_code ec;
    if (std::filesystem::exists(font, ec)) {
        ImFontConfig cfg;
        cfg.FontNo = 0;
        // The default ranges cover only Latin characters; others show the fallback glyph even if
        // the font file has them.
        if (!io.Fonts->AddFontFromFileTTF(font.c_str(), kFontPixels, &cfg, io.Fonts->GetGlyphRangesDefault()))
            io.Fonts->AddFontDefault();
    } else {
        io.Fonts->AddFontDefault();
    }
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
        Log::Error("debug interface: the OpenGL ES 3 backend could not start");
        ImGui::DestroyContext();
        // Remembered so that the error is logged once and not on every frame.
        _failed = true;
        return false;
    }
    _initialized = true;
    return true;
}

void DebugUi::Shutdown() {
    if (!_initialized) return;
    // The backend is shut down first because it still needs the ImGui context. Clearing the flag
    // lets a later RenderFrame start afresh.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
    _initialized = false;
}

void DebugUi::FeedInput(int w, int h, float dt) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    // ImGui requires a positive step, so a zero step is replaced by a sixtieth of a second.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    const Input& in = Input::Current();
    // The first touch acts as the mouse; our input's origin is the bottom-left corner.
    glm::vec2 p = in.PointerPosition();
    bool down[3] = {in.GetPointer(0), in.GetPointer(1), in.GetPointer(2)};
    if (in.TouchCount() > 0) {
        p = in.GetTouch(0).position;
        // An ended touch still supplies its position, so the release lands where the finger was
        // lifted.
        down[0] = in.GetTouch(0).phase != TouchPhase::Ended;
    }
    // Flips y to ImGui's top-left origin: on a screen 1080 high, y = 1000 becomes 80.
    io.MousePos = ImVec2(p.x, static_cast<float>(h) - p.y);
    for (int i = 0; i < 3; ++i) io.MouseDown[i] = down[i];
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) io.KeysDown[k] = in.GetKey(static_cast<Key>(k));
    io.KeyShift = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
    io.KeyCtrl = in.GetKey(Key::LeftControl) || in.GetKey(Key::RightControl);
    io.KeyAlt = in.GetKey(Key::LeftAlt);
}

void DebugUi::RenderFrame(int w, int h, float dt) {
    if (!Init()) return;
    _screenHeight = h;
    // Restarting the count gives the nth button the same window name in each frame, which ImGui
    // needs to follow a press.
    _buttonSerial = 0;
    ImGui_ImplOpenGL3_NewFrame();
    // Input has to be in place before ImGui::NewFrame, which reads it.
    FeedInput(w, h, dt);
    ImGui::NewFrame();
    _onGui.Invoke(*this);
    // Closes the frame and builds the draw data. Textures named by callbacks must exist until the
    // next call has drawn them.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugUi::Label(const glm::vec4& rect, std::string_view text, float fontSize, const glm::vec4& color) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const ImVec2 min(rect.x, rect.y), max(rect.x + rect.z, rect.y + rect.w);
    // Text that overruns the rectangle is cut off, not wrapped.
    dl->PushClipRect(min, max, true);
    dl->AddText(ImGui::GetFont(), fontSize, min, ToImColor(color), text.data(), text.data() + text.size());
    dl->PopClipRect();
}

// A button is identified by its position in the frame's call order. ImGui reports a click on
// release, so the buttons drawn before this one should stay the same in number while it is
// pressed.
bool DebugUi::Button(const glm::vec4& rect, std::string_view label) {
    // Each button gets a bare window of its own at its place.
    char name[32];
    std::snprintf(name, sizeof(name), "##debug-button-%d", _buttonSerial++);
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(rect.z, rect.w));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin(name, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    // ImGui::Button expects a zero-terminated string, which a string_view does not promise.
    const std::string text(label);
    const bool clicked = ImGui::Button(text.c_str(), ImVec2(rect.z, rect.w));
    ImGui::End();
    ImGui::PopStyleVar(2);
    return clicked;
}

void DebugUi::DrawTexture(const glm::vec4& rect, unsigned tex, int width, int height, bool withAlpha) {
    if (width <= 0 || height <= 0 || rect.z <= 0 || rect.w <= 0) return;
    // The smaller ratio makes both sides fit: a 200x100 texture in a 100x100 rectangle gets s =
    // 0.5, is drawn 100x50 and starts 25 pixels down.
    const float s = std::min(rect.z / static_cast<float>(width), rect.w / static_cast<float>(height));
    const float w = static_cast<float>(width) * s, h = static_cast<float>(height) * s;
    const ImVec2 min(rect.x + (rect.z - w) * 0.5f, rect.y + (rect.w - h) * 0.5f);
    const ImVec2 max(min.x + w, min.y + h);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    if (!withAlpha) dl->AddCallback(&DisableBlend, nullptr);
    // Textures are stored with row 0 at v = 0 (the bottom of the image in GL), so v runs 1 → 0 down the
    // screen.
    dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(tex)), min, max, ImVec2(0, 1),
                 ImVec2(1, 0));
    // Makes the backend restore its own state, blending included; otherwise everything drawn after
    // the image would be opaque too.
    if (!withAlpha) dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

void DebugUi::DrawTexture(const glm::vec4& rect, const Texture& texture, bool withAlpha) {
    if (!_resolver) return;
    DrawTexture(rect, _resolver(texture), texture.Width(), texture.Height(), withAlpha);
}

}  // namespace vesk
