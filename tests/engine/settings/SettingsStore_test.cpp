/*
 * Exercises the settings store through real files: typed values, saving and reloading, damaged
 * input, refused values and failed writes. A typical test fills a store, saves it, then builds a
 * second store on the same path to see what reached the disk. Loading happens in the constructor,
 * so the log capture has to exist before the store whose load messages are counted. Where exact
 * bytes matter, the tests read the file as text instead of asking the store.
 */
#include "engine/settings/SettingsStore.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/log/Log.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;
using sm_test::ReadText;
using sm_test::TempDir;
using sm_test::WriteText;

// Member order matters: file is initialised from dir, so dir has to be declared first. Nothing
// creates the file here; each test starts with an empty folder.
class SettingsStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path file = dir / "settings.json";
};

struct RoundTripCase {
  std::string key;
  std::variant<int, float, std::string> value;
};

// The length is explicit because a plain literal would stop at the NUL. Six letters, the NUL and
// five letters make 12 bytes.
std::string WithNul() { return std::string("before\0after", 12); }

// Covers keys and values that need escaping in JSON, the limits of int and float, and an empty
// key. The first store is destroyed before the reload, so the values can come only from the file.
TEST_F(SettingsStoreTest, ValuesAndAwkwardKeysSurviveSaveAndReload) {
  const std::vector<RoundTripCase> cases = {
      {"sOi4Z8)@WFStefGxu4+p29%", 4230},
      {"RzME^er1bauK1uDE5aO$o$Z", 3},
      {"bKqdyq7u5zITYibD", INT_MAX},
      {"idioma", std::string("ES")},
      {"min", INT_MIN},
      {"", -1},
      {"quote\"inside", std::string("say \"hi\"")},
      {"back\\slash\\", std::string("C:\\path\\")},
      {"línea ñ 日本語 🍎", std::string("fruta 🍌 ü")},
      {"new\nline\ttab", std::string("\r\n\x01")},
      {"nul", WithNul()},
      {"{\"looks\": \"like json\"}", std::string("[1, 2]")},
      {"tenth", 0.1f},
      {"whole float", 3.0f},
      {"negative zero", -0.0f},
      {"largest", FLT_MAX},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"empty text", std::string()},
      {"long", std::string(5000, 'x')},
  };
  {
    SettingsStore store(file);
    for (const auto& c : cases) {
      std::visit(
          [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The exact type of the variant picks the setter, so 3.0f is stored through SetFloat
            // and has to come back as a float, not as the int 3.
            if constexpr (std::is_same_v<V, int>) store.SetInt(c.key, v);
            if constexpr (std::is_same_v<V, float>) store.SetFloat(c.key, v);
            if constexpr (std::is_same_v<V, std::string>) store.SetString(c.key, v);
          },
          c.value);
    }
    ASSERT_TRUE(store.Save());
  }

  LogCapture log;
  SettingsStore reloaded(file);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(reloaded.HasKey(c.key));
    if (const int* i = std::get_if<int>(&c.value)) {
      // The fallbacks 7, 7.0f and "?" match none of the stored values, so a failed lookup cannot
      // pass as a success.
      EXPECT_EQ(reloaded.GetInt(c.key, 7), *i);
    }
    if (const float* f = std::get_if<float>(&c.value)) {
      const float got = reloaded.GetFloat(c.key, 7.0f);
      EXPECT_EQ(std::memcmp(&got, f, sizeof got), 0) << got << " vs " << *f;  // bit-exact, sign of zero included
    }
    if (const auto* s = std::get_if<std::string>(&c.value)) {
      EXPECT_EQ(reloaded.GetString(c.key, "?"), *s);
    }
  }
}

// Reads never convert between types: the int 5 is not widened to 5.0f and the text "12" is not
// parsed as a number. Without an explicit fallback the getters give 0, 0.0f or an empty string.
TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheFallback) {
  SettingsStore store(file);
  store.SetInt("int", 5);
  store.SetFloat("float", 2.5f);
  store.SetString("text", "12");
  ASSERT_TRUE(store.Save());

  const auto check = [](const SettingsStore& s) {
    EXPECT_EQ(s.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("int", "none"), "none");
    EXPECT_EQ(s.GetInt("float", -1), -1);
    EXPECT_EQ(s.GetString("float"), "");
    EXPECT_EQ(s.GetInt("text"), 0);
    EXPECT_EQ(s.GetFloat("text"), 0.0f);
    EXPECT_EQ(s.GetInt("absent", 9), 9);
    EXPECT_EQ(s.GetString("absent", "dflt"), "dflt");
  };
  check(store);
  // A whole-number float could turn into an int in the file, but 2.5f and the text "12" must also
  // keep their types after reloading.
  check(SettingsStore(file));  // the types survive the file
}

