#include "sdk/firebase/FirebaseProfile.hpp"

#include <gtest/gtest.h>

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
  EXPECT_EQ(log.lines.size(), 0u);
}

TEST(FirebaseProfile, EachFaultIsOneWarningAndKeepsTheDefault) {
  sdk::test::TempDir dir;
  const sdk::FirebaseProfile defaults;
  const struct {
    const char* name;
    std::string content;
    bool write;
  } cases[] = {
      {"missing file", "", false},
      {"malformed", "{\"fetchLatencyMs\": ", true},
      {"not an object", "[1, 2]", true},
      {"wrong type", R"({"fetchLatencyMs": "fast"})", true},
      {"out of range", R"({"dependencyDelayMs": -5})", true},
      {"unknown status", R"({"dependencyStatus": "Broken"})", true},
      {"unknown outcome", R"({"fetchOutcome": "explode"})", true},
      {"unknown member", R"({"fetchLatencyMS": 5})", true},
  };
  for (const auto& c : cases) {
    const auto path = c.write ? dir.Write("profile.json", c.content) : dir.Path() / "absent.json";
    engine::LogCapture log;
    const auto profile = sdk::FirebaseProfile::LoadProfile(path);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.name;
    EXPECT_EQ(profile.fetchLatencyMs, defaults.fetchLatencyMs) << c.name;
    EXPECT_EQ(profile.dependencyDelayMs, defaults.dependencyDelayMs) << c.name;
    EXPECT_EQ(profile.dependencyStatus, defaults.dependencyStatus) << c.name;
    EXPECT_EQ(profile.fetchOutcome, defaults.fetchOutcome) << c.name;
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
