#include <gtest/gtest.h>

#include <vector>

#include "app/Options.hpp"

namespace {

std::optional<int> ParseArgs(std::vector<std::string> args, app::Options& out) {
  args.insert(args.begin(), "supermarket");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::Parse(static_cast<int>(argv.size()), argv.data(), out);
}

}  // namespace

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
  };
  for (const auto& c : cases) {
    app::Options o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseArgs(c.args, o), c.code) << c.args.front();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
  }
  app::Options o;
  ASSERT_EQ(ParseArgs({"--headless", "--seed", "9", "--seconds", "12", "--start-scene", "checkout"}, o), std::nullopt);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.seconds, 12.0f);
  EXPECT_EQ(o.startScene, "checkout");
}
