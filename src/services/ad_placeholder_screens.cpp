/*
 * Builds three hidden screens once and afterwards only switches them on and off. Opening an
 * interstitial or a rewarded ad stores the caller's callbacks, notes the real time and stops the
 * game's clock; a button press or the timeout in OnUpdate ends it. Ending hides the screen,
 * restores the clock if no other ad still covers the game, and calls back last. The banner takes
 * no part in the freezing or the callbacks.
 */
#include "services/ad_placeholder_screens.h"

#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace vesk {
namespace {

/// Raycasts see only the "UI" layer.
Entity& OnUiLayer(Entity& e) {
    const int l = Layers::Current().NameToLayer("UI");
    // A negative index (no such layer) falls back to layer 0.
    e.SetLayer(l < 0 ? 0 : l);
    return e;
}

Entity& Panel(Scene& scene, const char* name, Entity& parent, glm::vec4 color) {
    Entity& e = OnUiLayer(scene.CreateEntity(name, &parent.GetTransform()));
    e.AddComponent<UiRect>().Stretch();
    e.AddComponent<UiImage>().Color = color;
    return e;
}

void Label(Scene& scene, Entity& parent, const char* text, float size, glm::vec2 at, glm::vec2 box) {
    Entity& e = OnUiLayer(scene.CreateEntity("Label", &parent.GetTransform()));
    e.AddComponent<UiRect>().Place({0.5f, 0.5f}, at, box);
    UiText& t = e.AddComponent<UiText>();
    t.Text = text;
    t.FontSize = size;
    t.Alignment = TextAnchor::MiddleCenter;
    // Keeps the text out of raycasts, so that a press on a button's label is taken by the button.
    t.RaycastTarget = false;
}

UiButton& Button(Scene& scene, Entity& parent, const char* name, const char* text, glm::vec2 at,
                 glm::vec4 color) {
    Entity& e = OnUiLayer(scene.CreateEntity(name, &parent.GetTransform()));
    e.AddComponent<UiRect>().Place({0.5f, 0.5f}, at, {420.0f, 140.0f});
    e.AddComponent<UiImage>().Color = color;
    UiButton& b = e.AddComponent<UiButton>();
    // The text box leaves 10 units free at either side of the 420 wide button, and 5 above and
    // below within its height of 140.
    Label(scene, e, text, 56.0f, {0, 0}, {400.0f, 130.0f});
    return b;
}

}  // namespace

void AdPlaceholderScreens::OnCreate() {
    Scene& scene = GetScene();
    Entity& root = OnUiLayer(GetEntity());
    if (!root.GetComponent<UiRect>()) root.AddComponent<UiRect>();
    // Above every game screen.
    if (!root.GetComponent<UiCanvas>()) root.AddComponent<UiCanvas>().SortOrder = 1000;

    _inter = &Panel(scene, "Fake Interstitial", root, {0.08f, 0.08f, 0.12f, 0.97f});
    Label(scene, *_inter, "广告", 110.0f, {0, 300}, {900, 200});
    Label(scene, *_inter, "（测试用的插页广告）", 52.0f, {0, 120}, {900, 120});
    _close = &Button(scene, *_inter, "Close", "关闭", {0, -300}, {0.35f, 0.35f, 0.4f, 1});
    _close->OnClick.Add([this] { CloseInterstitial(); });
    _inter->SetActive(false);

    _rewarded = &Panel(scene, "Fake Rewarded", root, {0.05f, 0.1f, 0.08f, 0.97f});
    Label(scene, *_rewarded, "奖励广告", 110.0f, {0, 300}, {900, 200});
    Label(scene, *_rewarded, "（测试用的激励广告）", 52.0f, {0, 120}, {900, 120});
    _watched = &Button(scene, *_rewarded, "Watched", "看完了", {0, -200}, {0.2f, 0.6f, 0.3f, 1});
    _skip = &Button(scene, *_rewarded, "Skip", "跳过", {0, -400}, {0.45f, 0.3f, 0.3f, 1});
    _watched->OnClick.Add([this] { EndRewarded(true); });
    _skip->OnClick.Add([this] { EndRewarded(false); });
    _rewarded->SetActive(false);

    _banner = &OnUiLayer(scene.CreateEntity("Fake Banner", &root.GetTransform()));
    _banner->AddComponent<UiRect>().Place({0.5f, 0.0f}, {0, 60}, {1080, 120});
    UiImage& strip = _banner->AddComponent<UiImage>();
    strip.Color = {0.9f, 0.85f, 0.3f, 0.9f};
    // The strip stays up during play, so it must not take presses meant for what lies under it.
    strip.RaycastTarget = false;
    Label(scene, *_banner, "横幅广告（测试）", 44.0f, {0, 0}, {1000, 110});
    _banner->SetActive(false);
}

