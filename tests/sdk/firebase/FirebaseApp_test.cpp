/*
 * Runs the dependency check with set delays and statuses, and tests that the answer comes on
 * another thread, no sooner than the delay, and not at all once the app object is gone. The
 * callback hands its result to the main thread's queue, which PumpUntil works through while
 * waiting.
 */
#include "sdk/firebase/FirebaseApp.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/thread/MainThreadQueue.hpp"
#include "tests/sdk/support/Support.hpp"

namespace {

using namespace std::chrono_literals;

TEST(FirebaseApp, DependencyCheckAnswersAfterTheDelayOnAWorker) {
  engine::MainThreadQueue::Clear();
  for (const auto status : {sdk::DependencyStatus::Available, sdk::DependencyStatus::UnavailableOther}) {
    sdk::FirebaseProfile profile;
    profile.dependencyDelayMs = 80;
    profile.dependencyStatus = status;
    sdk::FirebaseApp app(profile);

    // What a manager on the main thread ends up holding.
    std::optional<sdk::DependencyStatus> seen;
    bool answeredOnWorker = false;
    const auto mainThread = std::this_thread::get_id();
    const auto start = std::chrono::steady_clock::now();
    app.CheckAndFixDependenciesAsync([&, mainThread](sdk::DependencyStatus s) {
      answeredOnWorker = std::this_thread::get_id() != mainThread;
      engine::MainThreadQueue::Post([&seen, s] { seen = s; });
    });
    // Holds even if the worker is quick, since the posted task cannot run before the pump below.
    EXPECT_FALSE(seen);
    ASSERT_TRUE(sdk::test::PumpUntil([&] { return seen.has_value(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 80ms);
    EXPECT_EQ(*seen, status);
    EXPECT_TRUE(answeredOnWorker);
  }
}

TEST(FirebaseApp, ClosingBeforeTheAnswerDropsIt) {
  sdk::FirebaseProfile profile;
  // Ten seconds outlast the scope by far, so the destructor runs while the answer is still
  // pending.
  profile.dependencyDelayMs = 10000;
  bool called = false;
  {
    sdk::FirebaseApp app(profile);
    app.CheckAndFixDependenciesAsync([&called](sdk::DependencyStatus) { called = true; });
  }
  EXPECT_FALSE(called);
}

}  // namespace
