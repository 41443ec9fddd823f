/*
 * Writes small asset folders to a temporary directory and loads them through Resources, checking
 * what comes back and how many errors are logged. The fixture points AssetsDir at its directory
 * and clears the loaded assets around each test, since both are static state shared by the whole
 * process. Assets are handed out as const pointers that Resources keeps, so the tests compare
 * addresses to show that a second load gives the same object. Failures give null, an empty list or
 * no text, together with an error in the log.
 */
#include "engine/resources/Resources.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/resources/AssetsDir.hpp"
#include "tests/support/TempDir.hpp"

namespace fixture {

// The name the tests read is not among the JSON members: it comes from the base and is filled from
// the file name, so banana.json gives "banana".
struct Fruit : engine::DataAsset {
  int price = 1;
  std::string sprite = "none";
};
SM_JSON_MEMBERS(Fruit, price, sprite)

// Names another asset by path, the way stands name their fruit.
struct Basket : engine::DataAsset {
  const Fruit* fruit = nullptr;
  const Basket* next = nullptr;
};
// Calls Resources::Load while the basket itself is still being loaded, so loading has to cope with
// being entered again. A key that is absent leaves its pointer null.
inline void from_json(const nlohmann::json& json, Basket& basket) {
  if (json.contains("fruit")) basket.fruit = engine::Resources::Load<Fruit>(json.at("fruit").get<std::string>());
  if (json.contains("next")) basket.next = engine::Resources::Load<Basket>(json.at("next").get<std::string>());
}

}  // namespace fixture

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using fixture::Basket;
using fixture::Fruit;
using sm_test::WriteText;

std::vector<std::string> Names(const std::vector<const Fruit*>& fruits) {
  std::vector<std::string> names;
  for (const Fruit* fruit : fruits) names.push_back(fruit->name);
  return names;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AssetsDir::Set(dir.Path());
    // Drops what earlier tests loaded, which would otherwise be served in place of the files
    // written below.
    Resources::Clear();
    const auto fruits = dir / "resources" / "ScriptableObjects" / "Fruits";
    WriteText(fruits / "banana.json", R"({"price": 3, "sprite": "fruit_banana"})");
    WriteText(fruits / "apple.json", R"({"price": 2, "unknown": 1})");
    WriteText(fruits / "cherry.json", "{}");
    // The capital letter tests the sort order: 'A' comes before 'a' by character code, so Apricot
    // precedes apple, though ignoring case would put it after.
    WriteText(fruits / "Apricot.json", R"({"price": 9})");
    WriteText(fruits / "broken.json", R"({"price": )");
    WriteText(fruits / "wrong.json", R"({"price": "cheap"})");
    // This file, the hidden one and the one in the subfolder must stay out of LoadAll's result:
    // wrong extension, leading dot, and not directly in the folder.
    WriteText(fruits / "notes.txt", "not an asset");
    WriteText(fruits / ".apple.json.swp.json", "{}");
    WriteText(fruits / "deeper" / "kiwi.json", "{}");
  }
  void TearDown() override {
    Resources::Clear();
    engine::AssetsDir::Set({});
  }

  // A new one for each test, as the framework builds a fixture object per test; it is destroyed
  // after TearDown has run.
  sm_test::TempDir dir;
};

TEST_F(ResourcesTest, LoadAllReturnsTheFolderSortedByFileNameSkippingBrokenFiles) {
  LogCapture log;
  const auto fruits = Resources::LoadAll<Fruit>("ScriptableObjects/Fruits");
  EXPECT_EQ(Names(fruits), (std::vector<std::string>{"Apricot", "apple", "banana", "cherry"}));
  // One for the text cut off in broken.json and one for the price given as text in wrong.json. The
  // unknown member in apple.json adds none.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("broken.json"));
  EXPECT_TRUE(log.Contains("wrong.json"));
  EXPECT_EQ(fruits[2]->price, 3);
  EXPECT_EQ(fruits[2]->sprite, "fruit_banana");
  EXPECT_EQ(fruits[3]->price, 1) << "absent members keep their initial values";
}

TEST_F(ResourcesTest, AssetsAreLoadedOnceAndShared) {
  const auto first = Resources::LoadAll<Fruit>("ScriptableObjects/Fruits");
  LogCapture log;
  const auto again = Resources::LoadAll<Fruit>("ScriptableObjects/Fruits");
  const auto spelledOtherwise = Resources::LoadAll<Fruit>("./ScriptableObjects//Fruits/");
  // Compares pointers, so equal lists mean the very same objects, not just equal contents.
  EXPECT_EQ(first, again);
  EXPECT_EQ(first, spelledOtherwise);
  EXPECT_EQ(Resources::Load<Fruit>("ScriptableObjects/Fruits/apple"), first[1]);
  EXPECT_TRUE(log.lines.empty()) << "broken files are not read or reported again";

  // Edits on disk after the first load are not seen: the run keeps one copy.
  WriteText(dir / "resources" / "ScriptableObjects" / "Fruits" / "apple.json", R"({"price": 50})");
  EXPECT_EQ(Resources::Load<Fruit>("ScriptableObjects/Fruits/apple")->price, 2);
}

