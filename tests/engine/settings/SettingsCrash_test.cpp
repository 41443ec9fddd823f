// A process killed while saving must leave a settings file that is exactly
// one of the saves, never a mix or a torn write.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>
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

void SaveForever(const std::filesystem::path& file) {
  engine::Log::SetEcho(false);
  SettingsStore store(file);
  for (;;) {
    FillA(store);
    store.Save();
    FillB(store);
    store.Save();
  }
}

struct CrashRounds {
  int rounds = 0, sawInitial = 0, sawA = 0, sawB = 0;
};

// Starts `saveForever` in a child over and over and kills it at random
// moments; after each kill the file must be `initial`, `a` or `b` whole.
CrashRounds KillWhileSaving(const std::filesystem::path& file, const std::string& initial, const std::string& a,
                            const std::string& b, void (*saveForever)(const std::filesystem::path&)) {
  CrashRounds r;
  std::mt19937 random(20240611u);
  // A save takes a few milliseconds: kills land before the first one ends,
  // between saves and in the middle of later ones.
  std::uniform_int_distribution<int> delayUs(0, 25000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (; r.rounds < 200 && std::chrono::steady_clock::now() < deadline; ++r.rounds) {
    sm_test::WriteText(file, initial);
    const pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child < 0) return r;
    if (child == 0) {
      saveForever(file);
      std::_Exit(0);
    }

    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself in round " << r.rounds;

    const auto now = sm_test::ReadText(file);
    EXPECT_TRUE(now.has_value()) << "settings file missing after round " << r.rounds;
    if (!now) return r;
    r.sawInitial += *now == initial;
    r.sawA += *now == a;
    r.sawB += *now == b;
    EXPECT_TRUE(*now == initial || *now == a || *now == b)
        << "round " << r.rounds << ": the file is neither the old contents nor one whole save (" << now->size()
        << " bytes)";
    if (*now != initial && *now != a && *now != b) return r;
  }
  return r;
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

  const CrashRounds r = KillWhileSaving(file, initial, a, b, SaveForever);
  if (HasFailure()) return;
  const int rounds = r.rounds, sawInitial = r.sawInitial, sawA = r.sawA, sawB = r.sawB;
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

// The keys the game keeps between runs, as a run writes them: the played
// time and the launch count grow, an ANR is counted, the language and the
// rating answers change. Whatever moment a kill lands, the next start finds
// every key with the value of one whole save.
struct GameKey {
  const char* key;
  std::variant<int, std::string> initial, a, b;
};
const GameKey kGameKeys[] = {
    {"sOi4Z8)@WFStefGxu4+p29%", 3600, 3610, 3620},
    {"RzME^er1bauK1uDE5aO$o$Z", 4, 5, 5},
    {"bKqdyq7u5zITYibD", 0, 1, 1},
    {"idioma", std::string("ES"), std::string("ES"), std::string("PT")},
    {"PP_TRIEDSHOW", 0, 1, 1},
    {"PP_NoShow", 0, 0, 1},
    {"HasRated", 0, 0, 1},
};

template <auto Member>
void FillGameKeys(SettingsStore& store) {
  for (const GameKey& k : kGameKeys) {
    const auto& value = k.*Member;
    if (const int* i = std::get_if<int>(&value)) {
      store.SetInt(k.key, *i);
    } else {
      store.SetString(k.key, std::get<std::string>(value));
    }
  }
}

void SaveGameKeysForever(const std::filesystem::path& file) {
  engine::Log::SetEcho(false);
  SettingsStore store(file);  // starts from the initial file, foreign entry and all
  for (;;) {
    FillGameKeys<&GameKey::a>(store);
    store.Save();
    FillGameKeys<&GameKey::b>(store);
    store.Save();
  }
}

TEST(SettingsCrashTest, GameKeysSurviveAKillAtAnyMomentOfASave) {
  sm_test::TempDir dir;
  const auto file = dir / "settings.json";
  std::string initial, a, b;
  {
    // A value this build cannot read rides along untouched in every save.
    sm_test::WriteText(file, R"({"from a newer build": [1, 2, 3]})");
    SettingsStore store(file);
    FillGameKeys<&GameKey::initial>(store);
    ASSERT_TRUE(store.Save());
    initial = sm_test::ReadText(file).value();
    FillGameKeys<&GameKey::a>(store);
    ASSERT_TRUE(store.Save());
    a = sm_test::ReadText(file).value();
    FillGameKeys<&GameKey::b>(store);
    ASSERT_TRUE(store.Save());
    b = sm_test::ReadText(file).value();
  }
  ASSERT_NE(a, b);

  const CrashRounds r = KillWhileSaving(file, initial, a, b, SaveGameKeysForever);
  if (HasFailure()) return;
  EXPECT_GE(r.rounds, 50);
  EXPECT_GT(r.sawA + r.sawB, 0) << "no kill came after a finished save";

  // The last kill's file is what the next start reads.
  const std::string last = sm_test::ReadText(file).value();
  std::variant<int, std::string> GameKey::*expected = last == initial ? &GameKey::initial : last == a ? &GameKey::a : &GameKey::b;
  engine::LogCapture log;
  SettingsStore after(file);
  for (const GameKey& k : kGameKeys) {
    SCOPED_TRACE(k.key);
    ASSERT_TRUE(after.HasKey(k.key));
    const auto& value = k.*expected;
    if (const int* i = std::get_if<int>(&value)) {
      EXPECT_EQ(after.GetInt(k.key, -1), *i);
    } else {
      EXPECT_EQ(after.GetString(k.key), std::get<std::string>(value));
    }
  }
  EXPECT_NE(last.find("[1, 2, 3]"), std::string::npos) << last;
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_TRUE(sm_test::FilesStartingWith(dir.Path(), "settings.json.corrupt-").empty());
}

}  // namespace
