/*
 * Drives an analytics manager through real runtime frames against a simulated service whose
 * dependency check answers on another thread, and checks what is queued, sent or dropped on either
 * side of readiness. A typical test calls Make, steps one frame so that Start asks for the check,
 * acts while the answer is outstanding, then waits with Ready and compares the events the service
 * recorded. The main-thread queue, Instance and OnFirebaseInitialized are shared by the whole
 * process, so the fixture clears the queue around each test and listeners have to be removed by
 * hand.
 */
#include "game/remote/FirebaseManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "game/remote/RemoteConfigManager.hpp"
#include "sdk/firebase/Firebase.hpp"
#include "tests/game/remote/Frames.hpp"

using Supermarket_Game::FirebaseManager;
using Supermarket_Game::RemoteConfigManager;

namespace {

// Builds an expected event. Parameters are appended in the order given, so list them in the order
// the manager is to send them.
sdk::AnalyticsEvent Event(std::string name, std::vector<std::pair<std::string, std::string>> params) {
  sdk::AnalyticsEvent e{std::move(name), {}};
  for (auto& [n, v] : params) e.parameters.push_back({n, v});
  return e;
}

// A manager on its own object and the analytics service it talks to; the
// dependency check answers after `delay` with `status`.
class FirebaseManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::MainThreadQueue::Clear(); }
  // The service ends first and the queue is cleared after it, so that answers it posted up to its
  // end are not left for the next test.
  void TearDown() override {
    firebase.reset();
    engine::MainThreadQueue::Clear();
  }

  // The service is set up before the component is added, so the manager finds it from its first
  // frame on. The returned pointer does not own the manager and is valid only while the "Services"
  // object lives.
  FirebaseManager* Make(sdk::DependencyStatus status = sdk::DependencyStatus::Available, int delayMs = 0) {
    sdk::FirebaseProfile profile;
    profile.dependencyStatus = status;
    profile.dependencyDelayMs = delayMs;
    profile.fetchLatencyMs = 0;
    profile.fetchOutcome = sdk::FetchOutcome::Failure;  // no source is read
    firebase.emplace(profile, std::filesystem::path());
    return engine::GameObject::Create("Services")->AddComponent<FirebaseManager>();
  }
  // False means that the default ten seconds of StepUntil ran out, so callers assert on the result
  // before they look at anything that depends on readiness.
  bool Ready(FirebaseManager* m) {
    return remote_test::StepUntil(runtime, [m] { return m->isFirebaseReady_; });
  }
  // Returns a copy, so a list taken earlier does not grow when more events go out.
  std::vector<sdk::AnalyticsEvent> Sent() { return firebase->GetAnalytics().Events(); }

  engine::Runtime runtime;
  // Optional so that TearDown can end the service while the runtime still exists, and so that a
  // test can run with no service by not calling Make.
  std::optional<sdk::Firebase> firebase;
};

TEST_F(FirebaseManagerTest, EventsQueuedBeforeReadinessAreSentInOrderWithTheirParameters) {
  auto* m = Make(sdk::DependencyStatus::Available, 100);
  int initialised = 0;
  // The counter's address is the key under which the listener is removed again. The lambda refers
  // to locals of this test, so the removal at the end must not be skipped. Its inner check shows
  // that the ready flag is set before the event is raised.
  FirebaseManager::OnFirebaseInitialized.Add(&initialised, [&] {
    ++initialised;
    EXPECT_TRUE(m->isFirebaseReady_);
  });
  runtime.Step(1 / 60.0f);  // Start asks for the dependency check

  m->LogEvent("ANR", "count", "2");
  m->FirebaseEvent("simple", "p", "v");
  m->LogEvent("low_memory", {{"memory", std::string("3")}, {"model", std::string("Desk")}, {"action", std::string("none")}});
  ASSERT_EQ(m->eventList.size(), 3u);
  EXPECT_TRUE(m->eventList[1].IsSimple());
  EXPECT_TRUE(Sent().empty());

  ASSERT_TRUE(Ready(m));
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(m->eventList.empty());
  m->LogEvent("after", "k", "v");  // ready: straight out, never queued
  EXPECT_TRUE(m->eventList.empty());
  const std::vector<sdk::AnalyticsEvent> expected = {
      Event("ANR", {{"count", "2"}}),
      Event("simple", {{"p", "v"}}),
      Event("low_memory", {{"memory", "3"}, {"model", "Desk"}, {"action", "none"}}),
      Event("after", {{"k", "v"}}),
  };
  EXPECT_EQ(Sent(), expected);
  FirebaseManager::OnFirebaseInitialized.Remove(&initialised);
}

TEST_F(FirebaseManagerTest, CompletionWaitsForTheMainThreadDrain) {
  auto* m = Make();
  runtime.Step(1 / 60.0f);
  // The check has answered on its thread by now; only a frame may act on it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The answer is waiting in the queue, and the single Step below both drains it and makes the
  // manager ready.
  EXPECT_GT(engine::MainThreadQueue::Pending(), 0u);
  EXPECT_FALSE(m->isFirebaseReady_);
  runtime.Step(1 / 60.0f);
  EXPECT_TRUE(m->isFirebaseReady_);
}