TEST_F(SettingsStoreTest, SettingAnotherTypeReplacesTheValue) {
  SettingsStore store(file);
  store.SetInt("key", 5);
  store.SetString("key", "now text");
  // A key holds one value of one type, so the old int is gone rather than hidden behind the text.
  EXPECT_EQ(store.GetInt("key", -1), -1);
  EXPECT_EQ(store.GetString("key"), "now text");
}

TEST_F(SettingsStoreTest, DeletionsReachTheFileOnlyOnSave) {
  {
    SettingsStore store(file);
    store.SetInt("PP_NoShow", 1);
    store.SetInt("PP_TRIEDSHOW", 1);
    store.SetString("idioma", "FR");
    ASSERT_TRUE(store.Save());
  }
  {
    SettingsStore store(file);
    store.DeleteKey("PP_NoShow");
    // Deleting a key that does not exist is allowed and does not disturb the others.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("PP_NoShow"));
    EXPECT_TRUE(store.HasKey("PP_TRIEDSHOW"));
    // A second store on the same path sees the file as it is on disk, where the key remains until
    // the first store saves.
    EXPECT_TRUE(SettingsStore(file).HasKey("PP_NoShow")) << "not saved yet";
    ASSERT_TRUE(store.Save());
  }
  EXPECT_FALSE(SettingsStore(file).HasKey("PP_NoShow"));
  EXPECT_EQ(SettingsStore(file).GetString("idioma"), "FR");
  {
    SettingsStore store(file);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("idioma"));
    ASSERT_TRUE(store.Save());
  }
  // DeleteAll followed by a save leaves a file that loads with none of the earlier keys, rather
  // than bringing them back.
  SettingsStore emptied(file);
  EXPECT_FALSE(emptied.HasKey("PP_TRIEDSHOW"));
  EXPECT_FALSE(emptied.HasKey("idioma"));
}

TEST_F(SettingsStoreTest, UnsavedChangesStayInMemory) {
  SettingsStore store(file);
  store.SetInt("HasRated", 1);
  EXPECT_TRUE(store.HasUnsavedChanges());
  // Neither opening the store nor setting a value creates the file; the first Save does.
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(SettingsStore(file).GetInt("HasRated"), 1);
}

TEST_F(SettingsStoreTest, MissingFileIsAFreshInstall) {
  LogCapture log;
  SettingsStore store(file);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
  // A missing file is normal, so no warning or error is due, but one line of a lower level is
  // tolerated.
  EXPECT_LE(log.lines.size(), 1u);
  EXPECT_FALSE(store.HasKey("idioma"));
  store.SetString("idioma", "PT");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(file).GetString("idioma"), "PT");
}

// Each bad file must give one warning, no error, an exact copy under a new name, and a store that
// still works at the old path.
TEST_F(SettingsStoreTest, CorruptFileIsKeptAsideAndTheStoreStartsFresh) {
  // The binary row and the one with a NUL pass explicit lengths, 4 and 40, so the bytes after the
  // NUL are written too. In the latter the first 16 bytes are valid JSON by themselves, so a
  // reader that stopped at the NUL would wrongly accept the file. The last row holds 4 MiB of text
  // plus its JSON wrapping.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "hello, settings"},
      {"truncated", "{\"bKqdyq7u5zITYibD\": 2, \"idioma\": \"E"},
      {"empty", ""},
      {"blank", " \n\t "},
      {"a list", "[1, 2, 3]"},
      {"a bare text", "\"ES\""},
      {"a number", "42"},
      {"null", "null"},
      {"invalid UTF-8", "{\"idioma\": \"\xff\xfe\"}"},
      {"trailing garbage", "{\"a\": 1} {\"b\": 2}"},
      {"binary", std::string("\0\0\x01\x02", 4)},
      {"bytes after a NUL", std::string("{\"idioma\": \"ES\"}\0{\"bKqdyq7u5zITYibD\": 2}", 40)},
      {"nested too deep", "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
      {"too large", "{\"idioma\": \"" + std::string(4u << 20, 'x') + "\"}"},
  };
  for (const auto& [label, contents] : cases) {
    SCOPED_TRACE(label);
    // A folder for each row keeps the copies from earlier rows out of the count below.
    TempDir caseDir;
    const auto path = caseDir / "settings.json";
    WriteText(path, contents);

    LogCapture log;
    SettingsStore store(path);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(path.string()));
    // Nothing is salvaged from a damaged file. The truncated row has a complete first entry, yet
    // that key must be absent too.
    EXPECT_FALSE(store.HasKey("idioma"));
    EXPECT_FALSE(store.HasKey("bKqdyq7u5zITYibD"));

    const auto kept = sm_test::FilesStartingWith(caseDir.Path(), "settings.json.corrupt-");
    // This has to stop the test on failure, because kept[0] is read next.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(log.Contains(kept[0]));
    EXPECT_EQ(ReadText(caseDir / kept[0]), contents);

    // Saving after a bad load creates a good file at the original path and leaves the kept copy as
    // it was.
    store.SetInt("bKqdyq7u5zITYibD", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(path).GetInt("bKqdyq7u5zITYibD"), 1);
    EXPECT_EQ(ReadText(caseDir / kept[0]), contents) << "the kept copy is never touched again";
  }
}

