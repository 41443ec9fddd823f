/*
 * Checks that logged events end up both in memory, read back through Events(), and in
 * analytics.jsonl, a journal with one JSON object per line. The cases cover order and value types,
 * a second run on the same folder, a folder that cannot be made, and logging from four threads.
 * The journal is read as a plain file through JournalLines, so its layout is checked apart from
 * the class that writes it.
 */
#include "sdk/firebase/Analytics.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.hpp"
#include "tests/sdk/support/Support.hpp"

namespace {

// Throws on a line that is not whole JSON, which fails the calling test; a count of its result
// therefore also proves that no line is torn.
std::vector<nlohmann::json> JournalLines(const std::filesystem::path& path) {
  std::istringstream in(sdk::test::ReadFile(path));
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(Analytics, EventsAreRecordedInOrderWithTheirParameters) {
  sdk::test::TempDir dir;
  const std::vector<sdk::AnalyticsEvent> sent{
      {"ANR", {{"count", "1"}}},
      {"low_memory", {{"memory", "2"}, {"model", "Pixel \"7\""}, {"action", "none"}}},
      {"typed", {{"int", std::int64_t{-42}}, {"double", 2.5}, {"same", "a"}, {"same", "b"}}},
      {"no_params", {}},
  };
  {
    // The inner scope destroys the object before the journal is read, so nothing depends on it
    // still being open.
    sdk::Analytics analytics(dir.Path());
    for (const auto& e : sent) analytics.LogEvent(e.name, e.parameters);
    analytics.LogEvent("one", "key", std::int64_t{7});
    auto events = analytics.Events();
    ASSERT_EQ(events.size(), sent.size() + 1);
    EXPECT_EQ(events.back(), (sdk::AnalyticsEvent{"one", {{"key", std::int64_t{7}}}}));
    events.pop_back();
    EXPECT_EQ(events, sent);
  }

  const auto lines = JournalLines(dir.Path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), sent.size() + 1);
  EXPECT_EQ(lines[1]["event"], "low_memory");
  EXPECT_EQ(lines[1]["params"][1]["name"], "model");
  EXPECT_EQ(lines[1]["params"][1]["value"], "Pixel \"7\"");
  EXPECT_EQ(lines[2]["params"][0]["value"], -42);
  EXPECT_EQ(lines[2]["params"][1]["value"], 2.5);
  EXPECT_EQ(lines[2]["params"][3]["value"], "b");  // repeated names are kept
  EXPECT_TRUE(lines[3]["params"].empty());
}

TEST(Analytics, JournalIsAppendedAcrossRuns) {
  sdk::test::TempDir dir;
  // Each temporary dies at the end of its statement, so the second one meets a journal that
  // already holds a line.
  sdk::Analytics(dir.Path()).LogEvent("first");
  sdk::Analytics(dir.Path()).LogEvent("second");
  const auto lines = JournalLines(dir.Path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "first");
  EXPECT_EQ(lines[1]["event"], "second");
}

TEST(Analytics, UnwritableFolderKeepsEventsInMemoryWithOneWarning) {
  sdk::test::TempDir dir;
  // A regular file as the parent makes the folder impossible to create, whatever rights the test
  // runs with.
  const auto blocker = dir.Write("not-a-folder", "x");
  engine::LogCapture log;
  sdk::Analytics analytics(blocker / "data");
  analytics.LogEvent("ANR", {{"count", "3"}});
  analytics.LogEvent("ANR", {{"count", "3"}});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(analytics.Events().size(), 2u);
}

TEST(Analytics, EventsFromSeveralThreadsAreAllRecordedWhole) {
  sdk::test::TempDir dir;
  sdk::Analytics analytics(dir.Path());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&analytics, t] {
      for (int i = 0; i < 50; ++i) analytics.LogEvent("tick", {{"thread", std::int64_t{t}}, {"i", std::int64_t{i}}});
    });
  }
  for (auto& thread : threads) thread.join();
  // Four threads of 50 events each give 200.
  EXPECT_EQ(analytics.Events().size(), 200u);
  EXPECT_EQ(JournalLines(dir.Path() / "analytics.jsonl").size(), 200u);  // each line parses
}

}  // namespace
