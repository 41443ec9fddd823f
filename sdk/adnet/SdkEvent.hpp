#pragma once
// A callback list an SDK raises from its worker threads while the game adds
// and removes handlers on the main thread.
//
//   events.onLoaded.Add([](){ engine::MainThreadQueue::Post(...); });
//   events.onLoaded.Raise();   // any thread
//
// Raising calls a copy of the list taken under the lock, so a handler may add
// or remove handlers. Handlers run on the raising thread: hand the work to the
// main thread before touching game state.

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  SdkEvent() = default;
  SdkEvent(const SdkEvent&) = delete;
  SdkEvent& operator=(const SdkEvent&) = delete;

  Id Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++next_, std::move(handler));
    return next_;
  }
  void Remove(Id id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  bool HasHandlers() const {
    std::lock_guard lock(mutex_);
    return !handlers_.empty();
  }
  void Raise(Args... args) const {
    std::vector<std::pair<Id, Handler>> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (const auto& [id, handler] : copy) handler(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Id, Handler>> handlers_;
  Id next_ = 0;
};

}  // namespace sdk
