/*
 * Builds the run's interface in code: three canvases at sort orders 10, 20 and 30 hold the HUD,
 * the screens and the flying coins. BuildRunScreens sets the order: the hint and the offers write
 * into the flow controller, and the pop-ups and the pause screen into or from the HUD manager, so
 * those two must exist first. The builders make the visible tree and store pointers to its parts
 * in manager components, which do the work at run time. The remaining links between managers are
 * made last, once both ends exist. Within one canvas, later siblings draw over earlier ones.
 */
#include "ui/run_screens.h"

#include <string>

#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "ui/bars.h"
#include "ui/start_hint.h"
#include "ui/ui_collected_skill.h"
#include "ui/ui_ingame_menu_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_particle.h"
#include "ui/ui_screens.h"
#include "ui/ui_skill_chest_manager.h"
#include "ui/ui_upgrade_menu_manager.h"
#include "ui/widgets.h"

namespace vesk {

using namespace widgets;

namespace {
// Layout in the portrait reference's units (1080×1920). Screens stay within 1000 units of height
// around the centre so that they also fit a landscape window, whose canvas is 1080 units tall.
const glm::vec2 kCenter{0.5f, 0.5f};
// Anchors are fractions of the parent with y pointing up, so offsets from the top edge are
// negative: kTop with {0, -70} lies 70 units below the middle of the top edge.
const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kTopLeft{0.0f, 1.0f};
const glm::vec2 kTopRight{1.0f, 1.0f};
const glm::vec2 kBottom{0.5f, 0.0f};

// The last byte is the alpha: B4 is 180 of 255, so this dim lets about 29% of the picture behind
// it through.
const glm::vec4 kDim = Rgba(0x0A0E14B4);
const glm::vec4 kPanel = Rgba(0x1E2633F2);
const glm::vec4 kPanelLight = Rgba(0x2E3A4CFF);
const glm::vec4 kGreen = Rgba(0x3FA34DFF);
const glm::vec4 kBlue = Rgba(0x3A78C9FF);
const glm::vec4 kGrey = Rgba(0x5A6475FF);
const glm::vec4 kGold = Rgba(0xF2C94CFF);
const glm::vec4 kRed = Rgba(0xD9483BFF);
const glm::vec4 kBarBack = Rgba(0x000000A0);

// Makes a root entity for one canvas. The order decides which canvas covers which, the higher one
// on top. The UI layer is set only when the name is known, since a negative index means there is
// no such layer.
Entity& MakeCanvas(Scene& scene, const char* name, int order) {
    Entity& e = scene.CreateEntity(name);
    const int ui = Layers::Current().NameToLayer("UI");
    if (ui >= 0) e.SetLayer(ui);
    e.AddComponent<UiRect>();
    e.AddComponent<UiCanvas>().SortOrder = order;
    return e;
}

// Makes one square skill slot and wires its UICollectedSkill. The icon and the cooldown shade are
// 8 units smaller than the frame, which leaves a rim of 4 on each side: a slot of 110 has an icon
// of 102. The shade is made after the icon so that it lies on top of it.
UICollectedSkill& Slot(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos,
                       float size) {
    Entity& root = Node(scene, parent, std::move(name), anchor, pos, {size, size});
    UiImage& frame = root.AddComponent<UiImage>();
    frame.Color = Rgba(0x00000080);
    frame.RaycastTarget = false;
    UICollectedSkill& slot = root.AddComponent<UICollectedSkill>();
    slot.skillImage = &Panel(scene, root, "Icon", kCenter, {0, 0}, {size - 8, size - 8}, {1, 1, 1, 1});
    slot.skillImage->PreserveAspect = true;
    UiImage& cd = Panel(scene, root, "Cooldown", kCenter, {0, 0}, {size - 8, size - 8}, Rgba(0x000000B0));
    cd.Fill = FillMethod::Radial;
    // An unfilled radial image covers nothing, so the icon is clear until
    // UICollectedSkill::OnUpdate sets the share of the cooldown that remains.
    cd.FillAmount = 0.0f;
    slot.cooldownImage = &cd;
    return slot;
}

// Everything visible hangs under the "HUD" node, which the manager gets as its parent, while the
// manager has an entity of its own outside the canvas. Run data reaches the bars through the
// controller pointer given to each of them.
UIIngameMenuManager& BuildHud(Scene& scene, Entity& canvas, IRunController* run) {
    Entity& root = Fill(scene, canvas, "HUD");
    // The manager stays active while the HUD is hidden (behind the main menu, after the boss).
    UIIngameMenuManager& hud = scene.CreateEntity("HUD Manager").AddComponent<UIIngameMenuManager>();
    hud.parent = &root;
    hud.runController = run;

    // The hero's health bar, following it on the screen.
    UiImage& followBack = Panel(scene, root, "PlayerUI", {0, 0}, {0, 0}, {140, 18}, kBarBack);
    // The fill is a child stretched over the back, so resizing the 140 by 18 back resizes both.
    UiImage& followFill = Fill(scene, followBack.GetEntity(), "Fill").AddComponent<UiImage>();
    followFill.Color = kRed;
    followFill.RaycastTarget = false;
    followFill.Fill = FillMethod::Horizontal;
    PlayerUI& follow = followBack.GetEntity().AddComponent<PlayerUI>();
    follow._hpSlider = &followFill;
    follow.runController = run;

    // Top row: money, chapter, pause.
    Panel(scene, root, "Top Shade", kTop, {0, -110}, {1080, 220}, Rgba(0x00000060));
    // BuildRunScreens finds this entity by the path "HUD/Coin" to aim the flying coins, so its
    // name and its place directly under the HUD node must stay in step with that path.
    UiImage& coin = Panel(scene, root, "Coin", kTopLeft, {70, -70}, {64, 64}, kGold);
    coin.Image = Disc();
    hud.moneyText =
        &Label(scene, root, "Money", kTopLeft, {260, -70}, {300, 80}, "0", 48, TextAnchor::MiddleLeft, kGold);
    // With the pivot in the middle, the 300-wide label at x 260 spans 110 to 410 and so starts
    // just right of the coin, which ends at 102.
    hud.moneyText->GetEntity().GetComponent<UiRect>()->Pivot = {0.5f, 0.5f};
    hud.chapterText = &Label(scene, root, "Chapter", kTop, {0, -70}, {360, 80}, "章节1", 48);
    UiButton& pause = Button(scene, root, "Pause", kTopRight, {-80, -75}, {120, 120}, "II", kPanelLight, 56);
    hud.pauseButton = &pause.GetEntity();

    // Level, experience and health.
    Entity& levelBar = Node(scene, root, "Level Bar", kTop, {0, -170}, {1040, 80});
    hud.levelBar = &levelBar;
    PlayerBar& pb = levelBar.AddComponent<PlayerBar>();
    pb.runController = run;
    pb.levelText = &Label(scene, levelBar, "Level", {0, 0.5f}, {90, 0}, {180, 70}, "等级 1", 40);
    // The two bars share the 80-unit row by their anchors: 0.75 and 0.25 put their centres 60 and
    // 20 units above its bottom, so bars of height 30 keep 10 units between them. In width they
    // span 190 to 1030, clear of the level label that ends at 180.
    Bar xp = MakeBar(scene, levelBar, "Xp", {0, 0.75f}, {610, 0}, {840, 30}, kBarBack, kBlue);
    Bar hp = MakeBar(scene, levelBar, "Hp", {0, 0.25f}, {610, 0}, {840, 30}, kBarBack, kRed);
    pb.expSlider = xp.Fill;
    pb.hpSlider = hp.Fill;

    // The chapter's progress towards its boss, and the boss's health once it is there.
    Entity& bossBar = Node(scene, root, "Boss Bar", kTop, {0, -250}, {1040, 60});
    hud.bossBar = &bossBar;
    Bar wave = MakeBar(scene, bossBar, "Wave Progress", kCenter, {0, 0}, {1040, 22}, kBarBack, kGold);
    // Two components sit on this one entity: UIBossBar holds the fill of the wave bar and BossBar
    // the fill of the health bar below it.
    UIBossBar& ub = bossBar.AddComponent<UIBossBar>();
    ub.bossSlider = wave.Fill;
    ub.runController = run;
    Bar boss = MakeBar(scene, bossBar, "Boss Hp", kCenter, {0, -50}, {1040, 36}, kBarBack, Rgba(0xA23BD9FF));
    BossBar& bb = bossBar.AddComponent<BossBar>();
    bb.hpSlider = boss.Fill;
    // Only the health bar's own back is handed over as barRoot, so turning that entity off leaves
    // the wave bar visible.
    bb.barRoot = &boss.Back->GetEntity();

    // Owned skills: four active slots, then four passive ones.
    Entity& skills = Node(scene, root, "Collected Skills", kTop, {0, -380}, {1040, 110});
    hud.collectedSkillsParent = &skills;
    for (int i = 0; i < 8; ++i) {
        // Centres run from -455 for slot 0 to 455 for slot 7. A step of 130 with slots of 110
        // leaves gaps of 20, and the row spans -510 to 510, inside the 1040-wide node.
        const float x = -455.0f + static_cast<float>(i) * 130.0f;
        hud.collectedSkills.push_back(
            &Slot(scene, skills, "Slot " + std::to_string(i), kCenter, {x, 0}, 110));
    }

    // The kill-all flash over everything of the HUD.
    UiImage& flash = Fill(scene, root, "Kill All Flash").AddComponent<UiImage>();
    // Starts fully transparent. Since the image covers the whole HUD even then, it must not be a
    // raycast target, or it would take the touches meant for the pause button.
    flash.Color = {1, 1, 1, 0};
    flash.RaycastTarget = false;
    hud.killAllEffect = &flash;
    return hud;
}

// Fills in the revive fields of the HUD manager instead of making a manager of its own. The pop-up
// is left active here; BuildRunScreens hides it through revivePopUpParent once everything is
// built.
void BuildRevive(Scene& scene, Entity& canvas, UIIngameMenuManager& hud) {
    UiImage& back = Backdrop(scene, canvas, "Revive PopUp", kDim);
    Entity& root = back.GetEntity();
    hud.revivePopUpParent = &root;
    Panel(scene, root, "Panel", kCenter, {0, 0}, {900, 640}, kPanel, true);
    Label(scene, root, "Title", kCenter, {0, 220}, {800, 100}, "复活?", 72);
    Label(scene, root, "Hint", kCenter, {0, 120}, {800, 70}, "观看广告即可原地复活", 40,
          TextAnchor::MiddleCenter, Rgba(0xC8D0DCFF));
    Bar bar = MakeBar(scene, root, "Timer", kCenter, {0, 20}, {760, 36}, kBarBack, kGold);
    // The manager gets only the moving fill; the back of the bar stays a fixed part of the pop-up.
    hud.revivePopUpBar = bar.Fill;
    hud.reviveButton = &Button(scene, root, "Revive", kCenter, {0, -160}, {560, 150}, "复活", kGreen, 60);
}

// Like the revive pop-up, this one belongs to the HUD manager and is hidden by BuildRunScreens.
// The icon, name, levels and description start without content, so they have to be filled in
// before the pop-up is shown.
void BuildRewardedUpgrade(Scene& scene, Entity& canvas, UIIngameMenuManager& hud) {
    UiImage& back = Backdrop(scene, canvas, "Rewarded Upgrade PopUp", kDim);
    Entity& root = back.GetEntity();
    hud.rewardedUpgradePopUpParent = &root;
    Panel(scene, root, "Panel", kCenter, {0, 0}, {940, 900}, kPanel, true);
    Label(scene, root, "Title", kCenter, {0, 360}, {860, 100}, "额外升级", 64, TextAnchor::MiddleCenter,
          kGold);
    hud.skillImage = &Panel(scene, root, "Icon", kCenter, {0, 210}, {180, 180}, {1, 1, 1, 1});
    hud.skillImage->PreserveAspect = true;
    hud.skillNameText = &Label(scene, root, "Skill Name", kCenter, {0, 80}, {860, 70}, "", 48);
    // The old level, the arrow and the new level stand side by side without overlap: -350 to -50,
    // -50 to 50 and 50 to 350.
    hud.fromLevelText = &Label(scene, root, "From Level", kCenter, {-200, 10}, {300, 60}, "", 40);
    Label(scene, root, "Arrow", kCenter, {0, 10}, {100, 60}, "→", 40);
    hud.toLevelText = &Label(scene, root, "To Level", kCenter, {200, 10}, {300, 60}, "", 40,
                             TextAnchor::MiddleCenter, kGreen);
    hud.descriptionText =
        &Label(scene, root, "Description", kCenter, {0, -110}, {820, 160}, "", 36, TextAnchor::UpperCenter);
    hud.claimButton =
        &Button(scene, root, "Claim", kCenter, {0, -270}, {560, 130}, "观看广告领取", kGreen, 48);
    hud.noThanksButton =
        &Button(scene, root, "No Thanks", kCenter, {0, -390}, {400, 90}, "不了，谢谢", kGrey, 36);
}

// The manager sits on the screen's own root here, not on a separate entity as for pause, failure
// and success, so it is switched off together with the screen. The two headings belong to the flow
// controller, which receives their entities.
UIUpgradeMenuManager& BuildOffers(Scene& scene, Entity& canvas, UIManager& flow) {
    UiImage& back = Backdrop(scene, canvas, "Offer Screen", kDim);
    Entity& root = back.GetEntity();
    UIUpgradeMenuManager& menu = root.AddComponent<UIUpgradeMenuManager>();
    UiText& title = Label(scene, root, "Starting Skill Title", kCenter, {0, 430}, {1000, 100}, "选择初始技能",
                          64, TextAnchor::MiddleCenter, kGold);
    flow.startingSkillTitle = &title.GetEntity();
    // This heading takes the same place as the starting title above, at y 430, so the two would
    // overlap if both were active at once.
    Entity& levelUp = Node(scene, root, "Level Up", kCenter, {0, 430}, {1000, 100});
    // The caption is right-aligned and ends at x 0, while the number is left-aligned and starts at
    // 12. The pair therefore keeps a fixed gap of 12 units however many digits the level has.
    Label(scene, levelUp, "Caption", kCenter, {-200, 0}, {400, 100}, "升级! 等级", 64,
          TextAnchor::MiddleRight, kGold);
    flow.levelUpText =
        &Label(scene, levelUp, "Level", kCenter, {112, 0}, {200, 100}, "", 64, TextAnchor::MiddleLeft, kGold);
    flow.levelUpEntity = &levelUp;
    for (int i = 0; i < 3; ++i) {
        // The rows are centred at 220, -50 and -320. With a height of 250 they keep 20 units
        // apart, and the lowest ends at -445, inside the 500 units available below the centre.
        const float y = 220.0f - static_cast<float>(i) * 270.0f;
        // The button's own caption stays empty, because the icon and the three labels added below
        // carry the offer.
        UiButton& b = Button(scene, root, "Offer " + std::to_string(i), kCenter, {0, y}, {980, 250}, "",
                             kPanelLight, 40);
        Entity& e = b.GetEntity();
        UIUpgradeButton& ub = e.AddComponent<UIUpgradeButton>();
        ub.button = &b;
        ub.skillImage = &Panel(scene, e, "Icon", {0, 0.5f}, {125, 0}, {190, 190}, {1, 1, 1, 1});
        ub.skillImage->PreserveAspect = true;
        ub.titleText =
            &Label(scene, e, "Title", {0, 1}, {500, -50}, {500, 70}, "", 48, TextAnchor::MiddleLeft);
        ub.levelText =
            &Label(scene, e, "Level", {1, 1}, {-130, -50}, {220, 70}, "", 40, TextAnchor::MiddleRight, kGold);
        ub.descriptionText = &Label(scene, e, "Description", {0, 0}, {600, 80}, {740, 140}, "", 34,
                                    TextAnchor::UpperLeft, Rgba(0xDDE3ECFF));
        // Long descriptions shrink to fit the 740 by 140 box, but not below size 26; the upper
        // limit equals the size given to the label.
        ub.descriptionText->BestFit = true;
        ub.descriptionText->BestFitMinSize = 26;
        ub.descriptionText->BestFitMaxSize = 34;
        // The list order is the order on the screen, top to bottom, so index 0 is the uppermost
        // offer.
        menu.Buttons.push_back(&ub);
    }
    root.SetActive(false);
    return menu;
}

// Needs the finished HUD manager, to which the pause manager keeps a pointer. The link the other
// way, hud.pauseMenu, is set in BuildRunScreens after this returns.
UIPauseMenuManager& BuildPause(Scene& scene, Entity& canvas, UIIngameMenuManager& hud) {
    UiImage& back = Backdrop(scene, canvas, "Pause Screen", kDim);
    Entity& root = back.GetEntity();
    // The manager stays active while its screen is hidden (it times the screen and listens).
    UIPauseMenuManager& pause = scene.CreateEntity("Pause Menu Manager").AddComponent<UIPauseMenuManager>();
    pause.parent = &root;
    pause.hud = &hud;
    Panel(scene, root, "Panel", kCenter, {0, 0}, {1040, 1000}, kPanel, true);
    Label(scene, root, "Title", kCenter, {0, 420}, {800, 110}, "暂停", 80);
    for (int i = 0; i < 8; ++i) {
        // Cells fill the left column first, then the right one. Index 5 is in the right column at
        // x 255, and 5 % 4 = 1 puts it in the second row at y 270 - 175 = 95.
        const float x = i < 4 ? -255.0f : 255.0f;
        const float y = 270.0f - static_cast<float>(i % 4) * 175.0f;
        Entity& cell = Node(scene, root, "Skill " + std::to_string(i), kCenter, {x, y}, {500, 160});
        UICollectedSkill& icon = Slot(scene, cell, "Slot", {0, 0.5f}, {75, 0}, 130);
        // The cell is the slot: hidden whole while empty.
        UICollectedSkill& slot = cell.AddComponent<UICollectedSkill>();
        slot.skillImage = icon.skillImage;
        slot.cooldownImage = icon.cooldownImage;
        // Slot already put a UICollectedSkill on the inner entity. Its pointers move to the cell's
        // component, so that only one component drives the images; with a null cooldownImage the
        // inner one returns at once from OnUpdate.
        icon.skillImage = nullptr;
        icon.cooldownImage = nullptr;
        // UICollectedSkill::SetDetailed sets the alignment and the best-fit range of both texts
        // again, so a change to these here must be made there as well.
        slot.titleText =
            &Label(scene, cell, "Title", {0, 1}, {320, -40}, {340, 84}, "", 36, TextAnchor::MiddleLeft);
        slot.descriptionText = &Label(scene, cell, "Description", {0, 0}, {320, 38}, {340, 76}, "", 28,
                                      TextAnchor::UpperLeft, Rgba(0xC8D0DCFF));
        pause.collectedSkills.push_back(&slot);
    }
    pause.continueButton =
        &Button(scene, root, "Continue", kCenter, {0, -400}, {520, 140}, "继续", kGreen, 56);
    root.SetActive(false);
    return pause;
}

// Builds the failure screen and the manager that reads the run through the controller. The counts
// show "0" until the manager writes them.
UIFailMenuManager& BuildFail(Scene& scene, Entity& canvas, IRunController* run) {
    UiImage& back = Backdrop(scene, canvas, "Fail Screen", Rgba(0x140A0ADC));
    Entity& root = back.GetEntity();
    // The manager stays active while its screen is hidden (it times the screen and listens).
    UIFailMenuManager& fail = scene.CreateEntity("Fail Menu Manager").AddComponent<UIFailMenuManager>();
    fail.parent = &root;
    fail.runController = run;
    Panel(scene, root, "Panel", kCenter, {0, 0}, {900, 760}, kPanel, true);
    Label(scene, root, "Title", kCenter, {0, 270}, {800, 120}, "失败", 96, TextAnchor::MiddleCenter, kRed);
    // Captions are right-aligned and end at x 0, where the left-aligned values begin, so each pair
    // meets at the middle of the panel whatever the length of the number.
    Label(scene, root, "Kills Label", kCenter, {-150, 100}, {300, 80}, "击杀", 48, TextAnchor::MiddleRight);
    fail.killCountText =
        &Label(scene, root, "Kills", kCenter, {150, 100}, {300, 80}, "0", 56, TextAnchor::MiddleLeft);
    Label(scene, root, "Coins Label", kCenter, {-150, -10}, {300, 80}, "金币", 48, TextAnchor::MiddleRight);
    fail.coinCountText =
        &Label(scene, root, "Coins", kCenter, {150, -10}, {300, 80}, "0", 56, TextAnchor::MiddleLeft, kGold);
    fail.tryAgainButton =
        &Button(scene, root, "Try Again", kCenter, {0, -230}, {560, 150}, "再试一次", kBlue, 56);
    root.SetActive(false);
    return fail;
}

// Built like the failure screen, with a claim button that shows two lines. The uiParticle pointer
// is still unset on return; BuildRunScreens fills it in after the particle canvas is made.
UISuccessMenuManager& BuildSuccess(Scene& scene, Entity& canvas, IRunController* run) {
    UiImage& back = Backdrop(scene, canvas, "Success Screen", Rgba(0x0A140ADC));
    Entity& root = back.GetEntity();
    // The manager stays active while its screen is hidden (it times the screen and listens).
    UISuccessMenuManager& success =
        scene.CreateEntity("Success Menu Manager").AddComponent<UISuccessMenuManager>();
    success.parent = &root;
    success.runController = run;
    Panel(scene, root, "Panel", kCenter, {0, 0}, {900, 900}, kPanel, true);
    Label(scene, root, "Title", kCenter, {0, 340}, {800, 120}, "胜利", 96, TextAnchor::MiddleCenter, kGold);
    Label(scene, root, "Kills Label", kCenter, {-150, 190}, {300, 80}, "击杀", 48, TextAnchor::MiddleRight);
    success.killCountText =
        &Label(scene, root, "Kills", kCenter, {150, 190}, {300, 80}, "0", 56, TextAnchor::MiddleLeft);
    Label(scene, root, "Loot Label", kCenter, {-150, 90}, {300, 80}, "金币", 48, TextAnchor::MiddleRight);
    success.lootAmountText =
        &Label(scene, root, "Loot", kCenter, {150, 90}, {300, 80}, "0", 56, TextAnchor::MiddleLeft, kGold);
    // The button gets no caption of its own. Two labels, each 70 high, sit 35 above and 35 below
    // its centre, so the amount can change without touching the fixed line over it.
    UiButton& claim = Button(scene, root, "Claim", kCenter, {0, -90}, {620, 170}, "", kGreen, 48);
    Label(scene, claim.GetEntity(), "Caption", {0.5f, 0.5f}, {0, 35}, {600, 70}, "观看广告领取", 44);
    success.multipliedLootAmountText = &Label(scene, claim.GetEntity(), "Multiplied", {0.5f, 0.5f}, {0, -35},
                                              {600, 70}, "0", 52, TextAnchor::MiddleCenter, kGold);
    success.rewardedButton = &claim;
    success.continueButton =
        &Button(scene, root, "Continue", kCenter, {0, -290}, {420, 110}, "继续", kGrey, 44);
    root.SetActive(false);
    return success;
}

// Takes neither the run controller nor the flow controller; the chest manager is handed to the
// caller in RunScreens::Chest.
UISkillChestManager& BuildChest(Scene& scene, Entity& canvas) {
    UiImage& back = Backdrop(scene, canvas, "Skill Chest Screen", kDim);
    Entity& root = back.GetEntity();
    UISkillChestManager& chest =
        scene.CreateEntity("Skill Chest Manager").AddComponent<UISkillChestManager>();
    chest.parent = &root;
    Panel(scene, root, "Panel", kCenter, {0, 0}, {920, 980}, kPanel, true);
    Label(scene, root, "Title", kCenter, {0, 410}, {860, 100}, "技能宝箱", 72, TextAnchor::MiddleCenter,
          kGold);
    Panel(scene, root, "Reward Frame", kCenter, {0, 200}, {290, 290}, kPanelLight);
    // The frame of 290 is made first and stays visible as a rim of 20 units around this picture of
    // 250.
    chest.rewardSkillImage = &Panel(scene, root, "Reward", kCenter, {0, 200}, {250, 250}, {1, 1, 1, 1});
    chest.rewardSkillImage->PreserveAspect = true;
    Entity& earned = Node(scene, root, "Earned", kCenter, {0, 10}, {860, 80});
    chest.rewardNameText = &Label(scene, earned, "Name", kCenter, {0, 0}, {860, 80}, "", 52);
    // The node around the name is stored beside the label itself, so the whole line can be hidden
    // without clearing its text.
    chest.earnedObject = &earned;
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -130.0f : 130.0f;
        Entity& slot = Node(scene, root, "Bonus " + std::to_string(i), kCenter, {x, -150}, {190, 190});
        UiImage& frame = slot.AddComponent<UiImage>();
        frame.Color = kPanelLight;
        frame.RaycastTarget = false;
        UiImage& icon = Panel(scene, slot, "Icon", kCenter, {0, 0}, {160, 160}, {1, 1, 1, 1});
        icon.PreserveAspect = true;
        // Both lists grow together: entry i of bonusSkillObjects is the frame whose icon is entry
        // i of bonusSkillImage. Keep the two pushes paired.
        chest.bonusSkillObjects.push_back(&slot);
        chest.bonusSkillImage.push_back(&icon);
    }
    chest.getAllButton =
        &Button(scene, root, "Get All", kCenter, {0, -330}, {620, 130}, "观看广告全部领取", kGreen, 46);
    // The two buttons touch without overlapping: the upper one ends at -330 - 65 = -395, where
    // this one begins at -440 + 45.
    chest.getOneButton =
        &Button(scene, root, "Get One", kCenter, {0, -440}, {420, 90}, "只领取一个", kGrey, 38);
    root.SetActive(false);
    return chest;
}

void BuildHint(Scene& scene, Entity& canvas, UIManager& flow) {
    Entity& root = Fill(scene, canvas, "Start Hint");
    // The control must not sit on the hint's root: its OnLateUpdate turns that root on and off,
    // and on an inactive entity it could not bring the hint back.
    UIStartHint& hint = scene.CreateEntity("Start Hint Control").AddComponent<UIStartHint>();
    hint.flow = &flow;
    hint.root = &root;
    Label(scene, root, "Title", kCenter, {0, 380}, {1000, 200}, "VESK", 160, TextAnchor::MiddleCenter, kGold);
    Panel(scene, root, "Hint Shade", kBottom, {0, 420}, {1000, 200}, Rgba(0x00000070));
    // Shares the rectangle of the shade and is made after it, so the text lies on top. The text
    // itself is chosen in UIStartHint::OnLateUpdate.
    hint.hintText = &Label(scene, root, "Hint", kBottom, {0, 420}, {1000, 200}, "", 48);
    root.SetActive(false);
}
}  // namespace

