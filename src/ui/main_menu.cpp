/*
 * Creates the menu's entities in code and hands the ones that change later to the
 * UIMainMenuManager on the root. Small helpers do the repeated work: Node makes a placed entity,
 * and Image, Text and Button put widgets on it. Parents are created before their children, since
 * each node is attached as it is made. The menu proper and the pop-up are separate branches under
 * the root, so each can be switched without the other. No click handlers are attached here.
 */
#include "ui/main_menu.h"

#include <string>

#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "ui/ui_main_menu_manager.h"
#include "ui/ui_passive_upgrade_button.h"

namespace vesk {
namespace {

// A width of zero or less means filling the parent, and then anchor, pos and the height are
// ignored; that is why full-size nodes pass {0, 0}. A null parent makes a root entity.
Entity& Node(Scene& scene, Entity* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
             glm::vec2 size) {
    Entity& e = scene.CreateEntity(name, parent ? &parent->GetTransform() : nullptr);
    const int l = Layers::Current().NameToLayer("UI");
    // Falls back to layer 0 when the lookup of "UI" gives a negative index.
    e.SetLayer(l < 0 ? 0 : l);
    UiRect& r = e.AddComponent<UiRect>();
    if (size.x <= 0)
        r.Stretch();
    else
        r.Place(anchor, pos, size);
    return e;
}

// The raycast flag decides whether the image takes touches; a backdrop that is only for show
// passes false.
UiImage& Image(Entity& e, glm::vec4 color, bool raycast) {
    UiImage& i = e.AddComponent<UiImage>();
    i.Color = color;
    i.RaycastTarget = raycast;
    return i;
}

// Sits at the centre of its parent, offset by pos. It takes no touches, so a text lying on a
// button doesn't get in the way of it.
UiText& Text(Scene& scene, Entity& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
             const std::string& text, float fontSize, glm::vec4 color = {1, 1, 1, 1}) {
    Entity& e = Node(scene, &parent, name, {0.5f, 0.5f}, pos, size);
    UiText& t = e.AddComponent<UiText>();
    t.Text = text;
    t.FontSize = fontSize;
    t.Alignment = TextAnchor::MiddleCenter;
    t.Color = color;
    t.RaycastTarget = false;
    return t;
}

// The background image is made with raycast on because the label ignores touches; without it
// nothing here would catch a press. The label gets the button's full size, so it is centred on it.
UiButton& Button(Scene& scene, Entity& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                 const std::string& label, glm::vec4 color) {
    Entity& e = Node(scene, &parent, name, {0.5f, 0.5f}, pos, size);
    Image(e, color, true);
    UiButton& b = e.AddComponent<UiButton>();
    Text(scene, e, "Label", {0, 0}, size, label, 52.0f);
    return b;
}

// What differs between the upgrade buttons. The strings are held as bare pointers, so they must be
// literals or otherwise outlive the build.
struct ButtonLook {
    PassiveUpgradeType type;
    const char* title;
    const char* prefix;
    const char* suffix;
    glm::vec4 color;
};

}  // namespace

// Each call adds another complete tree to the scene. The returned manager is a component of the
// new root, so it lives no longer than that entity.
UIMainMenuManager& BuildMainMenu(Scene& scene) {
    Entity& root = Node(scene, nullptr, "Main Menu", {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.AddComponent<UiCanvas>().SortOrder = 20;  // over the HUD, under ads
    UIMainMenuManager& menu = root.AddComponent<UIMainMenuManager>();

    Entity& parent = Node(scene, &root, "Menu", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Holds everything except the pop-up, which hangs from the root and so stays unaffected when
    // this entity is turned off.
    menu.parent = &parent;
    // The money, and what to do to start; neither takes touches.
    Entity& top = Node(scene, &parent, "Money", {0.5f, 1.0f}, {0, -140}, {700, 120});
    Image(top, {0.0f, 0.0f, 0.0f, 0.45f}, false);
    menu.moneyText =
        &Text(scene, top, "Money Text", {0, 0}, {680, 110}, "金币 0", 64.0f, {1.0f, 0.85f, 0.3f, 1});
    Entity& hint = Node(scene, &parent, "Hint", {0.5f, 0.5f}, {0, 120}, {900, 120});
    Text(scene, hint, "Hint Text", {0, 0}, {900, 120}, "点击空白处开始", 72.0f);

    Entity& upgrades = Node(scene, &parent, "Upgrades", {0.5f, 0.0f}, {0, 370}, {1040, 460});  // clear of the banner
    menu.upgradesParent = &upgrades;
    // Listed from left to right; the loop below runs over exactly three entries, so its bound and
    // the spacing must change along with this list.
    const ButtonLook looks[] = {
        {PassiveUpgradeType::Health, "生命", "最大生命 +", "%", {0.75f, 0.25f, 0.3f, 1}},
        {PassiveUpgradeType::Damage, "伤害", "伤害 +", "%", {0.3f, 0.35f, 0.75f, 1}},
        {PassiveUpgradeType::OfflineEarnings, "离线收益", "", " 金币/小时", {0.3f, 0.6f, 0.35f, 1}},
    };
    // The x offsets come out as -345, 0 and 345. With a width of 320 that leaves gaps of 25 and a
    // row 1010 wide, inside the 1040 of its parent.
    for (int i = 0; i < 3; ++i) {
        const ButtonLook& l = looks[i];
        Entity& b = Node(scene, &upgrades, std::string("Upgrade ") + ToString(l.type), {0.5f, 0.5f},
                         {static_cast<float>(i - 1) * 345.0f, 0}, {320, 440});
        Image(b, l.color, true);
        UiButton& button = b.AddComponent<UiButton>();
        UIPassiveUpgradeButton& u = b.AddComponent<UIPassiveUpgradeButton>();
        u.passiveUpgradeType = l.type;
        u.button = &button;
        u.effectPrefix = l.prefix;
        u.effectSuffix = l.suffix;
        Text(scene, b, "Title", {0, 160}, {300, 80}, l.title, 56.0f);
        u.levelText = &Text(scene, b, "Level", {0, 80}, {300, 70}, "等级0", 46.0f);
        u.effectText = &Text(scene, b, "Effect", {0, 0}, {310, 70}, "", 38.0f);
        // The price and the ad offer occupy the same place and size on the button, so only one of
        // them should be active at a time.
        Entity& money = Node(scene, &b, "Money Offer", {0.5f, 0.5f}, {0, -130}, {280, 110});
        Image(money, {0.0f, 0.0f, 0.0f, 0.35f}, false);
        u.costText = &Text(scene, money, "Cost", {0, 0}, {270, 100}, "0", 52.0f, {1.0f, 0.85f, 0.3f, 1});
        u.moneyOffer = &money;
        Entity& ad = Node(scene, &b, "Ad Offer", {0.5f, 0.5f}, {0, -130}, {280, 110});
        Image(ad, {0.0f, 0.0f, 0.0f, 0.35f}, false);
        Text(scene, ad, "Ad", {0, 0}, {270, 100}, "看广告升级", 42.0f);
        u.adOffer = &ad;
        // The button starts out showing its price; adOffer and moneyOffer are the handles for
        // swapping the two.
        ad.SetActive(false);
        // Pushed in the order of looks, so index 0 is health, 1 damage and 2 offline earnings.
        menu.upgradeButtons.push_back(&u);
    }

    // The pop-up covers the screen and takes every touch while it is open.
    Entity& offline = Node(scene, &root, "Offline Earnings", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretched over the whole root with raycast on, so it dims the menu and also catches touches
    // that miss the box.
    Image(offline, {0.0f, 0.0f, 0.0f, 0.6f}, true);
    // The contents are placed from the box's centre, whose edges lie 410 above and below. The
    // claim button, the lowest item, ends at -360; a further row needs a taller box.
    Entity& box = Node(scene, &offline, "Box", {0.5f, 0.5f}, {0, 0}, {860, 820});
    Image(box, {0.16f, 0.18f, 0.24f, 1.0f}, true);
    Text(scene, box, "Title", {0, 310}, {800, 110}, "离线收益", 76.0f);
    Text(scene, box, "Caption", {0, 200}, {800, 80}, "你不在的时候赚到了：", 46.0f);
    menu.offlineEarningsAmountText =
        &Text(scene, box, "Amount", {0, 90}, {800, 120}, "0", 96.0f, {1.0f, 0.85f, 0.3f, 1});
    menu.claimMultipliedButton =
        &Button(scene, box, "Claim x3", {0, -90}, {600, 140}, "看广告 三倍领取", {0.25f, 0.6f, 0.3f, 1});
    menu.offlineEarningsMultipliedAmountText =
        &Text(scene, box, "Multiplied Amount", {0, -185}, {600, 60}, "0", 44.0f, {1.0f, 0.85f, 0.3f, 1});
    menu.claimButton = &Button(scene, box, "Claim", {0, -300}, {600, 120}, "领取", {0.35f, 0.38f, 0.45f, 1});
    // The pop-up is left active here; this entity is the one to switch to show or hide all of it.
    menu.offlineEarningsParent = &offline;
    return menu;
}

}  // namespace vesk
