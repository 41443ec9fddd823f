#pragma once
// The developer overlay of the ads layer: every line the manager sends, with
// the time since start and a colour per log context, and buttons that clear
// the log, provoke a low-memory warning and provoke an ANR.
//
//   manager->m_enableDebugger = true;   // or --ads-debugger: the manager copies
//                                       // the "AdsManagerDebugger" template
//
// Lives from the manager's start-up to the end of the run (it survives scene
// loads); its log grows until cleared. Main thread.

#include <string>

#include "engine/core/Component.hpp"
#include "game/ads/AdTypes.hpp"

namespace engine::ui {
class Button;
class RichText;
}  // namespace engine::ui

namespace Zelquin {

class AdsDebugger : public engine::Component {
 public:
  engine::Ref<engine::ui::RichText> m_debugTexts;
  engine::Ref<engine::ui::Button> ANRButton;
  engine::Ref<engine::ui::Button> clearButton;
  engine::Ref<engine::ui::Button> lowMemoryButton;

  static constexpr const char* kTemplate = "AdsManagerDebugger";

  // The opening colour tag of a context; white for any value outside 1 to 5.
  static const char* ColorTag(AdLogContext context);
  // hh:mm:ss of the seconds since start; days are dropped.
  static std::string TimeString(double seconds);

  void DebugPrint(const std::string& text, bool eraseFirst = false);
  void ClearDebug();
  void ForceLowMemory();
  void ANR();

  void OnLogSent(const std::string& log, AdLogContext context);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool m_listening = false;
};

// Builds the overlay's template: a screen canvas, a panel kept inside the
// safe area, the log and the three buttons.
void BuildAdsDebuggerTemplate(engine::GameObject& root);
// Registers it under "AdsManagerDebugger".
void RegisterAdsDebuggerTemplate();

}  // namespace Zelquin
