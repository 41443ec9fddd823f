/*
 * Checks where horizontal, vertical and grid layout groups put three children of different sizes
 * inside a 400x200 panel. The fixture builds the panel, a test adds and configures a group on it,
 * and a Refresh of the canvas applies the layout before the screen rectangles are read. Rectangles
 * are x, y, width and height with y growing upwards, so a child placed from the top starts at the
 * panel's top edge, 460, less its own height.
 */
#include <functional>

#include "UiFixture.hpp"
#include "engine/ui/LayoutGroup.hpp"

using engine::Rect;
using engine::ui::GridConstraint;
using engine::ui::TextAnchor;
using test::RectNear;

class Layout : public test::UiTest {
 protected:
  // A 400x200 panel in the screen's centre (screen x 440..840, y 260..460)
  // with three children of 50x40, 80x40 and 30x60.
  void Build() {
    panel = Element("panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    // The children begin with different anchors, pivots and offsets. A group has to override all
    // of these, so the expected places follow from the sizes alone.
    kids[0] = Element("k0", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40}}, panel->gameObject());
    kids[1] = Element("k1", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-320, -160}}, panel->gameObject());  // stretched, 80x40
    kids[2] = Element("k2", {{0, 0}, {0, 0}, {0, 0}, {7, 7}, {30, 60}}, panel->gameObject());
  }
  engine::ui::RectTransform* panel = nullptr;
  engine::ui::RectTransform* kids[3] = {};
};

TEST_F(Layout, GroupsPlaceChildrenAsConfigured) {
  using engine::ui::HorizontalLayoutGroup;
  using engine::ui::VerticalLayoutGroup;
  using Setup = std::function<void(engine::GameObject&)>;
  struct Case {
    const char* name;
    Setup setup;
    Rect want[3];
  };
  // Returns a setup step that runs later, so the settings are captured by copy. The control and
  // expand flags each apply to both width and height.
  auto row = [](engine::ui::Padding pad, float spacing, TextAnchor align, bool control, bool expand) {
    return [=](engine::GameObject& go) {
      auto* g = go.AddComponent<HorizontalLayoutGroup>();
      g->SetPadding(pad);
      g->SetSpacing(spacing);
      g->SetChildAlignment(align);
      g->SetChildControlSize(control, control);
      g->SetChildForceExpand(expand, expand);
    };
  };
  // In the first row, left padding 10 gives x 440 + 10 = 450, and top padding 5 gives y 460 - 5 -
  // 40 = 415. Centred, the children and gaps take 180 of 400, leaving 110 on each side. When the
  // free space is shared, 400 - 160 = 240 is split into 80 for each child, so the widths become
  // 130, 160 and 110.
  const Case cases[] = {
      {"row from the top-left with padding and spacing", row({10, 0, 5, 0}, 10, TextAnchor::UpperLeft, false, false),
       {{450, 415, 50, 40}, {510, 415, 80, 40}, {600, 395, 30, 60}}},
      {"row centred", row({}, 10, TextAnchor::MiddleCenter, false, false),
       {{550, 340, 50, 40}, {610, 340, 80, 40}, {700, 330, 30, 60}}},
      {"row sharing the free space among controlled children", row({}, 0, TextAnchor::UpperLeft, true, true),
       {{440, 260, 130, 200}, {570, 260, 160, 200}, {730, 260, 110, 200}}},
      {"row spreading slots, children keep their size", row({}, 0, TextAnchor::UpperLeft, false, true),
       {{440, 420, 50, 40}, {570, 420, 80, 40}, {730, 400, 30, 60}}},
      {"column centred across, spacing 5",
       [](engine::GameObject& go) {
         // Stacked from the top edge: 460 - 40 = 420, then 420 - 5 - 40 = 375, then 375 - 5 - 60 =
         // 310. Each child is centred on x 640 by its own width.
         auto* g = go.AddComponent<VerticalLayoutGroup>();
         g->SetSpacing(5);
         g->SetChildAlignment(TextAnchor::UpperCenter);
         g->SetChildForceExpand(false, false);
       },
       {{615, 420, 50, 40}, {600, 375, 80, 40}, {625, 310, 30, 60}}},
      {"grid of two columns",
       [](engine::GameObject& go) {
         // Cells replace the children's own sizes. The third child wraps to a second row, one cell
         // and one gap lower: 410 - 60 = 350.
         auto* g = go.AddComponent<engine::ui::GridLayoutGroup>();
         g->SetCellSize({100, 50});
         g->SetSpacing({10, 10});
         g->SetConstraint(GridConstraint::FixedColumnCount, 2);
       },
       {{440, 410, 100, 50}, {550, 410, 100, 50}, {440, 350, 100, 50}}},
      {"grid as many columns as fit, centred",
       [](engine::GameObject& go) {
         // Three columns take 320 and a fourth would need 430, more than the panel's 400. The
         // block is then centred, which leaves 40 at the left and starts it at x 480.
         auto* g = go.AddComponent<engine::ui::GridLayoutGroup>();
         g->SetCellSize({100, 50});
         g->SetSpacing({10, 10});
         g->SetChildAlignment(TextAnchor::MiddleCenter);
       },
       {{480, 335, 100, 50}, {590, 335, 100, 50}, {700, 335, 100, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    c.setup(*panel->gameObject());
    canvas->Refresh();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(RectNear(kids[i]->ScreenRect(), c.want[i])) << "child " << i;
    // A panel carries the group of its case, so it is destroyed with its children and the next
    // case starts from a new one.
    engine::Object::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(Layout, SkippedChildrenAndFittedContent) {
  Build();
  auto* column = panel->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->SetPadding({0, 0, 10, 10});
  column->SetSpacing(4);
  column->SetChildForceExpand(false, false);
  // An inactive child takes neither height nor spacing. With padding 10, k0 covers 410 to 450, and
  // after one gap of 4 k2 covers 346 to 406.
  kids[1]->gameObject()->SetActive(false);
  canvas->Refresh();
  EXPECT_TRUE(RectNear(kids[2]->ScreenRect(), {440, 346, 30, 60}));  // right under k0

  kids[1]->gameObject()->SetActive(true);
  // k0 stays active but leaves the layout, so k1 moves up to the first slot and the fitted height
  // counts only k1 and k2.
  kids[0]->gameObject()->AddComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
  auto* fitter = panel->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
  fitter->SetFit(engine::ui::FitMode::Unconstrained, engine::ui::FitMode::PreferredSize);
  canvas->Refresh();
  // 10 + 40 + 4 + 60 + 10, about the panel's centre.
  EXPECT_FLOAT_EQ(panel->size().y, 124);
  EXPECT_FLOAT_EQ(panel->size().x, 400);
  // The fitted panel reaches from 298 to 422 around its centre, so below the padding k1 starts at
  // 412 and ends at 372.
  EXPECT_TRUE(RectNear(kids[1]->ScreenRect(), {440, 372, 80, 40}));
}
