/*
 * Sets up the sources of the assets folder in turn and checks which one wins, and that the
 * resources folder follows it.
 */
#include "engine/resources/AssetsDir.hpp"

#include <gtest/gtest.h>

#include "tests/support/TempDir.hpp"

namespace {

using engine::AssetsDir;

TEST(AssetsDirTest, AppChoiceThenEnvironmentThenBuildTree) {
  struct Case {
    const char* label;
    const char* chosen;
    const char* env;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"app choice wins", "/from/app", "/from/env", "/from/app"},
      {"then the variable", "", "/from/env", "/from/env"},
      {"an empty variable counts as unset", "", "", SM_ASSETS_DIR},
      {"then the build tree", "", nullptr, SM_ASSETS_DIR},
  };
  AssetsDir::SetApp("SUPERMARKET_ASSETS_DIR", SM_ASSETS_DIR);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    sm_test::ScopedEnv env("SUPERMARKET_ASSETS_DIR", c.env);
    AssetsDir::Set(c.chosen);
    EXPECT_EQ(AssetsDir::Path(), c.expected);
    EXPECT_EQ(AssetsDir::ResourcesPath(), c.expected / "resources");
  }
  // The choice is static and outlives this test, so it is cleared here for tests that run later in
  // the same process.
  AssetsDir::Set({});
}

}  // namespace
