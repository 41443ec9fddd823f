/*
 * Drives the grown-ups area by its controls: a birth year typed on the number keys either opens a
 * menu of links, rating and languages or shuts the area. The fixture builds the area on a canvas
 * of its own with the current year pinned, and the tests press controls by name. The area must be
 * opened before anything is typed, and the waits after a fourth digit or a close let the animation
 * end before the state is read. A pass is remembered in the controller's isAdult, which decides
 * what the next opening shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/parental/GameTextsContainerParental.hpp"
#include "game/parental/GrownUpsArea.hpp"
#include "game/parental/ParentalController.hpp"
#include "game/rate/PoUpRate.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;

namespace {

// A pinned year keeps the ages in the tests independent of the clock: 2008 gives 18 whenever they
// run.
int Year2026() { return 2026; }

// The area as the menu builds it, on a canvas of the test's, in 2026.
class Gate : public test::GameFixture {
 protected:
  // Opened links, stored settings and the device language are static, so they are reset before the
  // area is built. Otherwise a language or a rating left by an earlier test could change what it
  // shows.
  Gate() {
    engine::Application::ResetForTests();
    engine::Settings::DeleteAll();
    engine::Device::SetLanguage("English");
    menuCanvas = kit::MakeCanvas("Menu");
    gate = BuildGrownUpsArea(menuCanvas);
    gate->utcYear = &Year2026;
    Frames(1);
  }
  // Both values outlive the fixture and are put back for the tests that follow.
  ~Gate() override {
    engine::Device::SetLanguage("");
    GameTextsContainerParental::Instance = nullptr;
  }

  bool AreaOpen() const { return gate->gameObject()->activeSelf(); }
  void Open() {
    Press("GrownUpsButton");
    Frames(2);
  }
  // The named control, shown and pressed.
  void Press(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    // A failed assertion leaves only this helper; the calling test goes on with its next step.
    ASSERT_NE(go, nullptr) << name << " is not on screen";
    auto* button = go->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << name;
    // Raises the click event itself, so the handlers are covered but not the hit test of a real
    // touch.
    button->onClick.Raise();
  }
  // Each character needs a control of its own on screen, such as Key2 for the digit 2, so typing
  // fails once the number pad is hidden.
  void Type(const std::string& year) {
    for (char c : year) {
      Press(std::string("Key") + c);
      Frames(1);
    }
  }

  engine::Transform* menuCanvas = nullptr;
  ParentalController* gate = nullptr;
};

TEST_F(Gate, AgesAtTheEndsOfTheRangePassAndOneBeyondClosesOnTheFourthDigit) {
  // The age is 2026 minus the year, and 18 to 99 pass with both ends included: 1927 gives 99 and
  // passes, 1926 gives 100 and fails.
  struct Case {
    const char* year;
    int age;
    bool passes;
  } cases[] = {{"2008", 18, true}, {"1927", 99, true}, {"2009", 17, false}, {"1926", 100, false}};
  for (const auto& c : cases) {
    // A pass from the row before would open the menu at once, so it is withdrawn to bring the
    // number pad back.
    gate->isAdult = false;
    Open();
    ASSERT_TRUE(gate->numeros->activeSelf());
    // The last digit is typed separately to show that nothing is decided before it.
    Type(std::string(c.year).substr(0, 3));
    EXPECT_TRUE(AreaOpen()) << c.year << ": three digits never close the gate";
    Type(std::string(1, c.year[3]));
    Seconds(0.3f);
    EXPECT_EQ(gate->isAdult, c.passes) << c.year << " (age " << c.age << ")";
    EXPECT_EQ(AreaOpen(), c.passes) << c.year;
    if (c.passes) {
      EXPECT_TRUE(gate->info->activeSelf()) << c.year;
      EXPECT_FALSE(gate->numeros->activeSelf()) << c.year;
      // A passed gate leaves the area open, so it is closed by hand to give the next row the same
      // start.
      gate->CloseInfo();
      Seconds(0.3f);
    }
    ASSERT_FALSE(AreaOpen());
  }
}

TEST_F(Gate, APassedGateReopensOnTheMenuAndAFailedOneStartsEmpty) {
  Open();
  Type("1980");
  Seconds(0.3f);
  gate->CloseInfo();
  Seconds(0.3f);
  Open();
  EXPECT_TRUE(gate->info->activeSelf());
  EXPECT_FALSE(gate->numeros->activeSelf());
  EXPECT_EQ(gate->entry(), "");

  // A new area object (the menu built again) asks again.
  gate->isAdult = false;
  gate->CloseInfo();
  Seconds(0.3f);
  Open();
  // An age of 6, so the gate refuses and shuts.
  Type("2020");
  Seconds(0.3f);
  EXPECT_FALSE(AreaOpen());
  Open();
  EXPECT_TRUE(gate->numeros->activeSelf());
  // Both the kept digits and the displayed ones must be gone, or a new try would begin with
  // leftovers of the failed one.
  EXPECT_EQ(gate->entry(), "");
  EXPECT_EQ(gate->solution->text(), "");
}

TEST_F(Gate, TheBackKeyClosesTheGateOnTheGateAndTheMenuOnTheMenu) {
  Open();
  input.Queue(engine::KeyDown{engine::Key::Back});
  Frames(2);
  // Read while the closing animation still plays; after the wait below the area is inactive.
  EXPECT_TRUE(gate->_animNumeros->IsInState("Close"));
  Seconds(0.3f);
  EXPECT_FALSE(AreaOpen());

  Open();
  Type("1990");
  Seconds(0.3f);
  input.Queue(engine::KeyDown{engine::Key::Back});
  Frames(2);
  // Once the gate is passed it is the menu's animator that closes, which shows that the key acts
  // on the visible panel.
  EXPECT_TRUE(gate->_animInfo->IsInState("Close"));
  Seconds(0.3f);
  EXPECT_FALSE(AreaOpen());
}

TEST_F(Gate, TheBackgroundClosesAndDigitsAfterTheFourthCountForNothing) {
  Open();
  Press("Background");
  Seconds(0.3f);
  EXPECT_FALSE(AreaOpen());

  Open();
  // This year makes an age of 792, so the gate refuses and the area begins to shut.
  Type("1234");
  gate->PutChar(1);  // while the area shuts
  EXPECT_EQ(gate->entry(), "1234");
  Seconds(0.3f);
  EXPECT_FALSE(AreaOpen());
}

TEST_F(Gate, LinksOpenOnlyPastTheGateEachToItsAddress) {
  // The row order matters, because the addresses are compared as a list in the order the buttons
  // are pressed.
  struct Link {
    const char* button;
    std::string address;
  } links[] = {
      {"RateApp", "market://details?id=com.lumabit.supermarket"},
      {"MoreGames", "market://search?q=pub:Lumabit"},
      {"Website", gate->URL_MARVLO},
      {"Privacy", gate->URL_PRIVACY},
      {"Twitter", gate->URL_TWITTER},
      {"Facebook", gate->URL_FACEBOOK},
      {"Instagram", gate->URL_INSTAGRAM},
      {"Tiktok", gate->URL_TIKTOK},
  };
  Open();
  // On the gate the links are hidden, and their handlers refuse.
  for (const auto& l : links) EXPECT_EQ(engine::GameObject::Find(l.button), nullptr) << l.button;
  engine::LogCapture log;
  using Handler = void (ParentalController::*)();
  const Handler handlers[] = {&ParentalController::RateApp,       &ParentalController::MoreGames,
                              &ParentalController::OpenMarvlo,    &ParentalController::OpenPrivacy,
                              &ParentalController::OpenTwitter,   &ParentalController::OpenFacebook,
                              &ParentalController::OpenInstagram, &ParentalController::OpenTiktok};
  ParentalController* controller = gate;
  // Hidden buttons cannot be pressed, so the handlers are called directly. Each of the eight must
  // log one warning and open nothing.
  for (Handler handler : handlers) (controller->*handler)();
  EXPECT_TRUE(engine::Application::openedUrls().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 8);

  Type("1985");
  Seconds(0.3f);
  std::vector<std::string> expected;
  for (const auto& l : links) {
    Press(l.button);
    expected.push_back(l.address);
  }
  EXPECT_EQ(engine::Application::openedUrls(), expected);
  // Most expected addresses come from the controller itself, so an empty one would match in the
  // comparison above; this check catches it.
  for (const auto& address : expected) EXPECT_FALSE(address.empty());
}

TEST_F(Gate, TheLanguageChooserStoresItsChoiceAndEveryTextFollows) {
  Open();
  Type("1975");
  Seconds(0.3f);
  // Labels that are not on screen are skipped, so the count of nine below proves that each name
  // was found.
  auto texts = [] {
    std::vector<std::string> shown;
    for (const char* name : {"MenuTitle", "RateAppText", "MoreGamesText", "WebsiteText", "PrivacyText", "Follow",
                             "Language", "EnjoyingText", "Note"})
      if (engine::GameObject* go = engine::GameObject::Find(name)) shown.push_back(go->GetComponent<engine::ui::Text>()->text());
    return shown;
  };
  const auto english = texts();
  ASSERT_EQ(english.size(), 9u);
  for (const auto& t : english) EXPECT_EQ(t.find("Key Not Found"), std::string::npos) << t;
  auto before = english;
  for (const char* chip : {"LangES", "LangFR", "LangPT", "LangIT"}) {
    Press(chip);
    Frames(1);
    const auto now = texts();
    // before moves on with each chip, so a language is compared with the one shown just before it,
    // and with English only the first time.
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_NE(now[i], before[i]) << chip << ": every text changes";
    before = now;
  }
  // The last chip pressed is the one that stays stored.
  EXPECT_EQ(engine::Settings::GetString("idioma"), "IT");
}

TEST_F(Gate, TheRatingQuestionInTheMenuSendsToTheStoreAndMarksItsAnswer) {
  Open();
  Type("1970");
  Seconds(0.3f);
  Press("Enjoying");
  Frames(1);
  ASSERT_NE(engine::GameObject::Find("PopUpRate"), nullptr);
  Press("PopUpYes");
  Frames(1);
  EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{"market://details?id=com.lumabit.supermarket"});
  // The answer goes into the settings, so it remains after the pop-up is gone.
  EXPECT_EQ(engine::Settings::GetInt(PoUpRate::kHasRated), 1);
  EXPECT_EQ(engine::GameObject::Find("PopUpRate"), nullptr);
  EXPECT_TRUE(gate->info->GetComponent<engine::ui::CanvasGroup>()->interactable()) << "the menu answers again";
}

}  // namespace