// Both objects exist at the path but cannot be read as settings. The store has to warn once, say
// which kind it found, and carry on with no keys.
TEST_F(SettingsStoreTest, AFolderOrAFifoInPlaceOfTheFileGivesDefaults) {
  const struct {
    const char* label;
    bool (*make)(const std::filesystem::path&);
    const char* says;
  } cases[] = {
      {"folder", [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }, "is a folder"},
      // No writer: opening it plainly would block the start for good.
      {"FIFO", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir caseDir;
    const auto path = caseDir / "settings.json";
    ASSERT_TRUE(c.make(path));
    LogCapture log;
    SettingsStore store(path);
    // An assertion rather than an expectation, since the next line reads log.lines[0] for its
    // failure message.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(c.says)) << log.lines[0].text;
    EXPECT_FALSE(store.HasKey("idioma"));
  }
}

TEST_F(SettingsStoreTest, EachCorruptCopyGetsItsOwnName) {
  for (const char* contents : {"first bad", "second bad", "third bad"}) {
    WriteText(file, contents);
    // Building the store is enough to move the bad file aside, which frees the path for the next
    // round. The rounds follow each other closely, so a name made from a coarse clock alone could
    // collide and lose a copy.
    SettingsStore store(file);
  }
  const auto kept = sm_test::FilesStartingWith(dir.Path(), "settings.json.corrupt-");
  ASSERT_EQ(kept.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& name : kept) contents.push_back(ReadText(dir / name).value_or(""));
  // Sorted so that the comparison does not depend on the order in which the folder lists the
  // names.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
}

// Six of the eight entries have no int, float or string form. For example, 99999999999 exceeds
// INT_MAX (2147483647) and 1e300 exceeds FLT_MAX (about 3.4e38).
TEST_F(SettingsStoreTest, UnreadableEntriesAreSkippedButKeptInTheFile) {
  WriteText(file, R"({"bKqdyq7u5zITYibD": 2, "idioma": "IT", "flag": true, "list": [1], "nested": {"a": 1},
                     "huge": 99999999999, "gone": null, "overflow": 1e300})");
  LogCapture log;
  SettingsStore store(file);
  EXPECT_EQ(log.Count(LogLevel::Warning), 6);
  for (const char* key : {"flag", "list", "nested", "huge", "gone", "overflow"}) {
    // Searching for the key with its quotes ties the warning to that entry and not to a longer
    // word containing it.
    EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << key;
    EXPECT_FALSE(store.HasKey(key)) << key;
  }
  EXPECT_EQ(store.GetInt("bKqdyq7u5zITYibD"), 2);
  EXPECT_EQ(store.GetString("idioma"), "IT");

  // Changes also apply to entries the store could not read. Setting "flag" replaces the kept true,
  // and deleting "list" drops it from the file although HasKey was already false.
  store.SetInt("flag", 1);
  store.DeleteKey("list");
  ASSERT_TRUE(store.Save());
  const auto saved = nlohmann::json::parse(ReadText(file).value());
  EXPECT_EQ(saved["flag"], 1);
  EXPECT_FALSE(saved.contains("list"));
  EXPECT_EQ(saved["nested"], nlohmann::json({{"a", 1}}));
  EXPECT_EQ(saved["huge"], 99999999999);
  EXPECT_TRUE(saved.contains("gone"));
  EXPECT_EQ(saved["bKqdyq7u5zITYibD"], 2);
}

