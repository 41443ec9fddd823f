// Played-time phases and the banner reset of the ads manager.
#include <limits>

#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/IAdsSystem.hpp"

namespace Zelquin {

PhaseLengths AdsManager::Lengths() const {
  return {adsInfo.GetTimeNoAds(m_isLowMemoryDevice), adsInfo.GetTimeHighCPM(m_isLowMemoryDevice),
          adsInfo.GetTimeMediumCPM(m_isLowMemoryDevice)};
}

void AdsManager::InitAdmobPhases() {
  int stored = engine::Settings::GetInt(PLAYED_TIME_PPKEY, 0);
  if (stored < 0) {
    engine::Log::Warning("AdsManager: stored played time {} is negative; counting from 0", stored);
    stored = 0;
  }
  m_lastStoredTime = stored;
  // The phase of an earlier launch is found again without an event.
  m_currentAdPhase = PhaseForPlayedTime(m_lastStoredTime, Lengths());
  if (m_currentAdPhase != AdPhase::NORMAL_CPM) m_phasesSequence = StartCoroutine(ElapsedTimeSequence(kPlayedTimeStepSeconds));
}

engine::Coroutine AdsManager::ElapsedTimeSequence(int saveIntervalSeconds) {
  while (m_currentAdPhase != AdPhase::NORMAL_CPM) {
    co_await engine::WaitForSeconds{static_cast<float>(saveIntervalSeconds)};
    // A count at the top of the range stays there rather than wrap.
    if (m_lastStoredTime <= std::numeric_limits<int>::max() - saveIntervalSeconds) m_lastStoredTime += saveIntervalSeconds;
    engine::Settings::SetInt(PLAYED_TIME_PPKEY, m_lastStoredTime);
    const auto current = m_currentAdPhase.value_or(AdPhase::NO_ADS);
    const auto next = NextPhase(current, m_lastStoredTime, Lengths());
    if (!next) continue;
    m_currentAdPhase = *next;
    switch (*next) {
      case AdPhase::HIGH_CPM:
        Log("HighCPM phase started", AdLogContext::GENERAL, true);
        OnAdPhaseChanged.Raise(m_currentAdPhase);
        engine::Settings::Save();
        ShowWishedBanner();
        break;
      case AdPhase::MEDIUM_CPM:
      case AdPhase::NORMAL_CPM: {
        OnAdPhaseChanged.Raise(m_currentAdPhase);
        Log(*next == AdPhase::MEDIUM_CPM ? "MediumCPM phase started" : "NormalCPM phase started", AdLogContext::GENERAL,
            true);
        engine::Settings::Save();
        // A banner on screen stays; one wished but not showing is asked for
        // again, now with this phase's unit.
        auto* backend = AdsSystem();
        if (backend && backend->ShouldShowBanner() && !backend->IsBannerShowing()) ResetBannerSystem();
        break;
      }
      case AdPhase::NO_ADS: break;
    }
  }
}

void AdsManager::ResetBannerSystem() { StartCoroutine(BannerReset()); }

engine::Coroutine AdsManager::BannerReset() {
  m_isBannerResetRunning = true;
  if (auto* backend = AdsSystem()) backend->DestroyBanner();
  co_await engine::WaitForSeconds{10.0f};
  m_isBannerResetRunning = false;
  ShowWishedBanner();
}

}  // namespace Zelquin
