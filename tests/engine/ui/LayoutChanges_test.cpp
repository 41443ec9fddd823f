// Canvases skip their layout pass while nothing it reads has changed. A
// change the skip misses leaves a stale layout: here a canvas is settled,
// changed once, settled again, and must then look exactly like one built
// in the new state from the start.

#include <functional>
#include <map>
#include <string>

#include "UiFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/LayoutInputs.hpp"
#include "engine/ui/Text.hpp"

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::ui::RectTransform;
using test::RectNear;

namespace {

// Everything the cases vary, as a freshly built canvas would have it.
struct Scene {
  // The defaults are the state that a case starts from unless it has its own before step. Build
  // reads these values and nothing else, so a change that a case wants to express as a fresh
  // canvas needs a field here.
  int screenW = 1280, screenH = 720;
  engine::ui::SafeInsets insets;
  Vec2 panelSize{400, 300}, panelPivot{0.5f, 0.5f};
  float columnWidth = 200;
  int rows = 3;
  bool secondRowOn = true;
  bool rowElementOn = true;
  float rowHeight = 30;  // the first row's preferred height
  float spacing = 4;
  std::string label = "Hi";
  Vec2 dotPosition;  // of the first row's dot
  // Build passes the one anchor as both minimum and maximum, so the badge hangs from a point and
  // its size stays 40x40. By default that point is its parent's top-right corner.
  Vec2 badgeAnchor{1, 1}, badgePosition{-30, -30};
  bool badgeInFooter = false;
};

// A safe-area panel holding a fitted column of rows (each with a stretched
// dot inside), a text sized to its content, a free badge and a footer.
struct Tree {
  GameObject* root = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  // Keys are element names and the pointers do not own anything. When a test destroys an element
  // its entries must be erased too, because Shot follows every pointer in the map. Looking up a
  // name that is not there throws.
  std::map<std::string, RectTransform*> at;
  GameObject* go(const std::string& name) { return at.at(name)->gameObject(); }
};

// Creates the element under its parent, sets its rectangle and records it by name. Names must be
// unique within a tree: a second element with the same name would take over the map entry, and
// Shot would no longer report the first.
RectTransform* Add(Tree& t, const std::string& name, GameObject* parent, Vec2 amin, Vec2 amax, Vec2 size, Vec2 position = {},
                   Vec2 pivot = {0.5f, 0.5f}) {
  auto* rt = engine::ui::CreateElement(name, parent->transform())->GetComponent<RectTransform>();
  rt->SetAnchors(amin, amax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  t.at[name] = rt;
  return rt;
}

// Build and the case that adds a row both come through here, so a row added later starts with the
// same settings as one built at the start. The "column" entry must already be in the tree. The dot
// is stretched with a size of -10, so it stays 10 smaller than its row both ways.
RectTransform* AddRow(Tree& t, int i, Vec2 dot = {}) {
  const std::string name = "row" + std::to_string(i);
  RectTransform* row = Add(t, name, t.go("column"), {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 20});
  Add(t, name + ".dot", row->gameObject(), {0, 0}, {1, 1}, {-10, -10}, dot);
  return row;
}

// Screen size and safe insets are global, so they are set before any element exists, and every
// build resets what an earlier case left behind. Parents are looked up by name, which means an
// element has to be added before its children.
Tree Build(const Scene& s) {
  engine::Screen::SetLogicalSize(s.screenW, s.screenH);
  engine::ui::SafeArea::SetInsets(s.insets);
  Tree t;
  t.root = GameObject::Create("Fresh");
  t.canvas = t.root->AddComponent<engine::ui::Canvas>();
  Add(t, "safe", t.root, {0, 0}, {1, 1}, {})->gameObject()->AddComponent<engine::ui::SafeAreaFitter>();
  Add(t, "panel", t.go("safe"), {0.5f, 0.5f}, {0.5f, 0.5f}, s.panelSize, {}, s.panelPivot);

  // Hung by its top-left corner, 10 in and 10 down from the panel's. The height of 10 is a
  // starting value: the fitter below replaces it with the preferred height, while the width stays
  // as the scene gives it.
  Add(t, "column", t.go("panel"), {0, 1}, {0, 1}, {s.columnWidth, 10}, {10, -10}, {0, 1});
  auto* column = t.go("column")->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->SetSpacing(s.spacing);
  // The column sets the rows' width but not their height. This is what makes the note's wrapping
  // depend on the column's width.
  column->SetChildControlSize(true, false);
  column->SetChildForceExpand(true, false);
  t.go("column")->AddComponent<engine::ui::ContentSizeFitter>()->SetFit(engine::ui::FitMode::Unconstrained,
                                                                         engine::ui::FitMode::PreferredSize);
  for (int i = 0; i < s.rows; ++i) AddRow(t, i, i == 0 ? s.dotPosition : Vec2{});
  auto* element = t.go("row0")->AddComponent<engine::ui::LayoutElement>();
  element->SetPreferredSize(-1, s.rowHeight);
  element->SetEnabled(s.rowElementOn);
  // Wrapped at the width the column gives its row, which the column sets
  // after the note was measured: it settles a pass later.
  Add(t, "note", t.go("row0"), {0, 1}, {1, 1}, {0, 10}, {}, {0.5f, 1});
  auto* note = t.go("note")->AddComponent<engine::ui::Text>();
  note->SetFontSize(20);
  note->SetText("Apples, pears and a big basket of plums for the picnic");
  t.go("note")->AddComponent<engine::ui::ContentSizeFitter>()->SetFit(engine::ui::FitMode::Unconstrained,
                                                                       engine::ui::FitMode::PreferredSize);
  // With a single row there is no "row1" entry and the lookup would throw.
  if (s.rows > 1) t.go("row1")->SetActive(s.secondRowOn);

  Add(t, "tag", t.go("panel"), {0, 0}, {0, 0}, {10, 10}, {10, 10}, {0, 0});
  t.go("tag")->AddComponent<engine::ui::Text>()->SetText(s.label);
  t.go("tag")->AddComponent<engine::ui::ContentSizeFitter>()->SetFit(engine::ui::FitMode::PreferredSize,
                                                                      engine::ui::FitMode::PreferredSize);

  Add(t, "footer", t.go("panel"), {0, 0}, {1, 0}, {0, 50}, {}, {0.5f, 0});
  // Comes after the footer, which may be its parent. Moving the badge there changes the parent
  // alone: anchor and offset are the same numbers, now measured from the footer's corner.
  Add(t, "badge", t.go(s.badgeInFooter ? "footer" : "panel"), s.badgeAnchor, s.badgeAnchor, {40, 40}, s.badgePosition);
  return t;
}

// Lays out frame after frame until a pass changes nothing. The reference
// runs its pass every frame, as if none were ever skipped.
::testing::AssertionResult Settle(engine::ui::Canvas* canvas, bool everyFrame = false) {
  // A pass that writes a new layout value raises the version, so an unchanged version after
  // Refresh means that nothing moved. Several passes can be needed, as with the note's wrapped
  // height. The limit of 20 frames turns a layout that keeps changing into a failure instead of an
  // endless loop.
  for (int frame = 0; frame < 20; ++frame) {
    // Must come before the version is read. Raised afterwards, this forced change would look like
    // one made by the pass, and the loop would never see a settled frame.
    if (everyFrame) engine::ui::LayoutInputs::Changed();
    const auto before = engine::ui::LayoutInputs::version();
    canvas->Refresh();
    if (engine::ui::LayoutInputs::version() == before) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the layout never settles";
}

std::map<std::string, Rect> Shot(const Tree& t) {
  std::map<std::string, Rect> out;
  // Inactive elements are left out, so turning row1 off removes both "row1" and "row1.dot" from
  // the result. The comparison of sizes in the test then notices an element that is wrongly on or
  // off.
  for (const auto& [name, rt] : t.at)
    if (rt->gameObject()->activeInHierarchy()) out[name] = rt->ScreenRect();
  return out;
}

}  // namespace

class LayoutChanges : public test::UiTest {};

TEST_F(LayoutChanges, OneChangeLaysOutAsAFreshBuild) {
  using Change = std::function<void(Tree&)>;
  struct Case {
    const char* name;
    Change change;
    std::function<void(Scene&)> after;  // the same change as a fresh canvas would be built
    // Applied to both scenes before anything else, for a case that cannot start from the defaults:
    // a row can be turned on only if it was built turned off.
    std::function<void(Scene&)> before = [](Scene&) {};
  };
  // Goes around the RectTransform setters and writes the local position directly, so the layout
  // has to notice the move by itself. For the badge, {-30, -30} moved by {25, -10} must equal a
  // fresh build at {-5, -40}.
  auto move = [](Tree& t, const char* name, Vec2 by) {
    engine::Transform* tr = t.at.at(name)->transform();
    tr->SetLocalPosition(tr->localPosition() + engine::Vec3{by.x, by.y, 0});
  };
  const Case cases[] = {
      {"panel resized", [](Tree& t) { t.at["panel"]->SetSizeDelta({500, 260}); }, [](Scene& s) { s.panelSize = {500, 260}; }},
      {"panel pivot", [](Tree& t) { t.at["panel"]->SetPivot({0, 1}); }, [](Scene& s) { s.panelPivot = {0, 1}; }},
      {"badge anchors", [](Tree& t) { t.at["badge"]->SetAnchors({0, 1}, {0, 1}); }, [](Scene& s) { s.badgeAnchor = {0, 1}; }},
      {"badge moved by its Transform", [=](Tree& t) { move(t, "badge", {25, -10}); },
       [](Scene& s) { s.badgePosition = {-5, -40}; }},
      {"a row moved by its Transform goes back to its slot", [=](Tree& t) { move(t, "row1", {40, 0}); }, [](Scene&) {}},
      {"a free element inside a row moved by its Transform", [=](Tree& t) { move(t, "row0.dot", {0, 3}); },
       [](Scene& s) { s.dotPosition = {0, 3}; }},
      {"a row turned off", [](Tree& t) { t.go("row1")->SetActive(false); }, [](Scene& s) { s.secondRowOn = false; }},
      {"a row turned on", [](Tree& t) { t.go("row1")->SetActive(true); }, [](Scene& s) { s.secondRowOn = true; },
       [](Scene& s) { s.secondRowOn = false; }},
      {"badge moved to the footer", [](Tree& t) { t.at["badge"]->transform()->SetParent(t.at["footer"]->transform(), false); },
       [](Scene& s) { s.badgeInFooter = true; }},
      {"a row added", [](Tree& t) { AddRow(t, 3); }, [](Scene& s) { s.rows = 4; }},
      {"a row removed",
       [](Tree& t) {
         // The dot is a child and is destroyed with its row, so both names have to leave the map
         // before Shot runs.
         engine::Object::DestroyImmediate(t.go("row2"));
         t.at.erase("row2");
         t.at.erase("row2.dot");
       },
       [](Scene& s) { s.rows = 2; }},
      {"label text", [](Tree& t) { t.go("tag")->GetComponent<engine::ui::Text>()->SetText("Hello there"); },
       [](Scene& s) { s.label = "Hello there"; }},
      {"row height asked by its layout element",
       [](Tree& t) { t.go("row0")->GetComponent<engine::ui::LayoutElement>()->SetPreferredSize(-1, 55); },
       [](Scene& s) { s.rowHeight = 55; }},
      {"layout element switched off",
       [](Tree& t) { t.go("row0")->GetComponent<engine::ui::LayoutElement>()->SetEnabled(false); },
       [](Scene& s) { s.rowElementOn = false; }},
      {"column widened", [](Tree& t) { t.at["column"]->SetSizeWithCurrentAnchors(0, 320); },
       [](Scene& s) { s.columnWidth = 320; }},
      {"column spacing", [](Tree& t) { t.go("column")->GetComponent<engine::ui::VerticalLayoutGroup>()->SetSpacing(12); },
       [](Scene& s) { s.spacing = 12; }},
      {"safe area", [](Tree&) { engine::ui::SafeArea::SetInsets({40, 0, 44, 0}); },
       [](Scene& s) { s.insets = {40, 0, 44, 0}; }},
      {"screen size", [](Tree&) { engine::Screen::SetLogicalSize(1024, 768); },
       [](Scene& s) {
         s.screenW = 1024;
         s.screenH = 768;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene before, after;
    c.before(before);
    // The expected scene is the starting scene plus the change, so the before step has to run on
    // it first.
    c.before(after);
    c.after(after);

    Tree changed = Build(before);
    // Without this first settling, the layout work left over from building could hide a change
    // that the skip misses.
    ASSERT_TRUE(Settle(changed.canvas));
    c.change(changed);
    // Runs without forced passes, so a change that does not raise the version leaves the old
    // layout in place and shows up in the comparison below.
    ASSERT_TRUE(Settle(changed.canvas));
    const auto got = Shot(changed);
    // The first tree goes before the second is built, since both use the same global screen size
    // and insets.
    engine::Object::DestroyImmediate(changed.root);

    Tree fresh = Build(after);
    ASSERT_TRUE(Settle(fresh.canvas, true));
    const auto want = Shot(fresh);
    engine::Object::DestroyImmediate(fresh.root);

    // Equal sizes, together with the check that each expected name is present, prove that both
    // trees show the same elements. The presence check also keeps the lookup in got from throwing.
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [name, rect] : want) {
      ASSERT_TRUE(got.count(name)) << name;
      EXPECT_TRUE(RectNear(got.at(name), rect)) << name;
    }
  }
}
