#include "game/ads/AppOpenAdLoading.hpp"

#include <cstdlib>

#include "engine/settings/Settings.hpp"
#include "game/ads/AdsManager.hpp"

namespace Zelquin {

bool AppOpenAdLoading::IsDue(int launch, int frequency) {
  if (frequency == 0) return false;
  // |INT_MIN| does not fit an int; no launch count reaches it anyway.
  const long long every = std::llabs(static_cast<long long>(frequency));
  return static_cast<long long>(launch) % every == 0;
}

void AppOpenAdLoading::Run(const std::vector<std::function<void()>>& actions) {
  for (const auto& action : actions)
    if (action) action();
}

void AppOpenAdLoading::Awake() {
  if (m_loadingScreen) m_loadingScreen->SetActive(false);
}

void AppOpenAdLoading::Start() {
  Run(m_StopApp);
  AdsManager* manager = AdsManager::Instance.get();
  if (!manager || !manager->m_useAppOpenAd || !manager->m_checkForAppOpenAdAtStartup) {
    m_released = true;
    Run(m_InitApp);
    return;
  }
  // Once per run of the app, even if the start-up scene is loaded again.
  manager->m_checkForAppOpenAdAtStartup = false;

  const int launch = engine::Settings::GetInt(PP_TIMES_OPENED, 0) + 1;
  const bool due = IsDue(launch, manager->m_appOpenAdFrequency);
  engine::Settings::SetInt(PP_TIMES_OPENED, due ? 0 : launch);
  engine::Settings::Save();

  bool loaded = false;
  if (due) {
    loaded = AdsManager::IsAppOpenAdLoaded();
    if (!loaded) SubscribeLoaded(true);
    SubscribeClosed(true);
  }
  m_waitForAppOpenAdCR = StartCoroutine(WaitForAppOpenAd(!due, due && loaded));
}

engine::Coroutine AppOpenAdLoading::WaitForAppOpenAd(bool fake, bool loaded) {
  if (m_loadingScreen) m_loadingScreen->SetActive(true);
  if (!fake && loaded) {
    co_await engine::WaitForSeconds{1.0f};
    RequestShow();
    co_return;
  }
  co_await engine::WaitForSeconds{m_maxTimeInSeconds};
  if (!fake) SubscribeLoaded(false);
  Hide();
}

void AppOpenAdLoading::RequestShow() {
  // An ad that neither shows nor closes (refused, or failed to show) raises
  // no close: the same time-out then lets the start-up go on. An ad that
  // opens (its ready state drops) keeps the screen until it is closed.
  SubscribeOpened(true);
  m_waitForAppOpenAdCR = StartCoroutine(ReleaseAfterShowRequest());
  AdsManager::ShowAppOpenAd();
}

void AppOpenAdLoading::OnAdStateChanged(AdFormat format, bool isLoaded) {
  if (format != AdFormat::APP_OPEN_AD || isLoaded) return;
  SubscribeOpened(false);
  if (m_waitForAppOpenAdCR.Running()) StopCoroutine(m_waitForAppOpenAdCR);
}

engine::Coroutine AppOpenAdLoading::ReleaseAfterShowRequest() {
  co_await engine::WaitForSeconds{m_maxTimeInSeconds};
  Hide();
}

void AppOpenAdLoading::OnAppOpenAdLoaded() {
  if (m_waitForAppOpenAdCR.Running()) StopCoroutine(m_waitForAppOpenAdCR);
  SubscribeLoaded(false);
  RequestShow();
}

void AppOpenAdLoading::OnAppOpenAdClosed() {
  if (m_waitForAppOpenAdCR.Running()) StopCoroutine(m_waitForAppOpenAdCR);
  Hide();
}

void AppOpenAdLoading::Hide() {
  SubscribeClosed(false);
  SubscribeOpened(false);
  if (m_released) return;
  m_released = true;
  if (m_loadingScreen) m_loadingScreen->SetActive(false);
  Run(m_InitApp);
}

void AppOpenAdLoading::OnDestroy() {
  SubscribeLoaded(false);
  SubscribeClosed(false);
  SubscribeOpened(false);
  // Whatever it held must not stay held once it is gone.
  if (!m_released) {
    m_released = true;
    Run(m_InitApp);
  }
}

void AppOpenAdLoading::SubscribeLoaded(bool on) {
  if (on == m_loadedSubscribed) return;
  m_loadedSubscribed = on;
  if (on) {
    AdsManager::OnAppOpenAdLoaded.Add<&AppOpenAdLoading::OnAppOpenAdLoaded>(this);
  } else {
    AdsManager::OnAppOpenAdLoaded.Remove<&AppOpenAdLoading::OnAppOpenAdLoaded>(this);
  }
}

void AppOpenAdLoading::SubscribeClosed(bool on) {
  if (on == m_closedSubscribed) return;
  m_closedSubscribed = on;
  if (on) {
    AdsManager::OnAppOpenAdClosed.Add<&AppOpenAdLoading::OnAppOpenAdClosed>(this);
  } else {
    AdsManager::OnAppOpenAdClosed.Remove<&AppOpenAdLoading::OnAppOpenAdClosed>(this);
  }
}

void AppOpenAdLoading::SubscribeOpened(bool on) {
  if (on == m_openedSubscribed) return;
  m_openedSubscribed = on;
  if (on) {
    AdsManager::OnAdStateChanged.Add<&AppOpenAdLoading::OnAdStateChanged>(this);
  } else {
    AdsManager::OnAdStateChanged.Remove<&AppOpenAdLoading::OnAdStateChanged>(this);
  }
}

}  // namespace Zelquin