TEST_F(FirebaseManagerTest, MultiParamSendsOnlyOneToThreePairs) {
  auto* m = Make(sdk::DependencyStatus::Available, 50);
  const std::vector<std::pair<std::string, std::string>> four = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};
  runtime.Step(1 / 60.0f);
  m->FirebaseEventMultiParam("early", {{"a", "1"}});  // before readiness: dropped, not queued
  m->FirebaseEventMultiParam("early4", four);
  EXPECT_TRUE(m->eventList.empty());
  ASSERT_TRUE(Ready(m));

  struct Case {
    std::size_t pairs;
    bool sent;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}};
  for (const auto& c : cases) {
    // Sent events add up over the cases, so each case compares growth: the three accepted cases
    // bring the total to 3, and the one with four pairs must leave it there.
    const auto before = Sent().size();
    // Takes the first pairs of the list: 2 gives a=1 and b=2, 0 gives an empty list.
    const std::vector<std::pair<std::string, std::string>> params(four.begin(), four.begin() + static_cast<long>(c.pairs));
    m->FirebaseEventMultiParam("multi", params);
    ASSERT_EQ(Sent().size(), before + (c.sent ? 1 : 0)) << c.pairs << " pairs";
    if (c.sent) {
      EXPECT_EQ(Sent().back(), Event("multi", params)) << c.pairs << " pairs";
    }
  }
}

TEST_F(FirebaseManagerTest, ButtonTapBeforeReadinessNeitherSendsNorPrints) {
  auto* m = Make(sdk::DependencyStatus::Available, 50);
  runtime.Step(1 / 60.0f);
  {
    // This capture ends before the frames that bring readiness, so their log lines do not mix with
    // the check. A second capture below then sees the one line of the later tap.
    engine::LogCapture log;
    m->FirebaseButtonTapEvent("play", "menu");
    EXPECT_TRUE(log.lines.empty());
  }
  EXPECT_TRUE(m->eventList.empty());
  ASSERT_TRUE(Ready(m));
  EXPECT_TRUE(Sent().empty());

  engine::LogCapture log;
  m->FirebaseButtonTapEvent("play", "menu");
  EXPECT_EQ(Sent(), std::vector{Event("button_tap", {{"button_name", "play"}, {"button_screen_name", "menu"}})});
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].text, "FIREBASE_EVENT button_tap // button_name: play, button_screen_name: menu");
}

TEST_F(FirebaseManagerTest, FailedDependencyCheckKeepsQueueingAndNeverStartsRemoteConfig) {
  auto* m = Make(sdk::DependencyStatus::UnavailableOther, 0);
  auto* remote = m->gameObject()->AddComponent<RemoteConfigManager>();
  engine::LogCapture log;
  // Readiness never comes here, so the log line marks the moment the answer was handled. The extra
  // 100 ms of frames afterwards give a wrongly started remote configuration time to show itself.
  ASSERT_TRUE(remote_test::StepUntil(runtime, [&] { return log.Contains("Could not resolve"); }));
  remote_test::StepFor(runtime, std::chrono::milliseconds(100));

  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_FALSE(log.Contains("initRemote"));
  EXPECT_FALSE(m->IsFireBaseReady());
  EXPECT_FALSE(m->isRemoteReady_);
  EXPECT_FALSE(remote->m_crossPromoInfoLoaded);
  m->LogEvent("ANR", "count", "1");
  EXPECT_EQ(m->eventList.size(), 1u);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FirebaseManagerTest, SecondManagerRemovesItselfAndAsksNothing) {
  auto* first = Make();
  auto* second = engine::GameObject::Create("Other")->AddComponent<FirebaseManager>();
  EXPECT_EQ(FirebaseManager::Instance.get(), first);
  // A Ref turns false once its object is destroyed, whereas the raw pointer could not tell. It is
  // taken before the frames in which the second manager goes away.
  engine::Ref<FirebaseManager> secondRef(second);
  ASSERT_TRUE(Ready(first));
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(FirebaseManager::Instance.get(), first);
}

TEST_F(FirebaseManagerTest, CompletionAfterTheManagerIsGoneIsIgnored) {
  auto* m = Make(sdk::DependencyStatus::Available, 30);
  runtime.Step(1 / 60.0f);
  // The check was asked for in the frame above and takes 30 ms, so it is still running when the
  // manager is destroyed. The 60 ms sleep outlasts it, and the later frames drain an answer whose
  // manager is gone.
  engine::Object::DestroyImmediate(m->gameObject());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  int initialised = 0;
  FirebaseManager::OnFirebaseInitialized.Add(&initialised, [&] { ++initialised; });
  remote_test::StepFor(runtime, std::chrono::milliseconds(50));
  EXPECT_EQ(initialised, 0);
  EXPECT_FALSE(FirebaseManager::Instance);
  FirebaseManager::OnFirebaseInitialized.Remove(&initialised);
}

TEST_F(FirebaseManagerTest, WithoutTheServiceAnalyticsStaysOff) {
  // Make is not called, so no service exists. The manager reports that once as an error, not in
  // every frame, and goes on queueing events.
  auto* m = engine::GameObject::Create("Services")->AddComponent<FirebaseManager>();
  engine::LogCapture log;
  remote_test::StepFor(runtime, std::chrono::milliseconds(30));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_FALSE(m->isFirebaseReady_);
  m->LogEvent("ANR", "count", "1");
  EXPECT_EQ(m->eventList.size(), 1u);
}

}  // namespace
