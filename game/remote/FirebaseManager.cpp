/*
 * Each logging call takes one of two routes, chosen by isFirebaseReady_. Start launches the
 * dependency check, whose answer is posted to the main thread, where OnDependenciesChecked opens
 * the direct route, announces it and replays what had been queued. If the check fails or the
 * service is absent, the flag stays false and queued events are never replayed.
 */
#include "game/remote/FirebaseManager.hpp"

#include "engine/log/Log.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "sdk/firebase/Firebase.hpp"

namespace Supermarket_Game {

void FirebaseManager::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Object::Destroy(this);
    return;
  }
  Instance = this;
}

void FirebaseManager::Start() {
  // Destroy in Awake is deferred, so Start can still reach a duplicate; without this test it would
  // launch a second dependency check.
  if (IsDestroying()) return;
  auto* firebase = sdk::Firebase::Instance();
  if (!firebase) {
    engine::Log::Error("FirebaseManager: the analytics service is not running; analytics stays off for this run");
    return;
  }
  // A Ref instead of a bare `this`, because the component may be destroyed before the answer
  // arrives; the posted task tests it before the call.
  engine::Ref<FirebaseManager> self(this);
  // The answer comes on the service's thread: only the hand-over happens there.
  firebase->GetApp().CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
    engine::MainThreadQueue::Post([self, status] {
      if (self) self->OnDependenciesChecked(status);
    });
  });
}

void FirebaseManager::OnDependenciesChecked(sdk::DependencyStatus status) {
  if (status != sdk::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all Firebase dependencies: {}", sdk::ToString(status));
    return;
  }
  // Set before the event is raised, so a handler that logs sends directly. Such an event goes out
  // ahead of the queued ones, which are replayed only afterwards.
  isFirebaseReady_ = true;
  if (OnFirebaseInitialized.HasHandlers()) OnFirebaseInitialized.Raise();
  // Moved out first: nothing logged from here on may land in the queue, and a
  // failed replay must not leave half a queue behind.
  auto queued = std::move(eventList);
  // A moved-from vector is valid but its contents are unspecified; clear() guarantees that it is
  // empty.
  eventList.clear();
  for (const auto& event : queued) {
    // Send fails only when the service is gone, so the remaining events would fail too. Stopping
    // gives one warning instead of one per event, and the rest are discarded with `queued`.
    if (!Send(event.ToAnalyticsEvent())) break;
  }
}

bool FirebaseManager::Send(const sdk::AnalyticsEvent& event) {
  auto* firebase = sdk::Firebase::Instance();
  if (!firebase) {
    engine::Log::Warning("FirebaseManager: the analytics service is gone; \"{}\" not sent", event.name);
    return false;
  }
  firebase->GetAnalytics().LogEvent(event.name, event.parameters);
  return true;
}

// The member function hides the class of the same name in this scope, hence the fully qualified
// type below.
void FirebaseManager::FirebaseEvent(std::string text1, std::string text2, std::string text3) {
  ::Supermarket_Game::FirebaseEvent event(std::move(text1), std::move(text2), std::move(text3));
  if (isFirebaseReady_) {
    Send(event.ToAnalyticsEvent());
  } else {
    eventList.push_back(std::move(event));
  }
}

void FirebaseManager::LogEvent(std::string eventName, std::vector<sdk::AnalyticsParameter> parameters) {
  if (isFirebaseReady_) {
    Send({std::move(eventName), std::move(parameters)});
  } else {
    eventList.emplace_back(std::move(eventName), std::move(parameters));
  }
}

// Wraps the pair in a one-element list, so ("ANR", "count", "1") becomes event ANR with count = 1
// and follows the same queue-or-send choice.
void FirebaseManager::LogEvent(std::string eventName, std::string parameterName, std::string parameterValue) {
  LogEvent(std::move(eventName), std::vector<sdk::AnalyticsParameter>{{std::move(parameterName), std::move(parameterValue)}});
}

void FirebaseManager::FirebaseEventMultiParam(const std::string& evento,
                                              const std::vector<std::pair<std::string, std::string>>& paramameters) {
  if (!isFirebaseReady_ || paramameters.empty() || paramameters.size() > 3) return;
  sdk::AnalyticsEvent event{evento, {}};
  for (const auto& [name, value] : paramameters) event.parameters.push_back({name, value});
  Send(event);
}

void FirebaseManager::FirebaseButtonTapEvent(const std::string& value1, const std::string& value2) {
  if (!isFirebaseReady_) return;
  if (!Send({"button_tap", {{"button_name", value1}, {"button_screen_name", value2}}})) return;
  engine::Log::Info("FIREBASE_EVENT button_tap // button_name: {}, button_screen_name: {}", value1, value2);
}

}  // namespace Supermarket_Game
