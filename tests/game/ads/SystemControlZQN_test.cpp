/*
 * Exercises the component that keeps a count of reported ANRs in the persistent settings and
 * drives a native class through the bridge. A typical test seeds the settings, builds a runtime,
 * registers fake bridge methods, attaches the tracker and then reports stalls, either by direct
 * call or as a bridge message addressed to the tracker's object. A new run is imitated by
 * reopening the same settings file. Settings, bridge and main-thread queue are shared by the whole
 * process, so the fixture resets them around each test. The last test swaps the fakes for a
 * service host with a running watchdog.
 */
#include "game/ads/SystemControlZQN.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "engine/ui/Button.hpp"
#include "game/remote/FirebaseManager.hpp"
#include "game/remote/MessageReceiver.hpp"
#include "game/remote/ServiceHost.hpp"
#include "sdk/bridge/Bridge.hpp"
#include "tests/game/remote/Frames.hpp"
#include "tests/sdk/support/Support.hpp"

using Supermarket_Game::FirebaseManager;
using Zelquin::SystemControlZQN;

namespace {

// The settings entry under which the count is kept. The tests seed and read it directly, so it has
// to stay equal to the key the component uses.
constexpr const char* kKey = "bKqdyq7u5zITYibD";

// Each run is a runtime over the same settings file; the native class is a
// recorder unless a test brings the real watchdog.
class AnrTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
    settingsFile = dir.Path() / "settings.json";
    engine::Settings::Open(settingsFile);
  }
  // A runtime is a local of the test body, so it is already destroyed here and its components
  // still had open settings while they went away.
  void TearDown() override {
    engine::Settings::Close();
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
  }
  // The fakes return an empty result and do nothing else; the bridge's call record is what the
  // tests look at. Call this before Tracker(), because attaching the component already calls
  // create and start.
  void FakePlugin() {
    for (const char* method : {"create", "start", "forceANR"})
      sdk::Bridge::Register("SystemControlZQN", method, [](const sdk::BridgeArgs&) { return sdk::BridgeResult{}; });
  }
  // The persistent settings as a new run reads them.
  void NextRun() { engine::Settings::Open(settingsFile); }
  // The object's name matters: it is what the tracker passes to create, and it is the address to
  // which bridge messages are later delivered.
  SystemControlZQN* Tracker(const char* object = "AdsManager") {
    return engine::GameObject::Create(object)->AddComponent<SystemControlZQN>();
  }
  // Method names in call order, without arguments and without calls made to other native classes.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const auto& c : sdk::Bridge::Calls())
      if (c.className == "SystemControlZQN") out.push_back(c.method);
    return out;
  }

  sdk::test::TempDir dir;
  std::filesystem::path settingsFile;
};

TEST_F(AnrTrackerTest, EveryAnrOfARunStoresAndReportsTheSameCount) {
  // A run adds at most one to the stored count, however many stalls it reports. With 2 stored and
  // two ANRs, the first makes 3 and the second reports 3 again; with 0 stored, three ANRs still
  // give 1.
  struct Case {
    std::optional<int> stored;
    int anrs;
    int expected;
  } cases[] = {{std::nullopt, 1, 1}, {2, 2, 3}, {0, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // The cases share one settings file, so the previous count is wiped first. Saving puts the
    // seed on disk before NextRun reads the file again.
    engine::Settings::DeleteAll();
    if (c.stored) engine::Settings::SetInt(kKey, *c.stored);
    engine::Settings::Save();
    NextRun();
    engine::Runtime runtime;
    FakePlugin();
    auto* analytics = engine::GameObject::Create("Services")->AddComponent<FirebaseManager>();
    auto* tracker = Tracker();
    // An absent entry and a stored 0 both mean that the previous run had no ANR.
    EXPECT_EQ(tracker->HadANR(), c.stored.value_or(0) > 0);
    for (int i = 0; i < c.anrs; ++i) tracker->ANRDetected("main thread blocked");

    EXPECT_EQ(tracker->HadANR(), c.stored.value_or(0) > 0);  // this run's ANRs count from the next run
    NextRun();  // what was saved, not what is in memory
    EXPECT_EQ(engine::Settings::GetInt(kKey), c.expected);
    ASSERT_EQ(analytics->eventList.size(), static_cast<std::size_t>(c.anrs));  // analytics not ready: queued
    // All queued events carry the final count, so in the second case both say 3 rather than 3 and
    // 4.
    for (const auto& e : analytics->eventList) {
      EXPECT_EQ(e.ToAnalyticsEvent(), (sdk::AnalyticsEvent{"ANR", {{"count", std::to_string(c.expected)}}}));
    }
  }
}

TEST_F(AnrTrackerTest, HadAnrAnswersOnlyInTheNextRun) {
  {
    // The inner scope destroys this runtime before the settings are reopened, so the two runs do
    // not overlap.
    engine::Runtime runtime;
    FakePlugin();
    auto* tracker = Tracker();
    EXPECT_FALSE(tracker->HadANR());
    tracker->ANRDetected("stall");
    EXPECT_FALSE(tracker->HadANR());
  }
  NextRun();
  engine::Runtime runtime;
  FakePlugin();
  EXPECT_TRUE(Tracker()->HadANR());  // as soon as it is attached, before any frame
}

TEST_F(AnrTrackerTest, StoredCountsOutsideTheRangeAreMended) {
  // A negative count is treated as zero with one warning, so -4 becomes 1 after a stall. INT_MAX
  // is accepted silently and stays put, since adding one would overflow an int.
  struct Case {
    int stored;
    bool had;
    int afterAnr;
    int warnings;
  } cases[] = {{-4, false, 1, 1}, {INT_MAX, true, INT_MAX, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Settings::SetInt(kKey, c.stored);
    engine::Runtime runtime;
    FakePlugin();
    // The capture has to exist before the tracker, because the warning comes while the component
    // is being attached. With the fakes registered, the missing-plugin warning cannot disturb the
    // number.
    engine::LogCapture log;
    auto* tracker = Tracker();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    EXPECT_EQ(tracker->HadANR(), c.had);
    tracker->ANRDetected("stall");
    EXPECT_EQ(engine::Settings::GetInt(kKey), c.afterAnr);
  }
}

TEST_F(AnrTrackerTest, WithoutAnalyticsTheCountIsStillStored) {
  engine::Runtime runtime;
  FakePlugin();
  engine::LogCapture log;
  // No FirebaseManager exists in this runtime, so storing the count must not depend on finding
  // one.
  Tracker()->ANRDetected("stall");
  EXPECT_EQ(engine::Settings::GetInt(kKey), 1);
  EXPECT_TRUE(log.Contains("[ANR tracker]: stall"));
}

TEST_F(AnrTrackerTest, StartsThePluginTowardsItsOwnObject) {
  engine::Runtime runtime;
  FakePlugin();
  // Clears the record so that the first entry read below is the tracker's own create call.
  sdk::Bridge::ClearCalls();
  auto* tracker = Tracker("Ads");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"create", "start"}));
  const auto create = sdk::Bridge::Calls().front();
  ASSERT_EQ(create.args.size(), 1u);
  EXPECT_EQ(std::get<std::string>(create.args[0]), "Ads");

  auto* button = engine::GameObject::Create("AnrButton")->AddComponent<engine::ui::Button>();
  tracker->CreateANR(button);
  EXPECT_FALSE(button->interactable());  // one press is enough
  // A repeated init adds another start but no second create, and it accepts a null argument.
  tracker->InitSystemControlZQN(nullptr);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"create", "start", "forceANR", "start"}));

  engine::LogCapture log;
  // The message is routed by object name and method name, which is why the tracker was created on
  // "Ads".
  Supermarket_Game::DeliverBridgeMessage("Ads", "DebugFromJava", "hello");
  EXPECT_TRUE(log.Contains("[FROM JAVA]: hello"));
}

