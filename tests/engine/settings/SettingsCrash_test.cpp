// A process killed while saving must leave a settings file that is exactly
// one of the saves, never a mix or a torn write.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Log.hpp"
#include "engine/settings/SettingsStore.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using engine::SettingsStore;

// A and B differ in size, keys and every value, so a file made of parts of
// both, or cut short, matches neither.
void FillA(SettingsStore& store) {
  store.DeleteAll();
  for (int i = 0; i < 60; ++i) store.SetInt("count " + std::to_string(i), i * 1000);
  store.SetString("text", std::string(6000, 'a'));
}

void FillB(SettingsStore& store) {
  store.DeleteAll();
  for (int i = 0; i < 30; ++i) store.SetFloat("ratio " + std::to_string(i), 0.5f + static_cast<float>(i));
  store.SetString("text", std::string(20000, 'b'));
}

[[noreturn]] void SaveForever(const std::filesystem::path& file) {
  engine::Log::SetEcho(false);
  SettingsStore store(file);
  for (;;) {
    FillA(store);
    store.Save();
    FillB(store);
    store.Save();
  }
}

TEST(SettingsCrashTest, KilledAtRandomMomentsTheFileIsAlwaysOneWholeSave) {
  sm_test::TempDir dir;
  const auto file = dir / "settings.json";

  std::string initial, a, b;
  {
    SettingsStore store(file);
    FillA(store);
    ASSERT_TRUE(store.Save());
    a = sm_test::ReadText(file).value();
    FillB(store);
    ASSERT_TRUE(store.Save());
    b = sm_test::ReadText(file).value();
    store.DeleteAll();
    store.SetString("initial", "yes");
    ASSERT_TRUE(store.Save());
    initial = sm_test::ReadText(file).value();
  }

  std::mt19937 random(20240611u);
  // A save takes a few milliseconds: kills land before the first one ends,
  // between saves and in the middle of later ones.
  std::uniform_int_distribution<int> delayUs(0, 25000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int rounds = 0, sawInitial = 0, sawA = 0, sawB = 0;
  for (; rounds < 200 && std::chrono::steady_clock::now() < deadline; ++rounds) {
    sm_test::WriteText(file, initial);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(file);

    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself in round " << rounds;

    const auto now = sm_test::ReadText(file);
    ASSERT_TRUE(now.has_value()) << "settings file missing after round " << rounds;
    sawInitial += *now == initial;
    sawA += *now == a;
    sawB += *now == b;
    ASSERT_TRUE(*now == initial || *now == a || *now == b)
        << "round " << rounds << ": the file is neither the old contents nor one whole save (" << now->size() << " bytes)";
  }
  std::printf("crash rounds %d: initial %d, A %d, B %d\n", rounds, sawInitial, sawA, sawB);
  EXPECT_GE(rounds, 50);
  EXPECT_GT(sawA, 0) << "no kill came after a finished save";
  EXPECT_GT(sawB, 0) << "no kill came after a second save";

  engine::LogCapture log;
  SettingsStore after(file);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_TRUE(sm_test::FilesStartingWith(dir.Path(), "settings.json.corrupt-").empty());
  EXPECT_TRUE(sm_test::FilesStartingWith(dir.Path(), "settings.json.tmp-").empty()) << "leftovers are cleared on open";
}

}  // namespace
