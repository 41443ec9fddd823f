/*
 * Checks how a RectTransform turns anchors, pivot, position and size into a screen rectangle, how
 * the canvas scale enters into it, and how direct Transform moves are taken back into the anchored
 * position. Elements hang from the fixture's canvas, which is 1280x720 unless a test changes the
 * screen. Several checks read ScreenRect straight after a setter, without a Refresh, so the
 * rectangle has to be up to date at once.
 */
#include "UiFixture.hpp"
#include "engine/core/Transform.hpp"

using engine::Rect;
using engine::Vec2;
using test::RectNear;

class RectLayout : public test::UiTest {};

TEST_F(RectLayout, PlacesRectanglesByAnchorsPivotAndPosition) {
  struct Case {
    const char* name;
    Place place;
    Rect screen;
  };
  // With both anchors at one point, the size is the element's own. With the anchors apart, it is
  // added to the distance between them: full width with -20 gives 1260. The pivot is the spot that
  // lands on the anchor plus the position, so a bottom pivot at 360 + 20 puts the lower edge at
  // 380.
  const Case cases[] = {
      {"centred", {}, {590, 310, 100, 100}},
      {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {10, 20, 1260, 680}},
      {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 50}}, {10, 660, 200, 50}},
      {"bottom-right corner", {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 30}}, {1235, 5, 40, 30}},
      {"stretched across, pivot at the bottom", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 20}, {-100, 80}}, {50, 380, 1180, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = Element(c.name, c.place);
    EXPECT_TRUE(RectNear(rt->ScreenRect(), c.screen));
    EXPECT_TRUE(rt->ContainsScreenPoint(c.screen.center()));
    EXPECT_FALSE(rt->ContainsScreenPoint({c.screen.x - 1, c.screen.y - 1}));
  }

  // A child of a 400x200 panel, in the panel's top-right corner; it follows
  // the panel when the panel grows.
  auto* panel = Element("panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  auto* child = Element("child", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}}, panel->gameObject());
  EXPECT_TRUE(RectNear(child->ScreenRect(), {790, 410, 50, 50}));
  // The panel grows about its centre, so its right edge moves from 840 to 940 and the child's left
  // edge from 790 to 890.
  panel->SetSizeDelta({600, 200});
  EXPECT_TRUE(RectNear(child->ScreenRect(), {890, 410, 50, 50}));
}

TEST_F(RectLayout, CanvasScalesFromTheReferenceResolution) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  // Match 0 takes the width ratio and 1 the height ratio, against 1280x720. In between the two are
  // blended as powers, not averaged: ratios 2 and 1 at 0.5 give the square root of 2, not 1.5.
  const Case cases[] = {
      {1280, 720, 0, 1}, {2560, 1440, 0, 2}, {1920, 1080, 0.5f, 1.5f},
      {1280, 960, 0, 1}, {1280, 960, 1, 960.0f / 720}, {2560, 720, 0.5f, std::sqrt(2.0f)},
  };
  auto* corner = Element("corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " match " << c.match);
    engine::Screen::SetLogicalSize(c.w, c.h);
    canvas->SetMatchWidthOrHeight(c.match);
    canvas->Refresh();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    const float side = 100 * c.scale;
    // The corner element stays in the screen's corner, scaled.
    EXPECT_TRUE(RectNear(corner->ScreenRect(), {static_cast<float>(c.w) - side, static_cast<float>(c.h) - side, side, side}, 0.05f));
  }
}

TEST_F(RectLayout, DirectTransformMovesFoldIntoTheAnchoredPosition) {
  auto* panel = Element("panel", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 200}, {100, 100}});
  auto* card = Element("card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}}, panel->gameObject());
  // A drag moves the card by its Transform, to a screen point.
  card->transform()->SetPosition({330, 180, 0});
  // The panel's centre, where the card is anchored, is at (300, 200), so the offset is what
  // remains of (330, 180).
  EXPECT_EQ(card->anchoredPosition(), (Vec2{30, -20}));
  canvas->Refresh();
  EXPECT_TRUE(RectNear(card->ScreenRect(), {320, 170, 20, 20}));
  // Growing the panel moves the card with its anchor, keeping the offset.
  panel->SetSizeDelta({200, 100});
  EXPECT_TRUE(RectNear(card->ScreenRect(), {320, 170, 20, 20}));
  // The panel's lower-left corner now sits at (300, 200), which puts its centre at (400, 250). The
  // card keeps its offset of (30, -20) from there.
  panel->SetPivot({0, 0});
  EXPECT_TRUE(RectNear(card->ScreenRect(), {420, 220, 20, 20}));
  card->SetScreenPosition({100, 100});
  EXPECT_TRUE(RectNear(card->ScreenRect(), {90, 90, 20, 20}));

  // Turned a quarter and doubled, the card's hit area turns with it.
  card->SetSizeDelta({40, 10});
  card->transform()->SetLocalRotation(90);
  card->transform()->SetLocalScale({2, 2, 1});
  // Doubled, the card is 80x20, and the quarter turn makes it 20 wide and 80 tall around (100,
  // 100). A point 38 above the centre is therefore inside, and one 38 to the right is not.
  EXPECT_TRUE(card->ContainsScreenPoint({100, 138}));
  EXPECT_FALSE(card->ContainsScreenPoint({138, 100}));
  EXPECT_TRUE(RectNear(card->ScreenRect(), {90, 60, 20, 80}));
}
