/*
 * Connects the native stall detector to the stored ANR count. Awake claims Instance, registers the
 * two message handlers, loads the count, and only then creates and starts the native side, so a
 * report finds both a handler and a loaded count. Reports come back by message to ANRDetected,
 * which logs, stores and sends the new total to analytics. The button methods go straight to the
 * native class through Call.
 */
#include "game/ads/SystemControlZQN.hpp"

#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "game/remote/FirebaseManager.hpp"
#include "game/remote/MessageReceiver.hpp"

namespace Zelquin {

void SystemControlZQN::Awake() {
  if (!Instance) {
    Instance = this;
    engine::Ref<SystemControlZQN> self(this);
    auto* receiver = Supermarket_Game::MessageReceiver::On(gameObject());
    receiver->Register("ANRDetected", this, [self](const std::string& info) {
      if (self) self->ANRDetected(info);
    });
    receiver->Register("DebugFromJava", this, [self](const std::string& text) {
      if (self) self->DebugFromJava(text);
    });
  } else {
    engine::Object::Destroy(this);
  }

  // Must come before "start": ANRDetected adds 1 to this value, so with 4 stored, a report handled
  // earlier would overwrite it with 1.
  int stored = engine::Settings::GetInt(PP_ANR_AMOUNT, 0);
  if (stored < 0) {
    engine::Log::Warning("[ANR tracker]: stored ANR count {} is negative; counting from 0", stored);
    stored = 0;
  }
  m_anrCount = stored;

  // The count is already loaded here, so HadANR still answers for earlier runs when there is no
  // native class.
  if (!m_SystemControlZQN.Exists()) {
    engine::Log::Warning("[ANR tracker]: native class \"{}\" is not available; ANRs are not detected", kNativeClass);
    return;
  }
  // Reports go to the live tracker's object, also when a duplicate calls.
  Call("create", {Instance->gameObject()->name()});
  Call("start");
}

void SystemControlZQN::OnDestroy() {
  // A duplicate registered no handlers, and its object may carry no receiver at all.
  if (auto* receiver = gameObject()->GetComponent<Supermarket_Game::MessageReceiver>()) receiver->Unregister(this);
}

void SystemControlZQN::Call(const char* method, sdk::BridgeArgs args) const {
  m_SystemControlZQN.CallStatic(method, std::move(args));
}

void SystemControlZQN::ANRDetected(const std::string& info) {
  engine::Log::Warning("[ANR tracker]: {}", info);
  // A count at the top of the range stays there rather than wrap.
  const int count = m_anrCount < std::numeric_limits<int>::max() ? m_anrCount + 1 : m_anrCount;
  // m_anrCount itself stays unchanged: with 2 loaded, the first and the third stall of a run both
  // write 3.
  engine::Settings::SetInt(PP_ANR_AMOUNT, count);
  engine::Settings::Save();
  if (auto analytics = Supermarket_Game::FirebaseManager::Instance) analytics->LogEvent("ANR", "count", std::to_string(count));
}

void SystemControlZQN::DebugFromJava(const std::string& text) { engine::Log::Warning("[FROM JAVA]: {}", text); }

void SystemControlZQN::CreateANR(engine::ui::Button* button) {
  if (button) button->SetInteractable(false);
  Call("forceANR");
}

void SystemControlZQN::InitSystemControlZQN(engine::ui::Button* button) {
  if (button) button->SetInteractable(false);
  Call("start");
}

}  // namespace Zelquin