TEST_F(ResourcesTest, LoadOneAssetByPath) {
  const Fruit* banana = Resources::Load<Fruit>("ScriptableObjects/Fruits/banana");
  ASSERT_NE(banana, nullptr);
  EXPECT_EQ(banana->name, "banana");
  EXPECT_EQ(banana->price, 3);
  EXPECT_EQ(Resources::Load<Fruit>("ScriptableObjects/Fruits/deeper/kiwi")->name, "kiwi");

  LogCapture log;
  EXPECT_EQ(Resources::Load<Fruit>("ScriptableObjects/Fruits/mango"), nullptr);
  EXPECT_EQ(Resources::Load<Fruit>("ScriptableObjects/Fruits/mango"), nullptr);
  EXPECT_EQ(Resources::Load<Fruit>("ScriptableObjects/Fruits/broken"), nullptr);
  // Three failed loads but two errors: mango is asked for twice and reported the first time, and
  // broken adds the other.
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "each failure is reported once";
  EXPECT_TRUE(log.Contains("mango"));
}

TEST_F(ResourcesTest, MissingFolderAndEscapingPathsGiveOneErrorAndNothing) {
  // The fourth path goes down one folder and up two, so it ends above the root even though it
  // starts inside.
  for (const char* path : {"ScriptableObjects/Nope", "../outside", "/etc", "ScriptableObjects/../../x", "a\\b"}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_TRUE(Resources::LoadAll<Fruit>(path).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  // The second path would lead back to an apple.json that exists, yet it is refused: climbing out
  // is enough, wherever the path ends.
  for (const char* path : {"", "../resources/ScriptableObjects/Fruits/apple", "/ScriptableObjects/Fruits/apple"}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_EQ(Resources::Load<Fruit>(path), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

TEST_F(ResourcesTest, AssetsCanReferToOtherAssetsAndCyclesAreStopped) {
  const auto baskets = dir / "resources" / "Baskets";
  WriteText(baskets / "fruity.json", R"({"fruit": "ScriptableObjects/Fruits/banana"})");
  WriteText(baskets / "loop.json", R"({"next": "Baskets/loop"})");

  const Basket* fruity = Resources::Load<Basket>("Baskets/fruity");
  ASSERT_NE(fruity, nullptr);
  EXPECT_EQ(fruity->fruit, Resources::Load<Fruit>("ScriptableObjects/Fruits/banana"));

  LogCapture log;
  const Basket* loop = Resources::Load<Basket>("Baskets/loop");
  ASSERT_NE(loop, nullptr);
  // The inner load of the same path, made while the outer one is under way, gives null and logs
  // the error. The outer load still completes, so the basket exists with no next.
  EXPECT_EQ(loop->next, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("refers back to itself"));
}

TEST_F(ResourcesTest, ChangingTheAssetsFolderServesThatFolder) {
  sm_test::TempDir other;
  WriteText(other / "resources" / "ScriptableObjects" / "Fruits" / "plum.json", "{}");
  EXPECT_EQ(Names(Resources::LoadAll<Fruit>("ScriptableObjects/Fruits")).size(), 4u);
  // No Clear follows: changing the folder must by itself stop assets of the old one from being
  // served.
  engine::AssetsDir::Set(other.Path());
  EXPECT_EQ(Names(Resources::LoadAll<Fruit>("ScriptableObjects/Fruits")), std::vector<std::string>{"plum"});
}

TEST_F(ResourcesTest, TextResources) {
  const auto root = dir / "resources";
  // The literal is split because C is a hex digit and would be taken into the \xBF escape.
  WriteText(root / "TextsParental.csv", "\xEF\xBB\xBF" "Code,EN,ES\nhello,Hello,Hola\n");
  WriteText(root / "Both.txt", "from txt");
  WriteText(root / "Both.csv", "from csv");
  WriteText(root / "Texts" / "Empty.txt", "");

  EXPECT_EQ(Resources::LoadText("TextsParental"), "Code,EN,ES\nhello,Hello,Hola\n") << "byte-order mark removed";
  // With both files present, .txt is preferred to .csv.
  EXPECT_EQ(Resources::LoadText("Both"), "from txt");
  // An empty file gives an empty text, which differs from the nullopt of a missing one.
  EXPECT_EQ(Resources::LoadText("Texts/Empty"), "");

  LogCapture log;
  EXPECT_EQ(Resources::LoadText("TextsMissing"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("../TextsParental"), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("TextsMissing"));
}

}  // namespace