// Keeping the meaning of an unreadable entry is not enough: its digits, spacing and member order
// have to survive as text.
TEST_F(SettingsStoreTest, UnreadableEntriesAreWrittenBackByteForByte) {
  const std::vector<std::string> values = {
      "123456789012345678901234567890",   // beyond 64 bits: a double would keep 17 digits
      "-123456789012345678901234567890",
      "18446744073709551616",             // 2^64, one past the largest 64-bit number
      "[1, 18446744073709551616, {\"deep\": 99999999999999999999}]",
      "{\"b\": 1,   \"a\": [ ]}",         // its own spacing and member order
  };
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {  // with and without a byte order mark
    SCOPED_TRACE(mark.empty() ? "no mark" : "byte order mark");
    std::string text = mark + "{";
    // The pieces form one object, such as "k0": followed by the first value and a comma. The last
    // entry is added after the loop without a comma, which keeps the JSON valid.
    for (std::size_t i = 0; i < values.size(); ++i) text += "\"k" + std::to_string(i) + "\": " + values[i] + ",\n";
    text += "\"idioma\": \"ES\"}";
    WriteText(file, text);
    {
      SettingsStore store(file);
      EXPECT_EQ(store.GetString("idioma"), "ES");
      store.SetInt("added", 1);
      ASSERT_TRUE(store.Save());
    }
    const std::string saved = ReadText(file).value();
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Compared as text because parsing would hide a loss: an integer beyond 64 bits becomes a
      // rounded double.
      EXPECT_NE(saved.find("\"k" + std::to_string(i) + "\": " + values[i]), std::string::npos) << values[i] << "\n"
                                                                                           << saved;
    }
    const auto json = nlohmann::json::parse(saved);
    EXPECT_EQ(json["added"], 1);
    EXPECT_EQ(json["idioma"], "ES");
    // And again through a second load and save.
    {
      SettingsStore store(file);
      store.SetInt("added", 2);
      ASSERT_TRUE(store.Save());
    }
    // The second save starts from a file the store wrote itself, so this shows that the raw text
    // is kept again and not just on the first load.
    EXPECT_NE(ReadText(file).value().find(values[0]), std::string::npos);
  }
}

// Bad input is refused when it is set, before it can reach the file. Every refusal logs one
// warning and leaves the previous value in place.
TEST_F(SettingsStoreTest, RefusedValuesLeaveTheOldOne) {
  SettingsStore store(file);
  store.SetFloat("speed", 1.5f);
  store.SetString("name", "ok");
  // Three different UTF-8 errors: a lead byte without its continuation, the encoded surrogate
  // U+D800, and "/" written in two bytes instead of one.
  const std::string badUtf8 = "\xc3\x28";
  const std::string surrogate = "\xed\xa0\x80";
  const std::string overlong = "\xc0\xaf";

  LogCapture log;
  store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("speed", std::numeric_limits<float>::infinity());
  store.SetString("name", badUtf8);
  store.SetString("name", surrogate);
  store.SetString("name", overlong);
  // Keys are checked like values, so this adds the sixth warning and no entry.
  store.SetInt(badUtf8, 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 6);
  EXPECT_EQ(store.GetFloat("speed"), 1.5f);
  EXPECT_EQ(store.GetString("name"), "ok");
  EXPECT_FALSE(store.HasKey(badUtf8));
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(file).GetString("name"), "ok");
}

TEST_F(SettingsStoreTest, FailedSaveReportsFailureAndKeepsTheValues) {
  // Save does not create the missing parent folder, which makes the write fail without depending
  // on permissions.
  const auto nowhere = dir / "missing-folder" / "settings.json";
  SettingsStore store(nowhere);
  store.SetInt("PP_NoShow", 1);
  LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // The values still count as unsaved after the failure, so a later Save has something to write.
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("PP_NoShow"), 1);
  EXPECT_TRUE(sm_test::FilesStartingWith(dir.Path(), "").empty());
}

// Opening a store clears temporaries that carry its own file name. The one for other.json stays,
// since another store may own it.
TEST_F(SettingsStoreTest, TemporariesLeftByACrashAreCleared) {
  WriteText(dir / "settings.json.tmp-Ab12Cd", "{\"half");
  WriteText(dir / "other.json.tmp-Ab12Cd", "not ours");
  SettingsStore store(file);
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp-Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(dir / "other.json.tmp-Ab12Cd"));
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  // With the old temporary gone, a finished save leaves a single name with this prefix, the
  // settings file itself.
  EXPECT_EQ(sm_test::FilesStartingWith(dir.Path(), "settings.json").size(), 1u);
}

}  // namespace
