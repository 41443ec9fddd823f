#pragma once
// Where the simulated networks put the ads they show. A window installs a
// presenter that draws them; without one (headless runs, tests) nothing is
// drawn and a full-screen ad ends by itself once its time is up, as if
// watched to the end.
//
//   sdk::AdScreen::SetPresenter(&overlay);   // the window, before the game
//   sdk::AdScreen::SetPresenter(nullptr);    // before the presenter goes
//
// Main thread only: the networks show on the thread that asked them to.

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/adnet/AdKind.hpp"

namespace sdk {

struct FullScreenShow {
  std::string network{};
  AdKind kind = AdKind::Interstitial;
  std::string unitId{};
  double seconds = 5;           // how long the ad runs
  double closeButtonAfter = 3;  // the close button appears after this long
  // Main thread, once: the player closed the ad, after watching it all or not.
  std::function<void(bool watchedToEnd)> finish{};
  // Main thread: the player tapped the ad.
  std::function<void()> click{};
};

struct BannerShow {
  std::uint64_t id = 0;
  std::string network{};
  std::string unitId{};
  bool top = false;
  int widthDp = 320;
  int heightDp = 50;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void ShowFullScreen(FullScreenShow show) = 0;
  virtual void ShowBanner(const BannerShow& banner) = 0;
  virtual void HideBanner(std::uint64_t id) = 0;
};

class AdScreen {
 public:
  static void SetPresenter(AdPresenter* presenter);
  static AdPresenter* Presenter();
};

}  // namespace sdk
