/*
 * Checks the translated texts from the bottom up: CSV text becomes rows of named cells, rows
 * become a table of texts by key and language, a container picks the language, and elements that
 * carry a key show its text. The first tests feed literal tables to the parser and the table
 * class; the fixture tests add stored settings, the shipped table and live elements. Faulty input
 * must end in a readable fallback and, where the table or the setting is at fault, a counted
 * warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "game/parental/CSVReader.hpp"
#include "game/parental/GameTextsContainerParental.hpp"
#include "game/parental/SetTextParental.hpp"
#include "game/parental/TextsParental.hpp"
#include "game/parental/WorldRichText.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;

namespace {

// One cell as a test writes it: text, or a number.
using Cell = std::pair<std::string, CsvValue>;
using Row = std::vector<Cell>;

// Turns parsed rows into plain vectors of pairs, so they can be compared with the literal tables.
// The comparison covers the order of the cells as well.
std::vector<Row> Flatten(const std::vector<CsvRow>& rows) {
  std::vector<Row> out;
  for (const CsvRow& row : rows) {
    Row r;
    for (const auto& [name, value] : row) r.emplace_back(name, value);
    out.push_back(std::move(r));
  }
  return out;
}

// Used in failure messages. Text is quoted and a number gets a hash sign, so '12' and #12 can be
// told apart when only the type is wrong.
std::string Show(const std::vector<Row>& rows) {
  std::string s;
  for (const Row& r : rows) {
    s += "{";
    for (const auto& [name, value] : r)
      s += name + "=" + (IsCsvText(value) ? "'" + CsvText(value) + "'" : "#" + CsvText(value)) + " ";
    s += "} ";
  }
  return s;
}

TEST(CSVReader, ReadsLinesCellsQuotesAndNumbers) {
  // A line break is one or two characters: LF CR CR LF reads as the pairs LF CR and CR LF, two
  // breaks with a blank line between them. Doubled quotes inside a cell stay doubled, where common
  // CSV readers would make one of them.
  struct Case {
    const char* what;
    std::string text;
    // The expected type counts as well as the value: 12 is a whole number, -3.5 and 1e3 are
    // floats, and 12a stays text. Quotes around a cell do not protect it, so "7" in quotes becomes
    // the number 7.
    std::vector<Row> rows;
  } cases[] = {
      {"a quoted comma stays in its cell", "Code,EN\nK,\"one, two\"", {{{"Code", "K"}, {"EN", "one, two"}}}},
      {"a doubled quote before the closing one goes with it; one in the middle stays",
       "Code,EN\nK,\"say \"\"hi\"\" now\"\"\"",
       {{{"Code", "K"}, {"EN", "say \"\"hi\"\" now"}}}},
      {"a backslash goes, its letter stays", "Code,EN\nK,one\\ntwo", {{{"Code", "K"}, {"EN", "onentwo"}}}},
      {"CR, LF, CR LF and LF CR all end lines",
       "Code,EN\r\nA,a\nB,b\rC,c\n\rD,d",
       {{{"Code", "A"}, {"EN", "a"}}, {{"Code", "B"}, {"EN", "b"}}, {{"Code", "C"}, {"EN", "c"}}, {{"Code", "D"}, {"EN", "d"}}}},
      {"two breaks in a row make a blank line, skipped", "Code,EN\n\r\r\nA,a", {{{"Code", "A"}, {"EN", "a"}}}},
      {"blank and key-less lines are skipped", "Code,EN\n\n,orphan\nA,a\n", {{{"Code", "A"}, {"EN", "a"}}}},
      {"whole and decimal numbers are numbers, the rest text",
       "Code,EN,ES,FR,PT\nA,12,-3.5,1e3,12a",
       {{{"Code", "A"}, {"EN", 12}, {"ES", -3.5f}, {"FR", 1000.0f}, {"PT", "12a"}}}},
      {"a quoted number is a number too", "Code,EN\n\"7\",x", {{{"Code", 7}, {"EN", "x"}}}},
      {"words that C reads as numbers stay text", "Code,EN,ES\nA,nan,inf", {{{"Code", "A"}, {"EN", "nan"}, {"ES", "inf"}}}},
      {"a short line fills what it has", "Code,EN,ES\nA,a", {{{"Code", "A"}, {"EN", "a"}}}},
      {"cells past the header are dropped", "Code,EN\nA,a,extra", {{{"Code", "A"}, {"EN", "a"}}}},
      {"a repeated header keeps the last cell", "Code,EN,EN\nA,first,last", {{{"Code", "A"}, {"EN", "last"}}}},
      {"one line is no table", "Code,EN", {}},
      {"nothing is no table", "", {}},
  };
  for (const auto& c : cases) {
    const auto got = Flatten(CSVReader::Parse(c.text));
    EXPECT_EQ(got, c.rows) << c.what << "\n got: " << Show(got) << "\nwant: " << Show(c.rows);
  }
}

TEST(TextsParental, FallbacksForMissingKeysEmptyTextsAndLanguagesWithoutAColumn) {
  engine::LogCapture log;
  // BLANK and ONLY have all their cells, some of them empty. An empty cell counts as present, so
  // it does not fall back to English as a missing column does.
  TextsParental texts(CSVReader::Parse("Code,EN,ES\nHELLO,Hello,Hola\nBLANK,,\nONLY,Only,\"\""), "test");
  EXPECT_EQ(texts.GetText(LanguageCode::ES, "HELLO"), "Hola");
  // The key is repeated in the fallback, so a missing one can be recognised on screen.
  EXPECT_EQ(texts.GetText(LanguageCode::ES, "NOPE"), "NOPE Key Not Found");
  EXPECT_EQ(texts.GetText(LanguageCode::EN, "BLANK"), "NoTextFound");
  EXPECT_EQ(texts.GetText(LanguageCode::ES, "ONLY"), "NoTextFound");  // present but empty: not English
  EXPECT_EQ(texts.GetText(LanguageCode::FR, "HELLO"), "Hello");       // no FR column
  // Lookups that end in a fallback are silent; none of these rows is a fault of the table.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Tables outside the rules: what still shows, and one warning per fault.
TEST(TextsParental, BrokenTablesStillServeReadableTexts) {
  // A faulty row is dropped whole: TITLE,Hi under three columns loses its English text too, and
  // AGE with a numeric English cell loses its good Spanish one. A column with an unknown name
  // costs only itself, so a header of es leaves Spanish without a column and the lookup answers in
  // English.
  struct Case {
    const char* what;
    const char* table;
    LanguageCode language;
    const char* key;
    const char* shown;
    int warnings;
  } cases[] = {
      {"fewer than two lines", "Code,EN,ES", LanguageCode::ES, "TITLE", "TITLE Key Not Found", 1},
      {"a column that names no language", "Code,EN,DE\nTITLE,Hi,Hallo", LanguageCode::EN, "TITLE", "Hi", 1},
      {"a lower-case language name is no language", "Code,EN,es\nTITLE,Hi,Hola", LanguageCode::ES, "TITLE", "Hi", 1},
      {"a duplicate key keeps the first", "Code,EN\nTITLE,First\nTITLE,Second", LanguageCode::EN, "TITLE", "First", 1},
      {"a short row is left out", "Code,EN,ES\nTITLE,Hi\nOK,Ok,Vale", LanguageCode::EN, "TITLE", "TITLE Key Not Found", 1},
      {"the rows after a short one stay", "Code,EN,ES\nTITLE,Hi\nOK,Ok,Vale", LanguageCode::ES, "OK", "Vale", 1},
      {"a numeric key is left out", "Code,EN\n12,Twelve\nOK,Ok", LanguageCode::EN, "12", "12 Key Not Found", 1},
      {"a numeric text is left out", "Code,EN,ES\nAGE,18,Dieciocho", LanguageCode::ES, "AGE", "AGE Key Not Found", 1},
      {"a table without its key column", "Key,EN\nTITLE,Hi", LanguageCode::EN, "TITLE", "TITLE Key Not Found", 2},
  };
  for (const auto& c : cases) {
    // Created before the table, so the count takes in warnings from building it as well as from
    // the lookup.
    engine::LogCapture log;
    TextsParental texts(CSVReader::Parse(c.table), "test");
    EXPECT_EQ(texts.GetText(c.language, c.key), c.shown) << c.what;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.what;
  }
}

TEST(TextsParental, DeviceLanguagesOutsideTheFiveShowEnglish) {
  // A language outside the five is not mapped to a related one: Catalan gives English, not
  // Spanish.
  struct Case {
    const char* device;
    LanguageCode language;
  } cases[] = {{"Spanish", LanguageCode::ES}, {"French", LanguageCode::FR},   {"Portuguese", LanguageCode::PT},
               {"Italian", LanguageCode::IT}, {"Catalan", LanguageCode::EN},  {"German", LanguageCode::EN},
               {"English", LanguageCode::EN}, {"Unknown", LanguageCode::EN}};
  for (const auto& c : cases) {
    engine::Device::SetLanguage(c.device);
    EXPECT_EQ(TextsParental::GetSystemLanguage(), c.language) << c.device;
  }
  // The device language is static, so it is reset for later tests.
  engine::Device::SetLanguage("");
}

// A runtime with a settings file of its own and a device language to set.
class ParentalTexts : public test::GameFixture {
 protected:
  // The language and the container pointer are static and would otherwise be carried into the next
  // test.
  ~ParentalTexts() override {
    engine::Device::SetLanguage("");
    GameTextsContainerParental::Instance = nullptr;
  }
  // The object stays inactive while the component is added, so the resource name is in place
  // before the container starts and loads its table.
  GameTextsContainerParental* Container(const std::string& resource = "TextsParental") {
    engine::GameObject* go = engine::GameObject::Create("Texts");
    go->SetActive(false);
    auto* container = go->AddComponent<GameTextsContainerParental>();
    container->resource = resource;
    go->SetActive(true);
    return container;
  }
  // The key is set after the component is added, which works because the text is written during a
  // later frame. Callers have to run a frame before they read it.
  engine::ui::Text* Label(const std::string& key) {
    engine::GameObject* go = engine::GameObject::Create("Label " + key);
    auto* text = go->AddComponent<engine::ui::Text>();
    go->AddComponent<SetTextParental>()->textCode = key;
    return text;
  }
};

TEST_F(ParentalTexts, TheLanguageComesFromTheStoreThenTheDeviceThenEnglish) {
  const TextsParental fiveLanguages(CSVReader::Parse("Code,EN,ES,FR,PT,IT\nK,k,k,k,k,k"), "five");
  // Has no Spanish, French or Italian column, which gives the rows about missing columns something
  // to fail on.
  const TextsParental twoLanguages(CSVReader::Parse("Code,EN,PT\nK,k,k"), "two");
  struct Case {
    // A stored name that is no language is passed over for the device's: Klingon on an Italian
    // device gives Italian and one warning. A known language without a column gives English and
    // one warning. Catalan gives English without a warning, since English is the regular answer
    // for it.
    const char* what;
    const char* device;
    const char* stored;  // null: nothing stored
    const TextsParental* table;
    LanguageCode shown;
    int warnings;
  } cases[] = {
      {"a Catalan device shows English", "Catalan", nullptr, &fiveLanguages, LanguageCode::EN, 0},
      {"a Portuguese device shows Portuguese", "Portuguese", nullptr, &twoLanguages, LanguageCode::PT, 0},
      {"a stored language wins over the device", "French", "ES", &fiveLanguages, LanguageCode::ES, 0},
      {"a stored name that is no language", "Italian", "Klingon", &fiveLanguages, LanguageCode::IT, 1},
      {"a stored language without a column", "French", "ES", &twoLanguages, LanguageCode::EN, 1},
      {"a device language without a column", "Italian", nullptr, &twoLanguages, LanguageCode::EN, 1},
  };
  for (const auto& c : cases) {
    // Without this, the language stored by the row before would win over the device language of
    // this one.
    engine::Settings::DeleteAll();
    if (c.stored) engine::Settings::SetString("idioma", c.stored);
    engine::Device::SetLanguage(c.device);
    engine::LogCapture log;
    EXPECT_EQ(GameTextsContainerParental::ChooseLanguage(*c.table), c.shown) << c.what;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.what;
    if (c.stored) {
      // Choosing only reads the setting; even an unusable name stays as it was.
      EXPECT_EQ(engine::Settings::GetString("idioma"), c.stored) << c.what << ": kept as stored";
    }
  }
}

TEST_F(ParentalTexts, ShippedTableHasEveryLanguageAndNoFaults) {
  engine::LogCapture log;
  // This constructor loads the table by resource name. No warnings means that the shipped file has
  // none of the faults tried above.
  const TextsParental texts("TextsParental");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(texts.languages().size(), 5u);
  EXPECT_EQ(texts.GetText(LanguageCode::PT, "POPUP_YES"), "Sim, claro");
}

TEST_F(ParentalTexts, ElementsFollowTheContainerWithinAFrame) {
  engine::Settings::DeleteAll();
  engine::Device::SetLanguage("English");
  engine::ui::Text* early = Label("GATE_TITLE");  // made before any container
  Frames(2);
  // Without a container the label stays blank instead of showing one of the fallback texts.
  EXPECT_EQ(early->text(), "");
  auto* container = Container();
  Frames(1);
  EXPECT_EQ(early->text(), "For grown-ups");

  engine::ui::Text* late = Label("MENU_RATE");
  Frames(1);
  EXPECT_EQ(late->text(), "Rate the game") << "within its first frame";

  // The keys pick a language for the session; the chooser stores it.
  input.Queue(engine::KeyDown{engine::Key::Num4});
  // Labels that already exist are rewritten, so both change here without being made again.
  Frames(2);
  EXPECT_EQ(early->text(), "Per gli adulti");
  EXPECT_EQ(late->text(), "Valuta il gioco");
  EXPECT_FALSE(engine::Settings::HasKey("idioma"));
  // The second argument asks for the choice to be stored, which is why the setting appears after
  // this call and was absent after the key press.
  container->SetLanguage(LanguageCode::PT, true);
  Frames(1);
  EXPECT_EQ(late->text(), "Avaliar o jogo");
  EXPECT_EQ(engine::Settings::GetString("idioma"), "PT");
}

TEST_F(ParentalTexts, EveryKindOfElementIsWrittenAndAKeylessOneSaysMissing) {
  Container();
  engine::GameObject* rich = engine::GameObject::Create("Rich");
  auto* richText = rich->AddComponent<engine::ui::RichText>();
  rich->AddComponent<SetTextParental>()->textCode = "MENU_WEB";
  engine::GameObject* world = engine::GameObject::Create("Sign");
  auto* worldText = world->AddComponent<WorldRichText>();
  world->AddComponent<SetTextParental>()->textCode = "MENU_WEB";
  // An empty key gives a text of its own, different from the one for a key that the table lacks.
  engine::ui::Text* keyless = Label("");
  Frames(2);
  EXPECT_EQ(richText->text(), "Our website");
  EXPECT_EQ(worldText->text(), "Our website");
  // The component passes its text on to a label object, so both have to hold it. The label is
  // asserted first because it is dereferenced next.
  ASSERT_NE(worldText->label(), nullptr);
  EXPECT_EQ(worldText->label()->text(), "Our website");
  EXPECT_EQ(keyless->text(), "Missing");
}

TEST_F(ParentalTexts, ASecondContainerStaysEmptyAndTheFirstServes) {
  auto* first = Container();
  // Started after the first container, so that only messages from the second are counted.
  engine::LogCapture log;
  auto* second = Container();
  EXPECT_EQ(GameTextsContainerParental::Instance.get(), first);
  // The second container loads no table at all, and does so without a warning.
  EXPECT_TRUE(second->texts_.languages().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