void AdPlaceholderScreens::OnDestroy() {
    // A scene unloaded under an open ad never resumes this scene's time; nothing to restore.
    _frozen = false;
}

void AdPlaceholderScreens::Freeze() {
    // A second ad opened over the first must not save the scale again: with a scale of 1 before
    // the first ad it would save 0, and Unfreeze would leave the game stopped.
    if (_frozen) return;
    _scaleBefore = Time::PendingTimeScale();
    _frozen = true;
    Time::SetTimeScale(0.0f);
}

void AdPlaceholderScreens::Unfreeze() {
    if (!_frozen) return;
    _frozen = false;
    Time::SetTimeScale(_scaleBefore);
}

void AdPlaceholderScreens::ShowInterstitial(AdCallback closed) {
    _onClosed = std::move(closed);
    // Real time, because scaled time stands still while the ad is open. Both kinds of ad share
    // this one field, so the later one to open restarts the timeout.
    _openedAt = Time::RealtimeSinceStartup();
    _inter->SetActive(true);
    Freeze();
}

void AdPlaceholderScreens::ShowRewarded(AdCallback watched, AdCallback skipped) {
    _onWatched = std::move(watched);
    _onSkipped = std::move(skipped);
    _openedAt = Time::RealtimeSinceStartup();
    _rewarded->SetActive(true);
    Freeze();
}

void AdPlaceholderScreens::ShowBanner() {
    _banner->SetActive(true);
}

bool AdPlaceholderScreens::InterstitialShowing() const {
    // The pointer is null until OnCreate has run. The Show methods do not test for that, so they
    // need OnCreate first.
    return _inter && _inter->ActiveSelf();
}

bool AdPlaceholderScreens::RewardedShowing() const {
    return _rewarded && _rewarded->ActiveSelf();
}

bool AdPlaceholderScreens::BannerShowing() const {
    return _banner && _banner->ActiveSelf();
}

void AdPlaceholderScreens::CloseInterstitial() {
    if (!InterstitialShowing()) return;
    _inter->SetActive(false);
    if (!RewardedShowing()) Unfreeze();
    AdCallback cb = std::move(_onClosed);
    // A moved-from callable need not be empty, so the field is cleared by hand, and before the
    // call, which may store a new callback by opening another ad.
    _onClosed = nullptr;
    if (cb) cb();
}

void AdPlaceholderScreens::EndRewarded(bool watched) {
    if (!RewardedShowing()) return;
    _rewarded->SetActive(false);
    if (!InterstitialShowing()) Unfreeze();
    // Both callbacks are taken out though one at most is called, so the unused one is released
    // here as well.
    AdCallback w = std::move(_onWatched), s = std::move(_onSkipped);
    _onWatched = nullptr;
    _onSkipped = nullptr;
    // The reward runs game code (a revive sets the time scale); it comes after the unfreeze.
    if (watched && w) w();
    if (!watched && s) s();
}

void AdPlaceholderScreens::OnUpdate() {
    if (AutoAnswerSeconds <= 0) return;
    // With 2 seconds set and an ad opened at 10.0, nothing happens at 11.9 and the ad is answered
    // at 12.0.
    if (Time::RealtimeSinceStartup() - _openedAt < AutoAnswerSeconds) return;
    if (RewardedShowing()) EndRewarded(true);
    if (InterstitialShowing()) CloseInterstitial();
}

}  // namespace vesk
