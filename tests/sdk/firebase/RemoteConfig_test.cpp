/*
 * Tests fetching remote values from a file or an HTTP server, and how they then take precedence
 * over the defaults. Fetch starts the work, receives the task on a worker thread and posts a copy
 * to the main thread's queue, where the test picks it up. The profile decides latency, source and
 * outcome, while a bad source turns a planned success into a fault with a warning. The fixture
 * empties the shared queue around each test, so no task left by one runs in another.
 */
#include "sdk/firebase/RemoteConfig.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "engine/log/Log.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "tests/sdk/support/Support.hpp"
#include "tests/sdk/support/TestHttpServer.hpp"

namespace {

using sdk::FetchOutcome;
using sdk::TaskState;

// onWorker is kept next to the task because the callback's thread can no longer be told once the
// result is on the main thread.
struct Fetched {
  sdk::FetchTask task;
  bool onWorker = false;
};

// Fetches and hands the result to the main thread, as the game does.
std::optional<Fetched> Fetch(sdk::RemoteConfig& config) {
  std::optional<Fetched> fetched;
  const auto mainThread = std::this_thread::get_id();
  // The id is copied, so the worker compares it with its own without touching the caller's
  // variables; fetched itself is written by the posted task.
  config.FetchAndActivate([&fetched, mainThread](sdk::FetchTask task) {
    const bool onWorker = std::this_thread::get_id() != mainThread;
    engine::MainThreadQueue::Post([&fetched, task, onWorker] { fetched = Fetched{task, onWorker}; });
  });
  sdk::test::PumpUntil([&] { return fetched.has_value(); });
  // Empty when no answer came in time; callers assert on it before they read the task.
  return fetched;
}

sdk::FirebaseProfile Profile(FetchOutcome outcome, std::string source = "") {
  sdk::FirebaseProfile profile;
  profile.fetchLatencyMs = 20;
  profile.fetchOutcome = outcome;
  profile.remoteSource = std::move(source);
  return profile;
}

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::MainThreadQueue::Clear(); }
  void TearDown() override { engine::MainThreadQueue::Clear(); }
  sdk::test::TempDir dir;
};

TEST_F(RemoteConfigTest, ShippedSourceHoldsTheInitialAdSettings) {
  sdk::RemoteConfig config(Profile(FetchOutcome::Success));
  const auto fetched = Fetch(config);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->task.state, TaskState::Completed);
  EXPECT_TRUE(fetched->task.success);
  EXPECT_TRUE(fetched->onWorker);

  for (const char* key : {"cross_promo_img_android", "cross_promo_url_android", "cross_promo_img_ios", "cross_promo_url_ios"}) {
    EXPECT_EQ(config.GetString(key), "DEFAULT") << key;
  }
  // A value is a string even where it holds JSON, so it is parsed before comparing; key order and
  // spacing then do not matter, but a missing or extra key fails.
  const auto settings = nlohmann::json::parse(config.GetString("AdSettings"));
  const nlohmann::json expected = {
      {"TimeNoAds", 100},        {"TimeHighCPM", 100},       {"TimeMediumCPM", 100},
      {"RAM_Limit_GB", 2},       {"LowEndTimeNoAds", 200},   {"LowEndTimeHighCPM", 200},
      {"LowEndTimeMediumCPM", 200}, {"TimeBetweenFullScreenAds", 30.0}, {"ActionWithANR", 0},
  };
  EXPECT_EQ(settings, expected);
}

