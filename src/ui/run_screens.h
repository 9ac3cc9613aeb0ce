#pragma once
// Builds the in-run screens into a scene: the HUD with its pop-ups, the start hint, the offer
// screen, the skill chest, pause, failure and success, and the flow controller that ties them together.
namespace vesk {

class Scene;
class IRunController;
class UIManager;
class UIIngameMenuManager;
class UIPauseMenuManager;
class UIFailMenuManager;
class UISuccessMenuManager;
class UIParticle;
class UIUpgradeMenuManager;
class UISkillChestManager;

struct RunScreens {
    UIManager* Flow = nullptr;
    UIIngameMenuManager* Hud = nullptr;
    UIPauseMenuManager* Pause = nullptr;
    UIFailMenuManager* Fail = nullptr;
    UISuccessMenuManager* Success = nullptr;
    /// The coin bursts of the success claim and the coin offer.
    UIParticle* Particles = nullptr;
    UIUpgradeMenuManager* Offers = nullptr;
    UISkillChestManager* Chest = nullptr;
};

RunScreens BuildRunScreens(Scene& scene, IRunController* runController);

}  // namespace vesk