// One flying coin: a small gold disc. Templates outlive scenes, so it is made once.
int CoinParticleTemplate() {
    TemplateStore& store = TemplateStore::Current();
    // A negative id means that the template does not exist yet. On later calls, for instance for
    // the next scene, the stored one is reused, so a change below has no effect on a store that
    // already holds it.
    const int id = store.IdOf("Coin Particle");
    if (id >= 0) return id;
    Entity& coin = store.Create("Coin Particle");
    const int ui = Layers::Current().NameToLayer("UI");
    if (ui >= 0) coin.SetLayer(ui);
    coin.AddComponent<UiRect>().Place(kCenter, {0, 0}, {56, 56});
    UiImage& image = coin.AddComponent<UiImage>();
    image.Image = Disc();
    image.Color = kGold;
    // Flying coins pass over buttons and must let touches through.
    image.RaycastTarget = false;
    return store.IdOf("Coin Particle");
}

// The full-size layer is the parent for the coins and the target is the entity they head for. The
// component sits on a separate entity outside the canvas.
UIParticle& BuildCoinParticles(Scene& scene, Entity& canvas, Entity& target) {
    Entity& layer = Fill(scene, canvas, "Coin Particles");
    UIParticle& particles = scene.CreateEntity("UI Particle").AddComponent<UIParticle>();
    particles.particleTemplate = CoinParticleTemplate();
    particles.parent = &layer;
    particles.targetEntity = &target;
    return particles;
}

