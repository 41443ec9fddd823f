#pragma once
// The native ANR watchdog behind the bridge class "SystemControlZQN": a thread
// that watches the main loop's heartbeat and reports a main thread silent for
// longer than the threshold, once per stall, as "ANRDetected" to the scene
// object named at "create". Diagnostics go out as "DebugFromJava". Reports are
// bridge messages, so they reach the game on the main thread at its next drain.
//
//   sdk::AnrWatchdog watchdog(profile);    // app start-up: registers the class
//   sdk::AnrWatchdog::Heartbeat();         // frame loop, every frame
//
// One per process, owned by the app for the run. The destructor stops and joins
// the thread and removes the class from the bridge. Heartbeat() is safe at any
// time, also with no watchdog.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "sdk/anr/AnrProfile.hpp"

namespace sdk {

class AnrWatchdog {
 public:
  explicit AnrWatchdog(AnrProfile profile = {});
  ~AnrWatchdog();
  AnrWatchdog(const AnrWatchdog&) = delete;
  AnrWatchdog& operator=(const AnrWatchdog&) = delete;

  static void Heartbeat();

  // The bridge operations. Main thread.
  void Create(std::string target);  // "" keeps the profile's object
  void Start();
  void ForceAnr();  // blocks the caller for threshold + margin

  bool Running() const { return thread_.joinable(); }

  static constexpr const char* kClassName = "SystemControlZQN";

 private:
  void Watch(const std::stop_token& stop);
  void Debug(const std::string& text);
  std::string Target();

  AnrProfile profile_;
  bool registered_ = false;
  std::mutex mutex_;  // guards target_ and the thread's sleep
  std::condition_variable_any wake_;
  std::string target_;
  std::jthread thread_;  // last: stopped before the rest goes

  static std::atomic<std::uint64_t> beats_;
  static std::atomic<AnrWatchdog*> live_;
};

}  // namespace sdk
