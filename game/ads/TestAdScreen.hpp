#pragma once
// Shows the simulated networks' ads in the window: a full-screen ad covers the
// game as a clearly marked test ad with its format and unit id, and a close
// button that appears after a few seconds; a rewarded ad counts down and only
// a watch to the end earns the reward; a banner is a strip of its size at its
// position. Game audio is silent while a full-screen ad shows.
//
//   Zelquin::TestAdScreen screen;              // windowed runs, for the session
//   sdk::AdScreen::SetPresenter(&screen);
//
// The objects it makes survive scene loads and are gone with the runtime.
// Main thread; uninstalls itself when destroyed.

#include <cstdint>
#include <map>

#include "engine/core/Ref.hpp"
#include "sdk/adnet/AdScreen.hpp"

namespace engine {
class GameObject;
}

namespace Zelquin {

class TestAdScreen : public sdk::AdPresenter {
 public:
  TestAdScreen();
  ~TestAdScreen() override;
  TestAdScreen(const TestAdScreen&) = delete;
  TestAdScreen& operator=(const TestAdScreen&) = delete;

  void ShowFullScreen(sdk::FullScreenShow show) override;
  void ShowBanner(const sdk::BannerShow& banner) override;
  void HideBanner(std::uint64_t id) override;

  // The name of a full-screen ad's close button (the bot taps it).
  static constexpr const char* kCloseButtonName = "TestAdClose";

 private:
  std::map<std::uint64_t, engine::Ref<engine::GameObject>> banners_;
};

}  // namespace Zelquin
