#pragma once
// What the ad-network tests hear: every callback hands its name to the main
// thread, as the game's back-ends do, and notes whether it came off the main
// thread.
//
//   Recorder rec;
//   ad->events.closed.Add(rec.On("closed"));
//   ASSERT_TRUE(rec.WaitFor("closed"));
//   EXPECT_EQ(rec.names, (std::vector<std::string>{"opened", "closed"}));

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/thread/MainThreadQueue.hpp"
#include "tests/sdk/support/Support.hpp"

namespace sdk::test {

class Recorder {
 public:
  Recorder() : main_(std::this_thread::get_id()) {}
  ~Recorder() { engine::MainThreadQueue::Clear(); }

  // A handler of any arguments that records `name`.
  template <class... Args>
  std::function<void(Args...)> On(std::string name) {
    return [this, name](Args...) { Note(name); };
  }
  void Note(const std::string& name) {
    if (std::this_thread::get_id() == main_) onMainThread.fetch_add(1);
    engine::MainThreadQueue::Post([this, name] { names.push_back(name); });
  }
  bool WaitFor(const std::string& name, int count = 1) {
    return PumpUntil([&] { return std::count(names.begin(), names.end(), name) >= count; });
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }

  std::vector<std::string> names;  // main thread
  std::atomic<int> onMainThread{0};

 private:
  std::thread::id main_;
};

}  // namespace sdk::test