// Builds everything and returns plain pointers to the managers. They point at components living in
// the scene, so they must not be used after it is gone.
RunScreens BuildRunScreens(Scene& scene, IRunController* runController) {
    RunScreens s;
    Entity& flowEntity = scene.CreateEntity("UIManager");
    s.Flow = &flowEntity.AddComponent<UIManager>();
    s.Flow->runController = runController;

    Entity& hudCanvas = MakeCanvas(scene, "HUD Canvas", 10);
    s.Hud = &BuildHud(scene, hudCanvas, runController);
    Entity& screens = MakeCanvas(scene, "Screens Canvas", 20);
    // The calls from here to BuildChest also fix the drawing order on this canvas: the hint lies
    // lowest and the chest on top.
    BuildHint(scene, screens, *s.Flow);
    s.Offers = &BuildOffers(scene, screens, *s.Flow);
    BuildRewardedUpgrade(scene, screens, *s.Hud);
    s.Pause = &BuildPause(scene, screens, *s.Hud);
    BuildRevive(scene, screens, *s.Hud);
    s.Fail = &BuildFail(scene, screens, runController);
    s.Success = &BuildSuccess(scene, screens, runController);
    s.Chest = &BuildChest(scene, screens);
    // Above every screen, so the coins fly over the success screen and the offers alike.
    Entity& particleCanvas = MakeCanvas(scene, "Particles Canvas", 30);
    // Depends on the names given in BuildHud. If the path is not found, the whole HUD canvas
    // becomes the target, so the coins still have an entity to aim at.
    Transform* coin = hudCanvas.GetTransform().Find("HUD/Coin");
    s.Particles = &BuildCoinParticles(scene, particleCanvas, coin ? coin->GetEntity() : hudCanvas);
    s.Success->uiParticle = s.Particles;
    s.Offers->uiParticle = s.Particles;

    // The HUD and pause managers point at each other, so this half of the link has to wait until
    // both exist.
    s.Hud->pauseMenu = s.Pause;
    s.Hud->failMenu = s.Fail;
    s.Hud->uiManager = s.Flow;
    // Hidden only now because their builders leave them active; the other screens hide their own
    // roots.
    s.Hud->revivePopUpParent->SetActive(false);
    s.Hud->rewardedUpgradePopUpParent->SetActive(false);
    s.Flow->ingameMenu = s.Hud;
    s.Flow->pauseMenu = s.Pause;
    s.Flow->failMenu = s.Fail;
    s.Flow->upgradeMenu = s.Offers;
    return s;
}

}  // namespace vesk
