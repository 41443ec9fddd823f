#pragma once
// The analytics service's start-up check: answers, after the profile's delay,
// whether the service's dependencies are available.
//
//   app.CheckAndFixDependenciesAsync([](sdk::DependencyStatus s) {
//     engine::MainThreadQueue::Post([s] { OnChecked(s); });
//   });
//
// `done` runs on the service's worker thread. Destroying the app drops a check
// that has not answered yet; never do it from inside `done`.

#include <functional>

#include "sdk/common/Worker.hpp"
#include "sdk/firebase/FirebaseProfile.hpp"

namespace sdk {

class FirebaseApp {
 public:
  explicit FirebaseApp(const FirebaseProfile& profile);

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

 private:
  int delayMs_;
  DependencyStatus status_;
  Worker worker_{"sdk-firebase"};
};

}  // namespace sdk
