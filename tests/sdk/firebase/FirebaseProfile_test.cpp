/*
 * Loads profiles from JSON files and checks that shipped ones parse silently while a bad one costs
 * a single warning and leaves the defaults in place. LoadProfile still returns a usable profile on
 * failure, so the tests tell a fault from success by the captured log. The names used in those
 * files are also checked to survive a trip through the parse and ToString functions.
 */
#include "sdk/firebase/FirebaseProfile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.hpp"
#include "tests/sdk/support/Support.hpp"

namespace {

TEST(FirebaseProfile, ShippedProfilesLoadWithoutComplaint) {
  engine::LogCapture log;
  const auto standard = sdk::FirebaseProfile::LoadProfile(SM_ASSETS_DIR "/sdk/firebase.json");
  EXPECT_EQ(standard.dependencyStatus, sdk::DependencyStatus::Available);
  EXPECT_EQ(standard.fetchOutcome, sdk::FetchOutcome::Success);
  EXPECT_EQ(sdk::FirebaseProfile::LoadProfile(SM_ASSETS_DIR "/sdk/firebase_offline.json").dependencyStatus,
            sdk::DependencyStatus::UnavailableOther);
  EXPECT_EQ(sdk::FirebaseProfile::LoadProfile(SM_ASSETS_DIR "/sdk/firebase_fetch_fault.json").fetchOutcome,
            sdk::FetchOutcome::Fault);
  // Zero lines of whatever level, not just zero warnings: the shipped files must load in silence.
  EXPECT_EQ(log.lines.size(), 0u);
}

TEST(FirebaseProfile, EachFaultIsOneWarningAndKeepsTheDefault) {
  sdk::test::TempDir dir;
  const sdk::FirebaseProfile defaults;
  std::filesystem::create_directory(dir.Path() / "folder.json");
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo.json").c_str(), 0600), 0);  // no writer: opening it plainly would block
  // 100000 nested arrays take about 200 KB, well under the 1 MiB limit, so it is the depth check
  // that must turn this file down.
  const std::string deep = "{\"fetchLatencyMs\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Each row breaks one rule. The large file holds 1048577 bytes, one over 1 MiB. The NUL row
  // needs its length, 24, spelled out (2 for the braces, 1 for the NUL, 21 for the rest), or the
  // string would end at the NUL and read as a valid empty object. The last row differs from a real
  // member in the case of one letter.
  const struct {
    const char* name;
    std::filesystem::path path;
    const char* says;
  } cases[] = {
      {"missing file", dir.Path() / "absent.json", "does not exist"},
      {"a folder", dir.Path() / "folder.json", "is a folder"},
      {"a FIFO", dir.Path() / "fifo.json", "is not a regular file"},
      {"a device", "/dev/zero", "is not a regular file"},
      {"too large", dir.Write("huge.json", std::string((1u << 20) + 1, ' ')), "is larger than 1 MiB"},
      {"malformed", dir.Write("malformed.json", "{\"fetchLatencyMs\": "), "not valid JSON"},
      {"nested too deep", dir.Write("deep.json", deep), "nested deeper than 256 levels"},
      {"bytes after a NUL", dir.Write("nul.json", std::string("{}\0{\"fetchLatencyMs\": 5}", 24)), "a NUL byte"},
      {"not an object", dir.Write("list.json", "[1, 2]"), "not a JSON object"},
      {"wrong type", dir.Write("type.json", R"({"fetchLatencyMs": "fast"})"), "must be a whole number"},
      {"out of range", dir.Write("range.json", R"({"dependencyDelayMs": -5})"), "must be between"},
      {"unknown status", dir.Write("status.json", R"({"dependencyStatus": "Broken"})"), "not a known value"},
      {"unknown outcome", dir.Write("outcome.json", R"({"fetchOutcome": "explode"})"), "not a known value"},
      {"unknown member", dir.Write("member.json", R"({"fetchLatencyMS": 5})"), "unknown member"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    const auto profile = sdk::FirebaseProfile::LoadProfile(c.path);
    // An assertion rather than an expectation, because the next line may read lines[0].
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(c.says)) << log.lines[0].text;
    EXPECT_EQ(profile.fetchLatencyMs, defaults.fetchLatencyMs);
    EXPECT_EQ(profile.dependencyDelayMs, defaults.dependencyDelayMs);
    EXPECT_EQ(profile.dependencyStatus, defaults.dependencyStatus);
    EXPECT_EQ(profile.fetchOutcome, defaults.fetchOutcome);
  }
}

TEST(FirebaseProfile, NamesRoundTrip) {
  for (const auto* name : {"Available", "UnavailableOther", "UnavailableUpdateRequired"}) {
    const auto status = sdk::ParseDependencyStatus(name);
    ASSERT_TRUE(status) << name;
    EXPECT_EQ(sdk::ToString(*status), name);
  }
  for (const auto* name : {"success", "failure", "fault", "cancel"}) {
    const auto outcome = sdk::ParseFetchOutcome(name);
    ASSERT_TRUE(outcome) << name;
    EXPECT_EQ(sdk::ToString(*outcome), name);
  }
}

}  // namespace
