#pragma once
// Counts application-not-responding stalls (ANRs) across runs, so the ads
// manager can change its policy for players who had one. Detection is the
// native watchdog's (bridge class "SystemControlZQN"); it reports each stall
// as the message "ANRDetected" to the object carrying this tracker.
//
//   adsObject->AddComponent<Zelquin::SystemControlZQN>();
//   if (Zelquin::SystemControlZQN::Instance->HadANR()) ...
//
// Attachable to any object; the ads manager attaches it to its own. The first
// one is Instance; a later one removes itself at the end of its first frame.
// Main thread; the stored count lives in engine::Settings.

#include <string>

#include "engine/core/Component.hpp"
#include "sdk/bridge/Bridge.hpp"

namespace engine::ui {
class Button;
}

namespace Zelquin {

class SystemControlZQN : public engine::Component {
 public:
  static inline engine::Ref<SystemControlZQN> Instance;
  static constexpr const char* PP_ANR_AMOUNT = "bKqdyq7u5zITYibD";
  static constexpr const char* kNativeClass = "SystemControlZQN";

  // An ANR was stored by an earlier run (never by this one).
  bool HadANR() const { return m_anrCount > 0; }
  int anrCount() const { return m_anrCount; }

  // Handlers of the watchdog's messages.
  void ANRDetected(const std::string& info);
  void DebugFromJava(const std::string& text);

  // Test buttons: provoke a stall (it blocks the main thread past the
  // watchdog's threshold), and start the watchdog again. Each first makes
  // `button` (may be null) non-interactive: one press is enough.
  void CreateANR(engine::ui::Button* button);
  void InitSystemControlZQN(engine::ui::Button* button);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Call(const char* method, sdk::BridgeArgs args = {}) const;

  sdk::NativeClass m_SystemControlZQN{kNativeClass};
  // As read when the tracker started: every ANR of a run stores the same
  // number, so the stored count grows by at most one per run.
  int m_anrCount = 0;
};

}  // namespace Zelquin
