#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "sdk/common/SdkClock.hpp"
#include "sdk/common/Worker.hpp"

// Headless runs step the services' clock with the frames: an answer due
// after 200 ms arrives once 200 ms of steps have passed, and a step returns
// only when what was due has been answered.
TEST(SdkClockTest, SteppedTimeDeliversDueWorkBeforeTheStepReturns) {
  sdk::SdkClock::UseSteppedTime(true);
  {
    sdk::Worker worker("clock-test");
    std::atomic<int> answered{0};
    worker.Post([&] { answered = 1; }, std::chrono::milliseconds(200));
    worker.Post([&] { answered = answered + 10; });  // due at once
    sdk::SdkClock::Advance(0.0);
    EXPECT_EQ(answered.load(), 10);
    for (int i = 0; i < 11; ++i) sdk::SdkClock::Advance(1.0 / 60.0);  // 0.183 s
    EXPECT_EQ(answered.load(), 10);
    sdk::SdkClock::Advance(1.0 / 30.0);  // past 0.2 s
    EXPECT_EQ(answered.load(), 1);
  }
  sdk::SdkClock::UseSteppedTime(false);
}

// A step with nothing due does not wake the workers; what a due task posts
// for the same time, and a task still running when a step comes, must still
// be finished before that step returns.
TEST(SdkClockTest, SteppedTimeFinishesChainedAndRunningWorkAfterIdleSteps) {
  sdk::SdkClock::UseSteppedTime(true);
  {
    sdk::Worker worker("clock-chain");
    std::atomic<int> done{0};
    for (int i = 0; i < 5; ++i) sdk::SdkClock::Advance(1.0 / 60.0);  // idle
    worker.Post([&] {
      worker.Post([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done = done + 1;
      });
      done = done + 1;
    }, std::chrono::milliseconds(50));
    for (int i = 0; i < 2; ++i) sdk::SdkClock::Advance(1.0 / 60.0);  // 33 ms: not yet
    EXPECT_EQ(done.load(), 0);
    sdk::SdkClock::Advance(1.0 / 60.0);  // 50 ms
    EXPECT_EQ(done.load(), 2);
  }
  sdk::SdkClock::UseSteppedTime(false);
}
