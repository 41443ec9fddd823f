/*
 * Answers the dependency check with the status copied from the profile, on its own worker thread
 * after the configured delay.
 */
#include "sdk/firebase/FirebaseApp.hpp"

#include <utility>

namespace sdk {

FirebaseApp::FirebaseApp(const FirebaseProfile& profile)
    : delayMs_(profile.dependencyDelayMs), status_(profile.dependencyStatus) {}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  worker_.Post([status = status_, done = std::move(done)] { done(status); }, std::chrono::milliseconds(delayMs_));
}

}  // namespace sdk
