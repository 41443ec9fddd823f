/*
 * Keeps posted work in one process-wide list behind a mutex; threads append to it, and a drain
 * takes the whole list and runs it in posting order.
 */
#include "engine/thread/MainThreadQueue.hpp"

#include <utility>

namespace engine {
namespace {

struct QueueState {
  std::mutex mutex;
  std::vector<std::function<void()>> queue;
};

QueueState& State() {
  static QueueState state;
  return state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    batch.swap(s.queue);
  }
  // Runs with the mutex released, so work may itself call Post, which would otherwise lock a mutex
  // its own thread holds.
  for (auto& work : batch) work();
  return static_cast<int>(batch.size());
}

void MainThreadQueue::Clear() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.clear();
}

std::size_t MainThreadQueue::Pending() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.queue.size();
}

}  // namespace engine
