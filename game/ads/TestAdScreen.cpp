/*
 * Draws simulated ads as canvases built in code and kept across scene loads. ShowFullScreen builds
 * the cover, labels and close button, mutes the game and moves the request into a TestAdView,
 * which from then on owns the ad's timing and its end. That view reports the result through
 * show.finish exactly once, from Close or from OnDestroy, and puts the sound back first. Banners
 * need no such component: banners_ maps each id to its canvas, so that HideBanner can find it
 * again.
 */
#include "game/ads/TestAdScreen.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/SceneKit.hpp"

namespace kit = Supermarket_Game::kit;

namespace Zelquin {
namespace {

// Banners use one less, 4999, so a full-screen ad covers them.
constexpr int kOverlayOrder = 5000;

const char* KindName(sdk::AdKind kind) {
  switch (kind) {
    case sdk::AdKind::Banner: return "Banner";
    case sdk::AdKind::Interstitial: return "Interstitial";
    case sdk::AdKind::Rewarded: return "Rewarded";
    case sdk::AdKind::RewardedInterstitial: return "Rewarded interstitial";
    case sdk::AdKind::AppOpen: return "App open";
  }
  return "";
}

// One full-screen test ad on screen: counts its time by the real clock (the
// game may be paused behind it), shows the close button when allowed, and
// ends the ad once when pressed.
class TestAdView : public engine::Component {
 public:
  sdk::FullScreenShow show;
  engine::Ref<engine::ui::Button> close;
  engine::Ref<engine::ui::Text> countdown;
  // The mute state from before the ad, put back at its end so that a player who had muted the game
  // stays muted.
  bool wasMuted = false;

  void Close() {
    if (finished_) return;
    // Set before the callback and the Destroy below, so neither a second press nor OnDestroy can
    // report the ad's end again.
    finished_ = true;
    engine::Audio::SetMuted(wasMuted);
    // The argument says whether the ad was watched to its end: with seconds at 30, closing at 12
    // passes false and closing at 30 or later passes true.
    if (show.finish) show.finish(elapsed_ >= show.seconds);
    engine::Object::Destroy(gameObject());
  }
  void Tap() {
    if (show.click) show.click();
  }

 protected:
  void Start() override {
    if (close) close->onClick.Add<&TestAdView::Close>(this);
    Refresh();
  }
  void Update() override {
    elapsed_ += engine::Time::unscaledDeltaTime();
    Refresh();
  }
  void OnDestroy() override {
    // The runtime went first: the network still hears that the ad ended.
    if (!finished_) {
      finished_ = true;
      engine::Audio::SetMuted(wasMuted);
      // An ad torn down without a press of the close button counts as not watched, however much
      // time has passed.
      if (show.finish) show.finish(false);
    }
  }

 private:
  // Runs each frame. The close button follows closeButtonAfter for all kinds, while the countdown
  // text stays empty unless the kind is rewarded.
  void Refresh() {
    if (close) close->gameObject()->SetActive(elapsed_ >= show.closeButtonAfter);
    if (!countdown) return;
    if (!sdk::IsRewarded(show.kind)) return;
    const double left = show.seconds - elapsed_;
    // Rounding up keeps the text from showing 0 s: 4.2 left reads 5 and 0.3 reads 1. The text
    // turns to "Reward earned!" at the moment Close would start to pass true.
    countdown->SetText(left > 0 ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(left))) : "Reward earned!");
  }
  double elapsed_ = 0;
  bool finished_ = false;
};

}  // namespace

TestAdScreen::TestAdScreen() { sdk::AdScreen::SetPresenter(this); }

TestAdScreen::~TestAdScreen() {
  // A presenter installed after this one is left in place.
  if (sdk::AdScreen::Presenter() == this) sdk::AdScreen::SetPresenter(nullptr);
}