TEST_F(RemoteConfigTest, OutcomesAndBadSourcesEndTheTaskAsConfigured) {
  const auto good = dir.Write("good.json", R"({"AdSettings": "{\"TimeNoAds\": 5}", "extra": {"a": [1, 2]}})").string();
  const auto malformed = dir.Write("malformed.json", R"({"AdSettings": )").string();
  const auto notObject = dir.Write("list.json", R"(["AdSettings"])").string();
  // Deep enough that a parser recursing once per level could exhaust the stack; it must end as a
  // warning and a fault.
  const std::string deepText = "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  const auto deep = dir.Write("deep.json", deepText).string();
  // The length, 23, is given so that the string keeps its NUL: 2 bytes before it, the NUL itself,
  // and 20 after. Without it just "{}" would be written, a valid empty object.
  const auto nulTail = dir.Write("nul.json", std::string("{}\0{\"AdSettings\": \"{}\"}", 23)).string();
  const auto folder = (dir.Path() / "folder.json").string();
  std::filesystem::create_directory(folder);
  const auto fifo = (dir.Path() / "fifo.json").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: opening it plainly would block the worker for good
  sdk::test::TestHttpServer server(
      {{"/config.json", sdk::test::Body(R"({"AdSettings": "{}"})")}, {"/deep.json", sdk::test::Body(deepText)}});
  // state and success are separate because a fetch can complete without succeeding: the "failure"
  // row ends Completed with success false and no warning, while the "malformed" row ends Faulted
  // with one. says stays null where no message is checked.
  const struct {
    const char* name;
    sdk::FirebaseProfile profile;
    TaskState state;
    bool success;
    int warnings;
    const char* says = nullptr;
  } cases[] = {
      {"local file", Profile(FetchOutcome::Success, good), TaskState::Completed, true, 0},
      {"file address", Profile(FetchOutcome::Success, "file://" + good), TaskState::Completed, true, 0},
      {"http address", Profile(FetchOutcome::Success, server.Url("/config.json")), TaskState::Completed, true, 0},
      {"failure", Profile(FetchOutcome::Failure, good), TaskState::Completed, false, 0},
      {"fault", Profile(FetchOutcome::Fault, good), TaskState::Faulted, false, 0},
      {"cancel", Profile(FetchOutcome::Cancel, good), TaskState::Cancelled, false, 0},
      {"malformed", Profile(FetchOutcome::Success, malformed), TaskState::Faulted, false, 1},
      {"not an object", Profile(FetchOutcome::Success, notObject), TaskState::Faulted, false, 1},
      {"missing file", Profile(FetchOutcome::Success, (dir.Path() / "none.json").string()), TaskState::Faulted, false, 1},
      {"http 404", Profile(FetchOutcome::Success, server.Url("/none.json")), TaskState::Faulted, false, 1},
      {"nested too deep", Profile(FetchOutcome::Success, deep), TaskState::Faulted, false, 1, "nested deeper"},
      {"nested too deep over http", Profile(FetchOutcome::Success, server.Url("/deep.json")), TaskState::Faulted, false,
       1, "nested deeper"},
      {"bytes after a NUL", Profile(FetchOutcome::Success, nulTail), TaskState::Faulted, false, 1, "a NUL byte"},
      {"a folder", Profile(FetchOutcome::Success, folder), TaskState::Faulted, false, 1, "is a folder"},
      {"a FIFO", Profile(FetchOutcome::Success, fifo), TaskState::Faulted, false, 1, "is not a regular file"},
      {"a FIFO by address", Profile(FetchOutcome::Success, "file://" + fifo), TaskState::Faulted, false, 1,
       "is not a regular file"},
      {"a device", Profile(FetchOutcome::Success, "/dev/zero"), TaskState::Faulted, false, 1, "is not a regular file"},
      {"another machine", Profile(FetchOutcome::Success, "file://example.org/config.json"), TaskState::Faulted, false,
       1, "another machine"},
  };
  for (const auto& c : cases) {
    sdk::RemoteConfig config(c.profile);
    // The default shares its key with the good sources, so the final check can tell from one read
    // whether the fetched value took over.
    config.SetDefaults({{"AdSettings", "default"}});
    engine::LogCapture log;
    const auto fetched = Fetch(config);
    ASSERT_TRUE(fetched) << c.name;
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(fetched->task.state, c.state) << c.name;
    EXPECT_EQ(fetched->task.success, c.success) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.name;
    if (c.says) {
      EXPECT_TRUE(log.Contains(c.says)) << c.name;
    }
    // Only an activated fetch replaces the defaults.
    EXPECT_EQ(config.GetString("AdSettings") != "default", c.success) << c.name;
  }
}

TEST_F(RemoteConfigTest, ValuesReadActivatedThenDefaultThenEmpty) {
  const auto source = dir.Write("config.json", R"({"AdSettings": "{}", "nested": {"a": [1, 2]}, "flag": true})");
  sdk::RemoteConfig config(Profile(FetchOutcome::Success, source.string()));
  config.SetDefaults({{"AdSettings", "fallback"}, {"cross_promo_img_android", "DEFAULT"}});
  // Before a fetch the default answers, and a key known to neither side reads as an empty string,
  // not an error.
  EXPECT_EQ(config.GetString("AdSettings"), "fallback");
  EXPECT_EQ(config.GetString("absent"), "");

  ASSERT_TRUE(Fetch(config));
  EXPECT_EQ(config.GetString("AdSettings"), "{}");
  // The fetched file lacks this key, so activation must overlay the defaults, not discard the
  // whole set.
  EXPECT_EQ(config.GetString("cross_promo_img_android"), "DEFAULT");
  EXPECT_EQ(config.GetString("nested"), R"({"a":[1,2]})");  // given as JSON, read as its text
  EXPECT_EQ(config.GetString("flag"), "true");
  EXPECT_EQ(config.GetString("absent"), "");
}

TEST_F(RemoteConfigTest, ClosingBeforeTheAnswerDropsIt) {
  auto profile = Profile(FetchOutcome::Success);
  profile.fetchLatencyMs = 10000;
  bool called = false;
  {
    sdk::RemoteConfig config(profile);
    config.FetchAndActivate([&called](sdk::FetchTask) { called = true; });
  }
  EXPECT_FALSE(called);
}

}  // namespace
