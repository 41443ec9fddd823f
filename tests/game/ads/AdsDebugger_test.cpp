/*
 * Checks the on-screen ads log: first the static text helpers on their own, then a live overlay
 * that a running manager copies from a registered template. The overlay tests share one path:
 * SetUp registers the template, Overlay() starts a manager with the debugger switched on, and the
 * test drives the manager, the buttons or the frame loop and reads the result from the overlay's
 * components. The template has to be registered before the manager starts.
 */
#include "game/ads/debugger/AdsDebugger.hpp"

#include <gtest/gtest.h>

#include "engine/core/Templates.hpp"
#include "engine/input/PointerEventData.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/SafeArea.hpp"
#include "game/ads/debugger/SafeAreaResizer.hpp"
#include "tests/game/ads/AdsManagerFixture.hpp"

using Zelquin::AdLogContext;
using Zelquin::AdsDebugger;
using Zelquin::AdsManager;

namespace ads_test {
namespace {

TEST(AdsDebuggerText, ColoursEachContextAndAnyOtherValueWhite) {
  // Contexts 0 to 5 have a row each, with 0 itself white; 7 and -1 test the fallback, which must
  // give the same white tag.
  struct Case {
    int context;
    const char* tag;
  } cases[] = {{0, "<color=white>"},   {1, "<color=#00FFFF>"}, {2, "<color=#00FF00>"}, {3, "<color=yellow>"},
               {4, "<color=#FF7F00>"}, {5, "<color=#FF80FF>"}, {7, "<color=white>"},   {-1, "<color=white>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.context);
    EXPECT_STREQ(AdsDebugger::ColorTag(static_cast<AdLogContext>(c.context)), c.tag);
  }
}

TEST(AdsDebuggerText, TimeIsHoursMinutesSecondsOfTheDay) {
  // Fractions are cut, not rounded: 59.9 stays 00:00:59. The hours wrap at a day: 90061 - 86400 =
  // 3661 s, which is 01:01:01.
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"},        {9.99, "00:00:09"},      {59.9, "00:00:59"},
               {3725.7, "01:02:05"},   {86399.5, "23:59:59"},   {86400, "00:00:00"},
               {90061, "01:01:01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(AdsDebugger::TimeString(c.seconds), c.text);
  }
}

// The overlay copied from its template while a manager runs.
class AdsDebuggerTest : public AdsManagerTest {
 protected:
  void SetUp() override {
    AdsManagerTest::SetUp();
    Zelquin::RegisterAdsDebuggerTemplate();
  }
  void TearDown() override {
    // The insets are static state that outlives the runtime; without this the 64 and 36 set by the
    // panel test would carry over into later tests.
    engine::ui::SafeArea::SetInsets({});
    AdsManagerTest::TearDown();
  }
  AdsDebugger* Overlay() {
    // Start() runs the scene callback after adding the manager and before the first frame, so the
    // flag is set when the frames begin.
    Start({.scene = [](AdsManager& m) { m.m_enableDebugger = true; }});
    // The copy is found by its name, the template's plus "(Clone)"; null means that no overlay was
    // made, so callers assert before use.
    engine::GameObject* copy = engine::GameObject::Find(std::string(AdsDebugger::kTemplate) + "(Clone)");
    return copy ? copy->GetComponent<AdsDebugger>() : nullptr;
  }
  static void Press(engine::ui::Button* button) { button->OnPointerClick(engine::PointerEventData{}); }
};

TEST_F(AdsDebuggerTest, ShowsEveryManagerLineWithItsColourAndTheButtonsReachTheManager) {
  AdsDebugger* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->m_debugTexts);
  const std::string& text = overlay->m_debugTexts->text();
  // Searching backwards from position 0 can match just at the start, so a result of 0 means that
  // the text begins with the title.
  EXPECT_EQ(text.rfind(std::string("Supermarket ") + SM_VERSION + "\n", 0), 0u) << text;
  // The manager's own start-up line came after the title.
  EXPECT_NE(text.find("<color=white>[00:00:00] </color><color=white>Checking Firebase availability</color>\n"),
            std::string::npos)
      << text;

  // Emptied so that the whole text can be compared below without the start-up lines.
  overlay->m_debugTexts->SetText("");
  manager->Log("Banner ENABLED", AdLogContext::BANNER);
  manager->Log("odd", static_cast<AdLogContext>(7));
  EXPECT_EQ(overlay->m_debugTexts->text(),
            "<color=white>[00:00:00] </color><color=#00FFFF>Banner ENABLED</color>\n"
            "<color=white>[00:00:00] </color><color=white>odd</color>\n");

  Press(overlay->clearButton.get());
  EXPECT_EQ(overlay->m_debugTexts->text(), "");

  Press(overlay->lowMemoryButton.get());
  // The fixture keeps analytics unready, so the event stays in the queue, where it can be read.
  ASSERT_EQ(analytics->eventList.size(), 1u);
  EXPECT_EQ(analytics->eventList[0].ToAnalyticsEvent().name, "low_memory");

  // Drops the bridge calls recorded so far, so a forceANR found below comes from this press.
  sdk::Bridge::ClearCalls();
  Press(overlay->ANRButton.get());
  EXPECT_FALSE(overlay->ANRButton->interactable());  // one press is enough
  bool forced = false;
  for (const auto& call : sdk::Bridge::Calls()) forced |= call.className == "SystemControlZQN" && call.method == "forceANR";
  EXPECT_TRUE(forced);

  // Disabled, it hears nothing.
  overlay->SetEnabled(false);
  manager->Log("unheard");
  EXPECT_EQ(overlay->m_debugTexts->text(), "");
}

TEST_F(AdsDebuggerTest, TheSafeAreaPanelFollowsTheInsetsOnTheNextFrame) {
  AdsDebugger* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  auto* resizer = overlay->gameObject()->GetComponentInChildren<Zelquin::SafeAreaResizer>();
  ASSERT_NE(resizer, nullptr);
  ASSERT_TRUE(resizer->Panel);
  EXPECT_EQ(resizer->Panel->anchorMin(), (engine::Vec2{0, 0}));
  EXPECT_EQ(resizer->Panel->anchorMax(), (engine::Vec2{1, 1}));

  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  engine::ui::SafeArea::SetInsets({.left = 64, .right = 0, .top = 36, .bottom = 0});
  Frames(1);
  // Anchors are fractions of the screen with y counted from the bottom. The left inset raises the
  // minimum x, and the top inset lowers the maximum y: on a screen 1080 high, 36 gives 1044 /
  // 1080.
  EXPECT_FLOAT_EQ(resizer->Panel->anchorMin().x, 64 / w);
  EXPECT_FLOAT_EQ(resizer->Panel->anchorMin().y, 0);
  EXPECT_FLOAT_EQ(resizer->Panel->anchorMax().x, 1);
  EXPECT_FLOAT_EQ(resizer->Panel->anchorMax().y, (h - 36) / h);

  // An unchanged area leaves the panel alone, even after someone moved it.
  resizer->Panel->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  // A resizer that wrote its anchors each frame would undo the move here; it has to act on a
  // changed area alone.
  Frames(2);
  EXPECT_EQ(resizer->Panel->anchorMin(), (engine::Vec2{0.2f, 0.2f}));
}

TEST_F(AdsDebuggerTest, AResizerWithoutARectangleTakesItsObjectAway) {
  Start();
  // Held by a Ref, which tests false once the object is destroyed; a plain pointer would dangle.
  engine::Ref<engine::GameObject> plain = engine::GameObject::Create("Plain");
  plain->AddComponent<Zelquin::SafeAreaResizer>();
  Frames(1);
  EXPECT_FALSE(plain);
}

}  // namespace
}  // namespace ads_test
