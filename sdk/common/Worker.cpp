#include "sdk/common/Worker.hpp"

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

Worker::Worker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

Worker::~Worker() { Stop(); }

void Worker::Post(std::function<void()> task, std::chrono::milliseconds delay) {
  {
    std::lock_guard lock(mutex_);
    if (stop_.load()) return;
    items_.push_back({std::chrono::steady_clock::now() + delay, nextOrder_++, std::move(task)});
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
      wake_.wait(lock);
      continue;
    }
    const auto due = items_.front().due;
    if (std::chrono::steady_clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    std::pop_heap(items_.begin(), items_.end(), kLater);
    auto task = std::move(items_.back().task);
    items_.pop_back();
    lock.unlock();
    task();
    // The task's captures die here, off the lock, before the next wait.
    task = nullptr;
    lock.lock();
  }
}

}  // namespace sdk
