/*
 * Gives the time in seconds, either from the steady clock or from a counter that Advance moves.
 * Advance raises the counter first and then calls RunDue on the workers in registration order, so
 * their tasks already see the new time.
 */
#include "sdk/common/SdkClock.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "sdk/common/Worker.hpp"

namespace sdk {
namespace {

struct ClockState {
  std::atomic<bool> stepped{false};
  std::atomic<double> now{0.0};
  std::mutex mutex;  // guards workers; held while waiting on them
  std::vector<Worker*> workers;
};

ClockState& State() {
  static auto* state = new ClockState();  // workers may stop during static teardown
  return *state;
}

}  // namespace

void SdkClock::UseSteppedTime(bool stepped) { State().stepped.store(stepped); }

bool SdkClock::stepped() { return State().stepped.load(); }

double SdkClock::Now() {
  if (stepped()) return State().now.load();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdkClock::Advance(double seconds) {
  auto& s = State();
  if (!s.stepped.load()) return;
  double expected = s.now.load();
  while (!s.now.compare_exchange_weak(expected, expected + seconds)) {
  }
  // Unregister needs this mutex too, so a worker cannot finish being destroyed while RunDue is
  // using it. For the same reason a task must not create or destroy a Worker under stepped time:
  // it would wait for Advance, which waits for the task.
  std::lock_guard lock(s.mutex);
  for (Worker* w : s.workers) w->RunDue(s.now.load());
}

void SdkClock::Register(Worker* worker) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.workers.push_back(worker);
}

void SdkClock::Unregister(Worker* worker) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase(s.workers, worker);
}

}  // namespace sdk
