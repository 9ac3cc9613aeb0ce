#pragma once
// The interface components as content names them, with their field tables, so that screens and
// widgets are templates like any other: "UiRect", "UiCanvas", "UiGroup", "UiImage", "UiText",
// "UiButton", "UiSlider", "UiToggle", "FloatingStick", "WorldText", "UiEventSystem".
namespace vesk {

/// Registers the interface component types (call before loading content; repeated calls are fine).
void RegisterUiComponents();

}  // namespace vesk
