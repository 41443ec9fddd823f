#pragma once
// The thread a simulated SDK answers on: it runs posted tasks in the order of
// their due time, the way a real SDK completes its calls on threads of its own.
//
//   worker_.Post([done] { done(Status::Available); }, std::chrono::milliseconds(200));
//
// Owned by the SDK object it serves. The destructor drops tasks that have not
// started, waits for the running one and joins, so no task outlives its owner.
// Long tasks poll StopRequested() to finish early.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk {

class Worker {
 public:
  explicit Worker(std::string name);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Any thread. Tasks with the same due time run in posting order.
  void Post(std::function<void()> task, std::chrono::milliseconds delay = std::chrono::milliseconds(0));

  // Drops waiting tasks and joins. Any thread but the worker's own.
  void Stop();

  bool StopRequested() const { return stop_.load(); }
  // Stepped clock only: when a task is due by `now` or running, wakes the
  // thread and waits until it has run every task due by then (see SdkClock);
  // otherwise returns at once.
  void RunDue(double now);
  const std::atomic<bool>& StopFlag() const { return stop_; }

 private:
  struct Item {
    double due;  // SdkClock seconds
    std::uint64_t order;
    std::function<void()> task;
  };

  void Run();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool running_ = false;
  std::vector<Item> items_;  // a min-heap on (due, order)
  std::uint64_t nextOrder_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace sdk
