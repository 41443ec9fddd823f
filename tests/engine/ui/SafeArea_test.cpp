/*
 * Checks that the safe rectangle follows the insets and that a fitted panel takes that rectangle
 * on the next Refresh. It also checks that the fitter writes to the panel only after a change, so
 * that other code may move it in between.
 */
#include "UiFixture.hpp"

using engine::Rect;
using engine::ui::SafeArea;
using engine::ui::SafeInsets;
using test::RectNear;

class SafeAreaTest : public test::UiTest {};

TEST_F(SafeAreaTest, FitterKeepsAPanelInsideTheSafeArea) {
  auto* panel = Element("Panel", {});
  panel->gameObject()->AddComponent<engine::ui::SafeAreaFitter>();
  struct Case {
    const char* name;
    std::function<void()> change;
    Rect safe;
  };
  // The order matters, as the insets are global and carry over. Each call replaces the earlier
  // ones: the platform insets end the notch's, and switching the notch off clears the 900s. Insets
  // wider than the screen give a width of 0, not a negative one.
  const Case cases[] = {
      {"no insets", [] { SafeArea::SetInsets({}); }, {0, 0, 1280, 720}},
      {"simulated notch", [] { SafeArea::SimulateNotch(true); }, {0, 0, 1280, 720 - SafeArea::kNotchInset}},
      {"platform insets", [] { SafeArea::SetInsets({30, 10, 0, 20}); }, {30, 20, 1240, 700}},
      {"negative insets are none", [] { SafeArea::SetInsets({-5, 0, -5, 0}); }, {0, 0, 1280, 720}},
      {"insets larger than the screen", [] { SafeArea::SetInsets({900, 900, 0, 0}); }, {900, 0, 0, 720}},
      {"notch off", [] { SafeArea::SimulateNotch(false); }, {0, 0, 1280, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_TRUE(RectNear(SafeArea::rect(), c.safe));
    canvas->Refresh();
    EXPECT_TRUE(RectNear(panel->ScreenRect(), c.safe));
  }

  // Between changes the panel may be animated: the fitter leaves it alone.
  SafeArea::SimulateNotch(true);
  canvas->Refresh();
  panel->SetAnchoredPosition({0, -300});
  canvas->Refresh();
  EXPECT_TRUE(RectNear(panel->ScreenRect(), {0, -300, 1280, 676}));
  engine::Screen::SetLogicalSize(1920, 1080);  // a new screen is a change
  canvas->SetMatchWidthOrHeight(1);
  canvas->Refresh();
  // The canvas scale is 1.5 here, yet the notch still takes 44 screen units: 1080 - 44 = 1036. The
  // offset of -300 is gone.
  EXPECT_TRUE(RectNear(panel->ScreenRect(), {0, 0, 1920, 1036}));
}