TEST_F(AnrTrackerTest, SecondTrackerRemovesItselfButPointsThePluginAtTheFirst) {
  engine::Runtime runtime;
  FakePlugin();
  auto* first = Tracker("Ads");
  sdk::Bridge::ClearCalls();
  // A Ref turns false once its component is destroyed, so it can still be asked after the frame,
  // when a raw pointer would dangle.
  engine::Ref<SystemControlZQN> second(Tracker("Other"));
  // The duplicate still issues create and start, but with the first tracker's object name, so
  // messages keep going to the one that survives.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"create", "start"}));
  EXPECT_EQ(std::get<std::string>(sdk::Bridge::Calls().front().args[0]), "Ads");
  EXPECT_TRUE(second);  // until the end of the frame
  runtime.Step(1 / 60.0f);
  EXPECT_FALSE(second);
  EXPECT_EQ(SystemControlZQN::Instance.get(), first);

  // A count of 1 shows that the surviving tracker still handles messages after the duplicate is
  // gone.
  Supermarket_Game::DeliverBridgeMessage("Ads", "ANRDetected", "stall");
  EXPECT_EQ(engine::Settings::GetInt(kKey), 1);
}

TEST_F(AnrTrackerTest, WithoutThePluginOneLineSaysSo) {
  engine::Runtime runtime;
  // No fakes are registered here, and the fixture has reset the bridge. The capture comes first
  // because the warning is logged during attachment.
  engine::LogCapture log;
  auto* tracker = Tracker();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("not available"));
  EXPECT_FALSE(tracker->HadANR());
}

TEST_F(AnrTrackerTest, RealWatchdogReportsAForcedStallOnce) {
  Supermarket_Game::ServiceProfiles profiles;
  profiles.firebase.dependencyDelayMs = 0;
  profiles.firebase.fetchOutcome = sdk::FetchOutcome::Failure;
  // A short threshold keeps the test quick: a stall counts as an ANR after 250 ms.
  profiles.anr.thresholdMs = 250;
  profiles.anr.forceMarginMs = 350;
  // Declared before the runtime, so it is destroyed after it and outlives the components that use
  // its services.
  std::optional<Supermarket_Game::ServiceHost> host(std::in_place, profiles, std::filesystem::path());
  engine::Runtime runtime;
  host->AttachTo(runtime);  // the heartbeat: nothing else beats in this test
  auto* analytics = engine::GameObject::Create("Services")->AddComponent<FirebaseManager>();
  auto* tracker = Tracker();
  ASSERT_TRUE(host->watchdog().Running());
  // Waiting for readiness lets the event go straight to analytics, where it is read below, instead
  // of staying in the manager's queue.
  ASSERT_TRUE(remote_test::StepUntil(runtime, [&] { return analytics->isFirebaseReady_; }));
  remote_test::StepFor(runtime, std::chrono::milliseconds(100));

  engine::LogCapture log;
  tracker->CreateANR(nullptr);
  remote_test::StepFor(runtime, std::chrono::milliseconds(700));  // longer than another threshold

  // Counts lines by prefix, because a second report of the same stall would pass a plain Contains
  // check.
  int reports = 0;
  for (const auto& line : log.lines) reports += line.text.starts_with("[ANR tracker]: ") ? 1 : 0;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(log.Contains("[FROM JAVA]: forcing an ANR"));
  EXPECT_EQ(engine::Settings::GetInt(kKey), 1);
  EXPECT_FALSE(tracker->HadANR());
  const auto events = host->firebase().GetAnalytics().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (sdk::AnalyticsEvent{"ANR", {{"count", std::string("1")}}}));
}

}  // namespace
