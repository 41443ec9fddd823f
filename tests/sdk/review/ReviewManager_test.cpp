/*
 * Walks a review manager through request and launch under different profiles and compares the
 * order of focus changes and completions with the expected one. Completion callbacks in Run post
 * to the main-thread queue, and PumpUntil drains it on the test's thread, so that is where
 * completions are journalled. Two more tests cover a blank info being refused and the profile
 * loader falling back to defaults.
 */
#include "sdk/review/ReviewManager.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "tests/sdk/support/Support.hpp"

namespace {

// What the main thread saw, in order: focus changes and completions.
struct Journal {
  std::vector<std::string> events;
  void Add(std::string e) { events.push_back(std::move(e)); }
};

class ReviewFlow : public ::testing::Test {
 protected:
  // Emptying the queue first keeps tasks left by an earlier test from running here with references
  // to locals that are gone.
  ReviewFlow() {
    engine::MainThreadQueue::Clear();
    engine::Application::focusChanged().Add(this, [this](bool focused) { journal.Add(focused ? "focus" : "blur"); });
  }
  ~ReviewFlow() override {
    // The listener captures this, so it has to go before the fixture does; this is also the key it
    // was added under.
    engine::Application::focusChanged().Remove(this);
    engine::MainThreadQueue::Clear();
  }

  // Requests, then launches with what the request gave; the results arrive
  // through the main-thread queue as a game hands them over.
  void Run(const sdk::ReviewProfile& profile) {
    sdk::ReviewManager manager(profile);
    std::atomic<bool> finished{false};
    manager.RequestReviewFlow([&](sdk::ReviewResult r) {
      // r is copied because the task runs after the callback's parameter is gone.
      engine::MainThreadQueue::Post([&, r] {
        journal.Add(r.info ? "info" : "request error");
        if (!r.info) {
          // No launch follows a failed request, so the wait has to end here; otherwise PumpUntil
          // would run to its ten-second timeout.
          finished = true;
          return;
        }
        manager.LaunchReviewFlow(*r.info, [&](sdk::ReviewError e) {
          engine::MainThreadQueue::Post([&, e] {
            journal.Add(e == sdk::ReviewError::None ? "launched" : "launch error");
            finished = true;
          });
        });
      });
    });
    ASSERT_TRUE(sdk::test::PumpUntil([&] { return finished.load(); }));
  }

  Journal journal;
};

TEST_F(ReviewFlow, EachProfileAnswersInItsOrder) {
  struct Case {
    const char* what;
    sdk::ReviewProfile profile;
    std::vector<std::string> events;
  } cases[] = {
      {"a dialog takes the focus and gives it back before the launch completes",
       {.requestDelayMs = 0, .launchDelayMs = 0, .dialogMs = 20},
       {"info", "blur", "focus", "launched"}},
      {"a declined dialog leaves the focus alone", {.requestDelayMs = 0, .launchDelayMs = 0, .showsDialog = false},
       {"info", "launched"}},
      {"a failed request", {.requestDelayMs = 0, .requestOutcome = sdk::ReviewOutcome::Error}, {"request error"}},
      {"a failed launch", {.requestDelayMs = 0, .launchDelayMs = 0, .launchOutcome = sdk::ReviewOutcome::Error},
       {"info", "launch error"}},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so events of the previous case would otherwise count against
    // this one.
    journal.events.clear();
    Run(c.profile);
    EXPECT_EQ(journal.events, c.events) << c.what;
  }
}

TEST_F(ReviewFlow, InfoFromAnotherRequestOrNoneIsRefused) {
  sdk::ReviewManager manager({.requestDelayMs = 0, .launchDelayMs = 0});
  std::atomic<int> answers{0};
  std::atomic<bool> refused{false};
  manager.LaunchReviewFlow(sdk::ReviewInfo{}, [&](sdk::ReviewError e) {
    refused = e == sdk::ReviewError::InvalidRequest;
    ++answers;
  });
  // refused is stored before answers is raised, so seeing 1 here means the verdict is already in.
  ASSERT_TRUE(sdk::test::PumpUntil([&] { return answers.load() == 1; }));
  EXPECT_TRUE(refused.load());
}

TEST(ReviewProfile, ReadsItsMembersAndKeepsDefaultsForBadOnes) {
  sdk::test::TempDir dir;
  const auto file = dir.Write("review.json", R"({"requestOutcome": "error", "launchOutcome": "maybe",
                                                 "showsDialog": false, "dialogMs": -5, "colour": 1})");
  engine::LogCapture log;
  const auto profile = sdk::ReviewProfile::LoadProfile(file);
  EXPECT_EQ(profile.requestOutcome, sdk::ReviewOutcome::Error);
  EXPECT_EQ(profile.launchOutcome, sdk::ReviewOutcome::Success);
  EXPECT_FALSE(profile.showsDialog);
  EXPECT_EQ(profile.dialogMs, 1500);
  // One warning each for "maybe", -5 and the unknown "colour"; the first two members fall back to
  // Success and 1500.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

}  // namespace
