#pragma once
// The game's single entry to analytics. Until the service's dependency check
// succeeds, events are queued; afterwards they go out at once. It also holds
// the readiness flags the remote configuration and the ads manager wait for.
//
//   if (auto fm = FirebaseManager::Instance) fm->LogEvent("ANR", "count", "1");
//
// One per run, on a persistent service object (see Services). A later copy
// removes itself at the end of the frame and does nothing meanwhile.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/remote/FirebaseEvent.hpp"
#include "sdk/firebase/Analytics.hpp"
#include "sdk/firebase/FirebaseProfile.hpp"

namespace Supermarket_Game {

class FirebaseManager : public engine::Component {
 public:
  static inline engine::Ref<FirebaseManager> Instance;
  // Raised once, on the main thread, when the dependency check succeeded.
  static inline engine::Event<> OnFirebaseInitialized;

  bool isFirebaseReady_ = false;
  // Written by RemoteConfigManager after a fetch that completed; polled by the
  // ads manager.
  bool isRemoteReady_ = false;
  // Events logged before readiness, in logging order.
  std::vector<::Supermarket_Game::FirebaseEvent> eventList;

  void FirebaseEvent(std::string text1, std::string text2, std::string text3);
  void LogEvent(std::string eventName, std::vector<sdk::AnalyticsParameter> parameters);
  void LogEvent(std::string eventName, std::string parameterName, std::string parameterValue);
  // One string parameter per pair, for 1 to 3 pairs; anything else, and any
  // call before readiness, is dropped.
  void FirebaseEventMultiParam(const std::string& evento,
                               const std::vector<std::pair<std::string, std::string>>& paramameters);
  // Dropped, silently, before readiness.
  void FirebaseButtonTapEvent(const std::string& value1, const std::string& value2);
  bool IsFireBaseReady() const { return isFirebaseReady_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnDependenciesChecked(sdk::DependencyStatus status);
  // False when the analytics service is gone.
  bool Send(const sdk::AnalyticsEvent& event);
};

}  // namespace Supermarket_Game
