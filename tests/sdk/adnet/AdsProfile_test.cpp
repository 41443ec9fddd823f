/*
 * Checks how ad profiles are read from JSON, using the shipped files and one small file written
 * for the test. Bad members do not stop a load: they fall back and log a warning, so the tests
 * count captured warnings as well as reading values.
 */
#include "sdk/adnet/AdsProfile.hpp"

#include <gtest/gtest.h>

#include "engine/log/Log.hpp"
#include "tests/sdk/support/Support.hpp"

namespace {

TEST(AdsProfileTest, EveryShippedProfileLoadsWithoutAWarning) {
  int profiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SM_ASSETS_DIR "/sdk")) {
    const auto name = entry.path().filename().string();
    if (!name.starts_with("ads")) continue;
    SCOPED_TRACE(name);
    ++profiles;
    // A fresh capture for each file keeps one profile's lines from being counted against the next.
    engine::LogCapture log;
    sdk::AdsProfile::LoadProfile(entry.path());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // This is stricter than the count above, since a captured line of any level fails the test and
    // shows its text.
    for (const auto& line : log.lines) ADD_FAILURE() << line.text;
  }
  // Without this floor, a directory with no matching file would pass without checking anything.
  EXPECT_GE(profiles, 6);  // the default and the five named ones
}

TEST(AdsProfileTest, ShippedProfilesSayWhatTheirNamesPromise) {
  const auto load = [](const char* name) { return sdk::AdsProfile::LoadProfile(std::string(SM_ASSETS_DIR "/sdk/") + name); };
  for (std::size_t k = 0; k < sdk::kAdKindCount; ++k) {
    EXPECT_EQ(load("ads_always_fills.json").kinds[k].fillPercent, 100);
    EXPECT_EQ(load("ads_no_fill.json").kinds[k].fillPercent, 0);
    EXPECT_GT(load("ads_errors.json").kinds[k].showFailPercent, 0);
    EXPECT_GE(load("ads_slow_network.json").kinds[k].loadLatencyMs, 5000);
  }
  const auto storm = load("ads_off_thread_storm.json");
  EXPECT_GT(storm.callbackThreads, 1);
  EXPECT_GT(storm.extraCallbacks, 0);
}

TEST(AdsProfileTest, APrefixedMemberSetsOneKindOverTheCommonOne) {
  sdk::test::TempDir dir;
  engine::LogCapture log;
  const auto p = sdk::AdsProfile::LoadProfile(dir.Write("ads.json", R"({
    "fillPercent": 40, "interstitial.fillPercent": 70, "rewarded.errorText": "Nothing today.",
    "banner.fillPercent": 101, "callbackThreads": 0, "rewardedd.fillPercent": 5
  })"));
  // The common value is 40 and the prefixed one 70, so the prefix wins for its own kind while
  // AppOpen, which has none, keeps 40.
  EXPECT_EQ(p.Of(sdk::AdKind::Interstitial).fillPercent, 70);
  EXPECT_EQ(p.Of(sdk::AdKind::AppOpen).fillPercent, 40);
  EXPECT_EQ(p.Of(sdk::AdKind::Banner).fillPercent, 40);  // out of range: the common value stays
  EXPECT_EQ(p.Of(sdk::AdKind::Rewarded).errorText, "Nothing today.");
  // The text set for rewarded ads must not spread to other kinds, which keep the default.
  EXPECT_EQ(p.Of(sdk::AdKind::Interstitial).errorText, "No fill.");
  EXPECT_EQ(p.callbackThreads, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);  // two ranges, one unknown member
}

}  // namespace
