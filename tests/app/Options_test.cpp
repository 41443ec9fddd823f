/*
 * Checks the command line parser by its return value and the Options it fills: nullopt means the
 * program goes on, 0 that it ends after help or version, 2 that an argument was refused. A table
 * covers the codes and the shape of the error text, then two longer command lines check the stored
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Options.hpp"

namespace {

std::optional<int> ParseArgs(std::vector<std::string> args, app::Options& out) {
  // The parser takes arguments as main gets them, with the program name first. Insert before
  // collecting pointers, because inserting moves the strings they point into.
  args.insert(args.begin(), "supermarket");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::Parse(static_cast<int>(argv.size()), argv.data(), out);
}

}  // namespace

// Many cases sit on a boundary: 18446744073709551615 is the largest 64-bit seed and passes, while
// one more is refused; 3000000000 frames is more than a signed 32-bit int holds. The nan cases
// matter because a check such as `x <= 0` is false for nan and would let it through.
TEST(OptionsTest, ExitCodesAndValues) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> code;
  } cases[] = {
      {{"--headless", "--seed", "9", "--seconds", "12", "--log-format", "text"}, std::nullopt},
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"--bogus"}, 2},
      {{"--log-format", "xml"}, 2},
      {{"--seed", "many"}, 2},
      {{"--step", "0"}, 2},
      {{"--step", "nan"}, 2},
      {{"--step", "inf"}, 2},
      {{"--step", "0.5"}, std::nullopt},
      {{"--seconds", "nan"}, 2},
      {{"--seconds", "-nan"}, 2},
      {{"--seconds", "0"}, 2},
      {{"--seconds", "1e39"}, 2},  // beyond a float
      {{"--at", "nan"}, 2},
      {{"--at", "-1"}, 2},
      {{"--at", "0"}, std::nullopt},
      {{"--seed", "-1"}, 2},
      {{"--seed", "18446744073709551616"}, 2},
      {{"--seed", "99999999999999999999999"}, 2},
      {{"--seed", "18446744073709551615"}, std::nullopt},
      {{"--seed", "0x10"}, 2},
      {{"--frames", "-1"}, 2},
      {{"--frames", "nan"}, 2},
      {{"--frames", "3000000000"}, 2},
      {{"--frames", "60"}, std::nullopt},
      {{"--force-anr", "nan"}, 2},
      {{"--force-anr", "-1"}, 2},
      {{"--force-anr", "12.5"}, std::nullopt},
  };
  for (const auto& c : cases) {
    app::Options o;
    // The test library allows one capture of each stream at a time, so both must be fetched below
    // before the next case starts.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseArgs(c.args, o), c.code) << c.args.front() << " " << c.args.back();
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    if (c.code == 2) {
      // One line, and the bounds as a person writes them.
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
      // The largest double written out in full has 309 digits, so a bound printed that way would
      // fail here.
      EXPECT_LT(errors.size(), 200u) << errors;
    }
  }
  app::Options o;
  ASSERT_EQ(ParseArgs({"--headless", "--seed", "9", "--seconds", "12", "--start-scene", "checkout"}, o), std::nullopt);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.seconds, 12.0f);
  EXPECT_EQ(o.startScene, "checkout");

  // A repeated option must add to the list in the order given, not replace the earlier value.
  app::Options profiles;
  ASSERT_EQ(ParseArgs({"--sdk-profile", "a/ads_no_fill.json", "--sdk-profile", "b/firebase_offline.json"}, profiles),
            std::nullopt);
  EXPECT_EQ(profiles.sdkProfiles, (std::vector<std::string>{"a/ads_no_fill.json", "b/firebase_offline.json"}));
}
