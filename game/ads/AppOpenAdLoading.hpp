#pragma once
// Holds the start-up behind a loading screen once per run and shows an
// app-open ad on every n-th launch (the manager's m_appOpenAdFrequency),
// then lets the start-up go on. It only asks: the manager and the network
// still apply the phase and their own checks.
//
//   auto* loading = startupObject->AddComponent<Zelquin::AppOpenAdLoading>();
//   loading->m_loadingScreen = screen;
//   loading->m_StopApp = {[] { StartupHold::Hold(); }};
//   loading->m_InitApp = {[] { StartupHold::Release(); }};
//
// Lives in the start-up scene. The launch count is kept in the settings
// store. Main thread.

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Coroutine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ads/AdTypes.hpp"

namespace Zelquin {

class AppOpenAdLoading : public engine::Component {
 public:
  // Launches counted since the last launch that was due an app-open ad.
  static constexpr const char* PP_TIMES_OPENED = "RzME^er1bauK1uDE5aO$o$Z";

  engine::Ref<engine::GameObject> m_loadingScreen;
  float m_maxTimeInSeconds = 2;
  std::vector<std::function<void()>> m_StopApp;
  std::vector<std::function<void()>> m_InitApp;

  // Whether launch number `launch` is due an ad: never with a frequency of
  // 0; a negative frequency -k acts like k.
  static bool IsDue(int launch, int frequency);

  // State, for tests.
  bool waiting() const { return m_waitForAppOpenAdCR.Running(); }
  bool released() const { return m_released; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Coroutine WaitForAppOpenAd(bool fake, bool loaded);
  engine::Coroutine ReleaseAfterShowRequest();
  void RequestShow();
  void OnAppOpenAdLoaded();
  void OnAppOpenAdClosed();
  void OnAdStateChanged(AdFormat format, bool isLoaded);
  void Hide();
  void SubscribeLoaded(bool on);
  void SubscribeClosed(bool on);
  void SubscribeOpened(bool on);
  static void Run(const std::vector<std::function<void()>>& actions);

  engine::CoroutineHandle m_waitForAppOpenAdCR;
  bool m_loadedSubscribed = false;
  bool m_closedSubscribed = false;
  bool m_openedSubscribed = false;
  bool m_released = false;
};

}  // namespace Zelquin
