#pragma once
// Hands work from other threads (SDK completions, downloads, the watchdog) to
// the main thread. Post from any thread; the frame loop drains the queue at the
// start of every frame, so posted work touches game state only on the main
// thread.
//
//   engine::MainThreadQueue::Post([result] { OnFetched(result); });
//
// Work posted during a drain runs on the next frame, so a drain always ends.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);

  // Runs everything posted so far. Main thread only. Returns how many ran.
  static int Drain();

  // Forgets queued work (tests and shutdown).
  static void Clear();

  static std::size_t Pending();
};

}  // namespace engine
