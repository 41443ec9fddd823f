/*
 * Turns the ads manager's log events into coloured lines in one rich text. While enabled, the
 * component listens to AdsManager::OnLogSent; each event gets a time stamp and colour, and
 * DebugPrint appends it to the text. The buttons are wired in Awake and released in OnDestroy,
 * apart from the log subscription, which follows enable and disable.
 */
#include "game/ads/debugger/AdsDebugger.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RichText.hpp"
#include "game/ads/AdsManager.hpp"

namespace Zelquin {

// Returns only the opening tag; the caller has to add the closing one, as OnLogSent does.
const char* AdsDebugger::ColorTag(AdLogContext context) {
  switch (context) {
    case AdLogContext::BANNER: return "<color=#00FFFF>";
    case AdLogContext::INTERSTITIAL: return "<color=#00FF00>";
    case AdLogContext::REWARDED: return "<color=yellow>";
    case AdLogContext::REWARDED_INTERSTITIAL: return "<color=#FF7F00>";
    case AdLogContext::APP_OPEN_AD: return "<color=#FF80FF>";
    case AdLogContext::GENERAL: break;
  }
  return "<color=white>";
}

std::string AdsDebugger::TimeString(double seconds) {
  // Written as a negated test so that NaN also becomes 0; converting NaN to an integer below would
  // be undefined.
  if (!(seconds > 0)) seconds = 0;
  // 93784.9 becomes 93784: 26 hours wrap to 2, then 3 minutes and 4 seconds, giving "02:03:04".
  const auto whole = static_cast<long long>(std::floor(seconds));
  const long long hours = (whole / 3600) % 24;  // a time span's hours field: days are dropped
  const long long minutes = (whole / 60) % 60;
  const long long secs = whole % 60;
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
}

void AdsDebugger::Awake() {
  // The buttons of a template copy come without handlers: wire this copy's own.
  if (clearButton) clearButton->onClick.Add<&AdsDebugger::ClearDebug>(this);
  if (lowMemoryButton) lowMemoryButton->onClick.Add<&AdsDebugger::ForceLowMemory>(this);
  if (ANRButton) ANRButton->onClick.Add<&AdsDebugger::ANR>(this);
}

void AdsDebugger::OnDestroy() {
  if (clearButton) clearButton->onClick.Remove<&AdsDebugger::ClearDebug>(this);
  if (lowMemoryButton) lowMemoryButton->onClick.Remove<&AdsDebugger::ForceLowMemory>(this);
  if (ANRButton) ANRButton->onClick.Remove<&AdsDebugger::ANR>(this);
}

void AdsDebugger::Start() {
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  // Erases first, so the version is the top line and lines that came in before Start are dropped.
  DebugPrint(std::string("Supermarket ") + SM_VERSION, true);
}

void AdsDebugger::OnEnable() {
  // Keeps the subscription single; a second Add could print each line twice.
  if (m_listening) return;
  AdsManager::OnLogSent.Add<&AdsDebugger::OnLogSent>(this);
  m_listening = true;
}

void AdsDebugger::OnDisable() {
  if (!m_listening) return;
  AdsManager::OnLogSent.Remove<&AdsDebugger::OnLogSent>(this);
  m_listening = false;
}

void AdsDebugger::OnLogSent(const std::string& log, AdLogContext context) {
  // Real time: a paused or slowed game still shows when a line came.
  DebugPrint(std::string(ColorTag(AdLogContext::GENERAL)) + "[" + TimeString(engine::Time::realtimeSinceStartup()) +
             "] </color>" + ColorTag(context) + log + "</color>");
}

void AdsDebugger::DebugPrint(const std::string& text, bool eraseFirst) {
  if (eraseFirst) ClearDebug();
  if (!m_debugTexts) return;
  // Rewrites the whole text for each line, so the cost of a line grows with the log until
  // ClearDebug empties it.
  m_debugTexts->SetText(m_debugTexts->text() + text + "\n");
}

void AdsDebugger::ClearDebug() {
  if (m_debugTexts) m_debugTexts->SetText("");
}

void AdsDebugger::ForceLowMemory() { AdsManager::ForceLowMemoryEvent(); }

void AdsDebugger::ANR() { AdsManager::ForceANR(ANRButton.get()); }

}  // namespace Zelquin
