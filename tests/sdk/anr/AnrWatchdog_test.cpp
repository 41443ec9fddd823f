/*
 * Exercises a watchdog that takes a long gap between heartbeats for a stalled main loop. A report
 * travels as a bridge message through the main thread queue and reaches the recording sink only
 * when a frame drains that queue. The tests drive the watchdog both directly and through the class
 * it registers with the bridge, and use real sleeps, so the spans matter relative to the
 * threshold.
 */
#include "sdk/anr/AnrWatchdog.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "sdk/bridge/Bridge.hpp"
#include "tests/sdk/support/Support.hpp"

namespace {

using namespace std::chrono_literals;

// The thread check is made inside the sink, at delivery, because it could not be recovered later.
struct Message {
  std::string object, method, arg;
  bool onMainThread;
};

// A main loop in miniature: the heartbeat and the drain of each frame, with a
// sink standing in for the scene's object lookup.
class AnrWatchdogTest : public ::testing::Test {
 protected:
  // Queue and bridge are shared by the whole process, so leftovers from an earlier test are
  // cleared before the new sink goes in.
  void SetUp() override {
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
    const auto mainThread = std::this_thread::get_id();
    sdk::Bridge::SetMessageSink([this, mainThread](std::string object, std::string method, std::string arg) {
      messages.push_back({std::move(object), std::move(method), std::move(arg), std::this_thread::get_id() == mainThread});
    });
    // Short limits let a stall happen within a fraction of a second; the shipped profile waits
    // 5000 ms.
    profile.thresholdMs = 250;
    profile.forceMarginMs = 350;
  }
  // The sink holds `this`, so it has to be gone before the fixture is destroyed.
  void TearDown() override {
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
  }

  // A beat about every 5 ms stays far below the 250 ms threshold, so these frames count as a
  // healthy loop.
  void Frames(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      sdk::AnrWatchdog::Heartbeat();
      engine::MainThreadQueue::Drain();
      std::this_thread::sleep_for(5ms);
    }
  }

  int Count(const std::string& method) const {
    int n = 0;
    for (const auto& m : messages) n += m.method == method ? 1 : 0;
    return n;
  }

  sdk::AnrProfile profile;
  std::vector<Message> messages;
};

TEST_F(AnrWatchdogTest, ForcedStallIsReportedOnceOnTheMainThreadAfterTheDrain) {
  // Must exist before the plugin calls below, since the watchdog is what registers the class they
  // name.
  sdk::AnrWatchdog watchdog(profile);
  const sdk::NativeClass plugin("SystemControlZQN");
  plugin.CallStatic("create", {"Tracker"});
  plugin.CallStatic("start");
  Frames(100ms);

  plugin.CallStatic("forceANR");
  // The stall is over but the report waits for the next frame's drain.
  EXPECT_EQ(Count("ANRDetected"), 0);
  Frames(700ms);  // longer than another threshold: a healthy loop is not reported

  ASSERT_EQ(Count("ANRDetected"), 1);
  for (const auto& m : messages) {
    EXPECT_EQ(m.object, "Tracker");
    EXPECT_TRUE(m.onMainThread);
  }
  EXPECT_GE(Count("DebugFromJava"), 3);  // created, started, forcing (and recovered)
}

TEST_F(AnrWatchdogTest, EachStallIsReportedSeparately) {
  sdk::AnrWatchdog watchdog(profile);
  watchdog.Create("");
  watchdog.Start();
  for (int stall = 0; stall < 2; ++stall) {
    Frames(100ms);
    watchdog.ForceAnr();
    Frames(100ms);
  }
  EXPECT_EQ(Count("ANRDetected"), 2);
  // An empty name given to Create leaves the profile's target in place.
  EXPECT_EQ(messages.front().object, profile.targetObject);
}

TEST_F(AnrWatchdogTest, LoopThatNeverBeatsIsNotTakenForAStall) {
  sdk::AnrWatchdog watchdog(profile);
  watchdog.Start();
  // Twice the threshold passes with no heartbeat at all, so silence may only be measured once a
  // first beat has come.
  std::this_thread::sleep_for(500ms);
  engine::MainThreadQueue::Drain();
  EXPECT_EQ(Count("ANRDetected"), 0);
}

TEST_F(AnrWatchdogTest, ClosingStopsTheThreadAndRemovesTheClass) {
  {
    sdk::AnrWatchdog watchdog(profile);
    sdk::Bridge::CallStatic("SystemControlZQN", "start");
    EXPECT_TRUE(watchdog.Running());
    sdk::Bridge::CallStatic("SystemControlZQN", "start");  // a second start is harmless
    Frames(50ms);
  }
  EXPECT_FALSE(sdk::Bridge::HasClass("SystemControlZQN"));
  // Throws away whatever was queued before closing, so a message seen below could only come from a
  // thread still running.
  engine::MainThreadQueue::Clear();
  messages.clear();
  std::this_thread::sleep_for(400ms);  // a leftover thread would report this silence
  engine::MainThreadQueue::Drain();
  EXPECT_TRUE(messages.empty());
}

TEST_F(AnrWatchdogTest, SecondWatchdogStaysIdle) {
  sdk::AnrWatchdog first(profile);
  engine::LogCapture log;
  sdk::AnrWatchdog second(profile);
  // The capture opens after the first watchdog is built, so the one warning belongs to the second,
  // which finds the class already taken.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  second.Start();
  EXPECT_FALSE(second.Running());
  EXPECT_TRUE(sdk::Bridge::HasClass("SystemControlZQN"));
}

TEST(AnrProfile, ShippedProfileLoadsWithoutComplaint) {
  engine::LogCapture log;
  const auto profile = sdk::AnrProfile::LoadProfile(SM_ASSETS_DIR "/sdk/anr.json");
  EXPECT_EQ(profile.thresholdMs, 5000);
  EXPECT_EQ(log.lines.size(), 0u);
}

}  // namespace
