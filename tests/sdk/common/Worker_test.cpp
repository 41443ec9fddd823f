/*
 * Tests the background worker, which runs posted tasks on its own thread by due time, and the
 * helper that carries a log line from another thread to the main one. Inner scopes close the
 * worker before results are checked.
 */
#include "sdk/common/Worker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log/Log.hpp"
#include "sdk/common/PostLog.hpp"
#include "tests/sdk/support/Support.hpp"

namespace {

using namespace std::chrono_literals;

TEST(Worker, RunsTasksByDueTimeOffTheCallersThread) {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  {
    sdk::Worker worker("test-worker");
    // Each returned task copies its number but shares the vectors by reference, so they must
    // outlive the worker.
    auto record = [&](int n) {
      return [&, n] {
        std::lock_guard lock(mutex);
        order.push_back(n);
        threads.push_back(std::this_thread::get_id());
      };
    };
    worker.Post(record(3), 60ms);
    worker.Post(record(1));
    worker.Post(record(2), 30ms);
    worker.Post(record(4), 60ms);  // same due time as 3: posting order
    // The worker may still be appending while this polls, hence the lock; after the scope ends the
    // vectors are read without it.
    ASSERT_TRUE(sdk::test::PumpUntil([&] {
      std::lock_guard lock(mutex);
      return order.size() == 4;
    }));
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  for (const auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(Worker, ClosingDropsWaitingTasksAndWaitsForTheRunningOne) {
  std::atomic<bool> finished{false};
  std::atomic<bool> droppedRan{false};
  std::atomic<bool> started{false};
  {
    sdk::Worker worker("test-worker");
    worker.Post([&] {
      started = true;
      std::this_thread::sleep_for(50ms);
      finished = true;
    });
    // Due far later than the test lasts, so closing has to discard it instead of waiting.
    worker.Post([&] { droppedRan = true; }, 10s);
    while (!started) std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(finished);
  EXPECT_FALSE(droppedRan);
}

TEST(PostLog, LineAppearsAtTheNextDrain) {
  engine::MainThreadQueue::Clear();
  engine::LogCapture capture;
  // Joining first makes sure the line was posted, so its absence shows that it waits for the
  // drain.
  std::thread([] { sdk::PostLog(engine::LogLevel::Warning, "from a worker"); }).join();
  EXPECT_FALSE(capture.Contains("from a worker"));
  engine::MainThreadQueue::Drain();
  EXPECT_TRUE(capture.Contains("from a worker"));
}

}  // namespace
