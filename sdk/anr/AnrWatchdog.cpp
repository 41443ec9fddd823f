/*
 * Detects a stalled main loop by polling a counter that the loop increments. Bridge operations
 * choose the report target, start the polling thread and force a stall for trial. The thread
 * compares the counter with the value it last saw and posts bridge messages when a stall begins
 * and when it ends. One mutex covers the target name, which the main thread writes and the polling
 * thread reads.
 */
#include "sdk/anr/AnrWatchdog.hpp"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <pthread.h>

#include "engine/log/Log.hpp"
#include "sdk/bridge/Bridge.hpp"

namespace sdk {

std::atomic<std::uint64_t> AnrWatchdog::beats_{0};
std::atomic<AnrWatchdog*> AnrWatchdog::live_{nullptr};

namespace {

using Clock = std::chrono::steady_clock;

long long Millis(Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); }

}  // namespace

AnrWatchdog::AnrWatchdog(AnrProfile profile) : profile_(std::move(profile)), target_(profile_.targetObject) {
  AnrWatchdog* none = nullptr;
  // Only the instance that wins this slot registers operations. A loser keeps registered_ false,
  // so its Create and Start return early and its destructor leaves the winner's registration
  // alone.
  if (!live_.compare_exchange_strong(none, this)) {
    engine::Log::Warning("anr: a watchdog already exists; this one stays idle");
    return;
  }
  registered_ = true;
  Bridge::Register(kClassName, "create", [this](const BridgeArgs& args) -> BridgeResult {
    const auto* name = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    Create(name ? *name : std::string());
    return std::nullopt;
  });
  Bridge::Register(kClassName, "start", [this](const BridgeArgs&) -> BridgeResult {
    Start();
    return std::nullopt;
  });
  Bridge::Register(kClassName, "forceANR", [this](const BridgeArgs&) -> BridgeResult {
    ForceAnr();
    return std::nullopt;
  });
}

AnrWatchdog::~AnrWatchdog() {
  if (!registered_) return;
  // Unregistering comes first, so later bridge calls no longer find lambdas that hold this object.
  // The slot is released last; otherwise a new watchdog could register and then lose its class to
  // this call.
  Bridge::Unregister(kClassName);
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  live_.store(nullptr);
}

// Relaxed order is enough, since the counter publishes no other data and the watcher only asks
// whether it changed.
void AnrWatchdog::Heartbeat() { beats_.fetch_add(1, std::memory_order_relaxed); }

std::string AnrWatchdog::Target() {
  std::lock_guard lock(mutex_);
  return target_;
}

void AnrWatchdog::Debug(const std::string& text) { Bridge::SendMessage(Target(), "DebugFromJava", text); }

void AnrWatchdog::Create(std::string target) {
  if (!registered_) return;
  {
    // The lock must end before Debug, which takes the same non-recursive mutex through Target().
    std::lock_guard lock(mutex_);
    target_ = target.empty() ? profile_.targetObject : std::move(target);
  }
  Debug(fmt::format("watchdog created, threshold {} ms", profile_.thresholdMs));
}

void AnrWatchdog::Start() {
  if (!registered_) return;
  // The thread stays joinable until the destructor joins it, so a second start lands here.
  // Assigning a new jthread instead would stop and join the running one.
  if (thread_.joinable()) {
    Debug("watchdog already running");
    return;
  }
  thread_ = std::jthread([this](const std::stop_token& stop) { Watch(stop); });
  Debug("watchdog started");
}

void AnrWatchdog::ForceAnr() {
  // The margin gives the poll time to notice. By default the block lasts 5000 + 1000 = 6000 ms,
  // while the thread looks about every 500 ms.
  const int ms = profile_.thresholdMs + profile_.forceMarginMs;
  Debug(fmt::format("forcing an ANR: blocking the main thread for {} ms", ms));
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void AnrWatchdog::Watch(const std::stop_token& stop) {
  pthread_setname_np(pthread_self(), "sdk-anr");
  const auto threshold = std::chrono::milliseconds(profile_.thresholdMs);
  // A fifth of the threshold, within limits: 5000 ms gives 1000, cut to 500; 200 ms gives 40; 10
  // ms gives 2, raised to 10.
  const auto interval =
      std::clamp(threshold / 5, std::chrono::milliseconds(10), std::chrono::milliseconds(500));
  std::uint64_t lastBeat = beats_.load(std::memory_order_relaxed);
  auto lastChange = Clock::now();
  // Armed by the first heartbeat after start: an app that never beats must not
  // be taken for a frozen one.
  bool armed = false;
  bool reported = false;
  // Held except while waiting, so target_ is read directly below. Calling Debug or Target here
  // would deadlock.
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    // The predicate is constantly false, so spurious wake-ups do not end the wait; only the
    // timeout or a stop request does, and the latter keeps the join short.
    wake_.wait_for(lock, stop, interval, [] { return false; });
    if (stop.stop_requested()) break;
    const auto now = Clock::now();
    const auto beat = beats_.load(std::memory_order_relaxed);
    if (beat != lastBeat) {
      // Runs before lastChange is updated, because the length of the stall is measured from the
      // old value.
      if (reported) {
        Bridge::SendMessage(target_, "DebugFromJava",
                            fmt::format("main thread answers again after {} ms", Millis(now - lastChange)));
      }
      lastBeat = beat;
      lastChange = now;
      armed = true;
      reported = false;
      continue;
    }
    if (armed && !reported && now - lastChange > threshold) {
      reported = true;
      Bridge::SendMessage(target_, "ANRDetected",
                          fmt::format("main thread blocked for {} ms (threshold {} ms)", Millis(now - lastChange),
                                      profile_.thresholdMs));
    }
  }
}

}  // namespace sdk
