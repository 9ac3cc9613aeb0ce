#pragma once
// Builds the main menu's widget tree in a scene (portrait reference 1080 x 1920): the money at the
// top, a hint to tap to start, the three upgrade buttons at the bottom, and the offline-earnings
// pop-up. Only the buttons and the pop-up take touches, so a touch anywhere else starts the run.
namespace vesk {

class Scene;
class UIMainMenuManager;

UIMainMenuManager& BuildMainMenu(Scene& scene);

}  // namespace vesk
