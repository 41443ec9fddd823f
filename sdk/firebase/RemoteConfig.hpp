#pragma once
// The remote configuration service: registered defaults, and values fetched
// from a source and activated. By default the source is the shipped
// assets/config/remote_config.json; the profile may name another file or an
// http(s) address.
//
//   config.SetDefaults({{"cross_promo_img_android", "DEFAULT"}});
//   config.FetchAndActivate([](sdk::FetchTask t) { engine::MainThreadQueue::Post([t] { ... }); });
//   config.GetString("AdSettings");   // "" when neither fetched nor a default
//
// Safe from any thread; `done` runs on the service's worker thread after the
// profile's latency. Destroying the service drops a fetch that has not
// answered and aborts one that is downloading; never do it from inside `done`.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/common/Worker.hpp"
#include "sdk/firebase/FirebaseProfile.hpp"

namespace sdk {

enum class TaskState : std::uint8_t { Completed, Faulted, Cancelled };

struct FetchTask {
  TaskState state = TaskState::Faulted;
  bool success = false;  // values were activated
  std::string error;     // why a faulted or cancelled task ended
};

using RemoteValues = std::map<std::string, std::string, std::less<>>;

// The values of a fetched source: a JSON object whose members are texts, or
// anything else, kept as its JSON text. Null, with the reason in `why`,
// for anything that is not such an object.
std::optional<RemoteValues> ParseRemoteValues(std::string_view text, std::string& why);

class RemoteConfig {
 public:
  explicit RemoteConfig(FirebaseProfile profile);

  void SetDefaults(std::map<std::string, std::string> defaults);
  void FetchAndActivate(std::function<void(FetchTask)> done);
  // The activated value, else the default, else "".
  std::string GetString(std::string_view key) const;

  // The source an empty `remoteSource` stands for.
  static std::string ShippedSource();

 private:
  FetchTask FetchNow();

  FirebaseProfile profile_;
  mutable std::mutex mutex_;
  RemoteValues defaults_;
  RemoteValues activated_;
  Worker worker_{"sdk-remoteconf"};  // last: joined before the maps go
};

}  // namespace sdk
