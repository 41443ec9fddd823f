#include "sdk/common/Worker.hpp"

#include "sdk/common/SdkClock.hpp"

#include <algorithm>
#include <pthread.h>
#include <utility>

namespace sdk {
namespace {

// Heap order: the earliest due time on top, ties by posting order.
constexpr auto kLater = [](const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
};

}  // namespace

Worker::Worker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) { SdkClock::Register(this); }

Worker::~Worker() {
  SdkClock::Unregister(this);
  Stop();
}

void Worker::Post(std::function<void()> task, std::chrono::milliseconds delay) {
  {
    std::lock_guard lock(mutex_);
    if (stop_.load()) return;
    items_.push_back({SdkClock::Now() + std::chrono::duration<double>(delay).count(), nextOrder_++, std::move(task)});
    std::push_heap(items_.begin(), items_.end(), kLater);
  }
  wake_.notify_one();
}

void Worker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_.store(true);
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  items_.clear();
}

void Worker::Run() {
  // Thread names show up in debuggers and sanitizer reports; 15 characters max.
  pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
  std::unique_lock lock(mutex_);
  while (!stop_.load()) {
    if (items_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    const double due = items_.front().due;
    if (SdkClock::Now() < due) {
      idle_.notify_all();
      if (SdkClock::stepped()) {
        wake_.wait(lock);
      } else {
        wake_.wait_for(lock, std::chrono::duration<double>(due - SdkClock::Now()));
      }
      continue;
    }
    std::pop_heap(items_.begin(), items_.end(), kLater);
    auto task = std::move(items_.back().task);
    items_.pop_back();
    running_ = true;
    lock.unlock();
    task();
    // The task's captures die here, off the lock, before the next wait.
    task = nullptr;
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

void Worker::RunDue(double now) {
  std::unique_lock lock(mutex_);
  const auto settled = [&] { return stop_.load() || (!running_ && (items_.empty() || items_.front().due > now)); };
  // Most frames nothing is due: waking the thread only to hear that would
  // cost two context switches per worker per frame.
  if (settled()) return;
  wake_.notify_one();
  idle_.wait(lock, settled);
}

}  // namespace sdk
