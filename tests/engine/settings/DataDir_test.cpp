/*
 * Checks where the data folder is placed, which file names are accepted inside it, and how the
 * settings facade uses it. DataDir and Settings keep state that outlives a single test, so the
 * fixtures set it up before each test and reset it afterwards. Each test points the folder into
 * its own TempDir, then compares the resulting paths and the number of log lines.
 */
#include "engine/settings/DataDir.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using engine::DataDir;
using engine::LogCapture;
using engine::LogLevel;
using sm_test::ScopedEnv;
using sm_test::TempDir;

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override { DataDir::SetApp("supermarket", "SUPERMARKET_DATA_DIR"); }
  // An empty path withdraws the folder chosen by a test. This runs before dir is destroyed, so the
  // choice does not outlast the folder it names.
  void TearDown() override { DataDir::Set({}); }
  TempDir dir;
};

// Each row takes one more source away, so the next in line has to win. With only HOME left, "home"
// gives home/.local/share/supermarket under dir.
TEST_F(DataDirTest, ResolvesInOrderAndCreatesTheFolder) {
  struct Case {
    const char* label;
    std::optional<std::string> chosen, env, xdg, home;
    std::string expected;  // relative to dir
  };
  const std::vector<Case> cases = {
      {"app choice wins", "app", "env", "xdg", "home", "app"},
      {"then the variable", std::nullopt, "env", "xdg", "home", "env"},
      {"then XDG", std::nullopt, std::nullopt, "xdg", "home", "xdg/supermarket"},
      {"then HOME", std::nullopt, std::nullopt, std::nullopt, "home", "home/.local/share/supermarket"},
      {"empty variables count as unset", std::nullopt, "", "", "home", "home/.local/share/supermarket"},
      {"relative XDG is ignored", std::nullopt, std::nullopt, "relative/xdg", "home", "home/.local/share/supermarket"},
  };
  const auto at = [&](const std::optional<std::string>& part) -> std::optional<std::string> {
    if (!part) return std::nullopt;
    // Empty and relative values go through unchanged. Joined to dir they would become absolute
    // paths and no longer test the rows that expect them to be ignored.
    if (part->empty() || part->starts_with("relative")) return *part;
    return (dir / *part).string();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto env = at(c.env), xdg = at(c.xdg), home = at(c.home);
    // A null value unsets the variable, so the real environment of the machine cannot decide a
    // row. The three old values come back at the end of each pass.
    ScopedEnv a("SUPERMARKET_DATA_DIR", env ? env->c_str() : nullptr);
    ScopedEnv b("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    ScopedEnv h("HOME", home ? home->c_str() : nullptr);
    DataDir::Set(c.chosen ? dir / *c.chosen : std::filesystem::path());

    const auto path = DataDir::Path();
    EXPECT_EQ(path, dir / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(DataDir::File("settings.json"), dir / c.expected / "settings.json");
  }
}

TEST_F(DataDirTest, FileRefusesNamesThatLeaveTheFolder) {
  DataDir::Set(dir / "data");
  for (const char* name : {"", ".", "..", "../settings.json", "sub/settings.json", "/etc/passwd"}) {
    // Made anew for each name, so the count of one error belongs to that name alone.
    LogCapture log;
    EXPECT_TRUE(DataDir::File(name).empty()) << name;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
  }
  // A leading dot is fine; just the exact names "." and ".." are refused.
  EXPECT_EQ(DataDir::File(".hidden"), dir / "data" / ".hidden");
}

TEST_F(DataDirTest, UncreatableFolderIsReported) {
  // A regular file stands where a parent folder is needed, so creating "data" below it fails
  // whatever the user's permissions.
  sm_test::WriteText(dir / "blocker", "a file, not a folder");
  DataDir::Set(dir / "blocker" / "data");
  LogCapture log;
  DataDir::Path();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("blocker"));
}

class SettingsFacadeTest : public DataDirTest {
 protected:
  // The store is closed first, while the data folder is still chosen and still on disk.
  void TearDown() override {
    engine::Settings::Close();
    DataDirTest::TearDown();
  }
};

TEST_F(SettingsFacadeTest, CurrentOpensTheDataFolderFileOnFirstUse) {
  // Closing first makes SetString below the first use, which then has to open settings.json in the
  // folder just chosen.
  engine::Settings::Close();
  DataDir::Set(dir / "data");
  engine::Settings::SetString("idioma", "ES");
  ASSERT_TRUE(engine::Settings::Save());
  EXPECT_EQ(engine::Settings::Current().File(), dir / "data" / "settings.json");
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "settings.json"));
}

TEST_F(SettingsFacadeTest, ReopeningReadsWhatWasSavedAndWarnsAboutUnsavedChanges) {
  const auto file = dir / "settings.json";
  engine::Settings::Open(file);
  engine::Settings::SetInt("RzME^er1bauK1uDE5aO$o$Z", 2);
  ASSERT_TRUE(engine::Settings::Save());
  engine::Settings::SetInt("RzME^er1bauK1uDE5aO$o$Z", 3);

  // Capturing starts after the save, so the one warning comes from reopening. The unsaved 3 is
  // dropped and the saved 2 is read back.
  LogCapture log;
  engine::Settings::Open(file);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(engine::Settings::GetInt("RzME^er1bauK1uDE5aO$o$Z"), 2);
}

}  // namespace
