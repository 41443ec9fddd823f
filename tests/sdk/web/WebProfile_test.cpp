/*
 * Checks that the web profile loader accepts the shipped settings silently and replaces unusable
 * members one by one with their defaults.
 */
#include "sdk/web/WebProfile.hpp"

#include <gtest/gtest.h>

#include "engine/log/Log.hpp"
#include "tests/sdk/support/Support.hpp"

namespace {

TEST(WebProfile, ShippedProfileLoadsWithoutComplaint) {
  engine::LogCapture log;
  const auto profile = sdk::WebProfile::LoadProfile(SM_ASSETS_DIR "/sdk/web.json");
  EXPECT_EQ(profile.timeoutMs, sdk::WebProfile{}.timeoutMs);
  EXPECT_EQ(log.lines.size(), 0u);
}

TEST(WebProfile, BadMembersKeepTheirDefaults) {
  sdk::test::TempDir dir;
  engine::LogCapture log;
  const auto profile = sdk::WebProfile::LoadProfile(
      dir.Write("web.json", R"({"timeoutMs": 0, "maxRedirects": true, "latencyMs": 250})"));
  // A timeout of 0 and a boolean redirect limit each cost one warning; the valid latency beside
  // them is still taken over.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_EQ(profile.timeoutMs, sdk::WebProfile{}.timeoutMs);
  EXPECT_EQ(profile.maxRedirects, sdk::WebProfile{}.maxRedirects);
  EXPECT_EQ(profile.latencyMs, 250);
}

}  // namespace