void TestAdScreen::ShowFullScreen(sdk::FullScreenShow show) {
  engine::Transform* canvas = kit::MakeCanvas("TestAd", kOverlayOrder);
  engine::SceneManager::DontDestroyOnLoad(canvas->gameObject());
  auto* cover = kit::MakeImage(canvas, "TestAdCover", "", kit::kCenter, {0, 0}, {1400, 800});
  cover->SetColor(engine::Color::FromBytes(40, 44, 70));
  auto* tapArea = cover->gameObject()->AddComponent<engine::ui::Button>();
  kit::MakeImage(canvas, "TestAdBadge", "ads_test_badge", kit::kTop, {0, -40}, {300, 100});
  kit::MakeText(canvas, "TestAdLabel", "TEST AD", kit::kTop, {0, -40}, {300, 100}, 40, engine::Color::FromBytes(59, 42, 74));
  kit::MakeText(canvas, "TestAdFormat", KindName(show.kind), kit::kCenter, {0, 90}, {1000, 90}, 64);
  kit::MakeText(canvas, "TestAdUnit", show.network + "  " + show.unitId, kit::kCenter, {0, 10}, {1100, 50}, 26,
                engine::Color::FromBytes(200, 205, 230));
  auto* countdown = kit::MakeText(canvas, "TestAdCountdown", "", kit::kCenter, {0, -90}, {800, 70}, 40,
                                  engine::Color::FromBytes(255, 210, 63));
  auto* close = kit::MakeButton(canvas, kCloseButtonName, "ads_close", kit::kTopRight, {-30, -30}, {96, 96});
  auto* view = canvas->gameObject()->AddComponent<TestAdView>();
  // Read before muting; the other way round it would save true, and the game would stay silent
  // after the ad.
  view->wasMuted = engine::Audio::muted();
  engine::Audio::SetMuted(true);
  // The labels above read show's kind, network and unitId, so the move has to come after them;
  // below it, only view->show may be used.
  view->show = std::move(show);
  view->close = close;
  view->countdown = countdown;
  tapArea->onClick.Add<&TestAdView::Tap>(view);
  // Sets the first state at once, without waiting for the view's own Refresh. A closeButtonAfter
  // of 0 shows the button immediately.
  close->gameObject()->SetActive(view->show.closeButtonAfter <= 0);
}

void TestAdScreen::ShowBanner(const sdk::BannerShow& banner) {
  // Showing an id again replaces its banner. Without this, the old canvas would lose its map entry
  // and HideBanner could no longer reach it.
  HideBanner(banner.id);
  engine::Transform* canvas = kit::MakeCanvas("TestBanner", kOverlayOrder - 1);
  engine::SceneManager::DontDestroyOnLoad(canvas->gameObject());
  // Density-independent pixels on a phone-sized 1280x720 layout.
  constexpr float kScale = 1.4f;
  // A 320x50 banner becomes 448x70 units; one 1000 wide would be 1400 and is cut to the layout's
  // 1280. The text size below follows the height: 70 gives 31.5, capped at 24.
  const engine::Vec2 size{std::min(1280.0f, banner.widthDp * kScale), banner.heightDp * kScale};
  const engine::Vec2 anchor = banner.top ? kit::kTop : kit::kBottom;
  auto* strip = kit::MakeImage(canvas, "TestBannerStrip", "", anchor, {0, 0}, size);
  strip->SetColor(engine::Color::FromBytes(255, 210, 63));
  // The strip shows where the ad sits but lets touches through: the scenes'
  // own controls under it stay usable while a stand's layout does not yet
  // keep clear of the banner.
  strip->SetRaycastTarget(false);
  kit::MakeText(canvas, "TestBannerText", "Test banner  " + banner.unitId, anchor, {0, 0}, size,
                std::min(24.0f, size.y * 0.45f), engine::Color::FromBytes(59, 42, 74));
  banners_[banner.id] = canvas->gameObject();
}

void TestAdScreen::HideBanner(std::uint64_t id) {
  const auto it = banners_.find(id);
  if (it == banners_.end()) return;
  // The canvas may already be gone, so the reference is tested; the entry is erased either way. An
  // unknown id does nothing.
  if (it->second) engine::Object::Destroy(it->second.get());
  banners_.erase(it);
}

}  // namespace Zelquin
