/*
 * Checks which object receives each pointer event. Boxes with probes are placed in world units,
 * presses and moves are sent at the matching screen points, and the shared journal is compared
 * with the expected sequence. Most tests dispatch straight to the input system, so events arrive
 * at once; the last one pushes them to a queue that is read when a frame runs. The journal
 * outlives a single step, so tests clear it between cases.
 */
#include <algorithm>

#include "PointerFixture.hpp"
#include "engine/render/SpriteRenderer.hpp"

using engine::Collider2D;
using engine::GameObject;
using engine::Input;
using engine::Key;
using engine::Object;
using engine::Vec2;
using test::Events;
using test::EventsOf;
using test::PointerProbe;
using test::Strings;

namespace {

// Works on its own copy and keeps the order of what remains. It lets a test compare presses and
// drags without listing the hover events that come with them.
Strings Without(Strings s, std::initializer_list<const char*> drop) {
  std::erase_if(s, [&](const std::string& e) { return std::any_of(drop.begin(), drop.end(), [&](const char* d) { return e == d; }); });
  return s;
}

}  // namespace

class PointerRouting : public test::PointerTest {};

TEST_F(PointerRouting, FrontmostHitAreaTakesThePress) {
  // Says which object carries the sprite renderer, relative to the one with the hit area.
  enum class Where { None, Self, Parent, Child };
  struct Side {
    Where where = Where::Self;
    const char* layer = "Default";
    int order = 0;
    float z = 0;
    bool colliderEnabled = true;
    bool active = true;
    bool rendererEnabled = true;
  };
  struct Case {
    const char* name;
    // Fields a case leaves out keep the defaults in Side, so each row spells out little more than
    // what decides it.
    Side a, b;
    const char* winner;
  };
  const Case cases[] = {
      {"layer beats order", {Where::Self, "Front", 0}, {Where::Self, "Default", 100}, "A"},
      {"order within a layer", {Where::Self, "Default", 1}, {Where::Self, "Default", 2}, "B"},
      {"smaller z is in front", {Where::Self, "Default", 0, -1}, {Where::Self, "Default", 0, 0}, "A"},
      {"no renderer sorts below all", {Where::None}, {Where::Self, "Background", -5}, "B"},
      {"renderer on a parent", {Where::Parent, "Front"}, {Where::Self, "Default"}, "A"},
      {"renderer on a child", {Where::Child, "Front"}, {Where::Self, "Default"}, "A"},
      {"disabled hit area is skipped", {Where::Self, "Front", 0, 0, false}, {Where::Self, "Default"}, "B"},
      {"inactive object is skipped", {Where::Self, "Front", 0, 0, true, false}, {Where::Self, "Default"}, "B"},
      {"disabled renderer does not sort", {Where::Self, "Front", 0, 0, true, true, false}, {Where::Self, "Background"}, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Events().clear();
    std::vector<GameObject*> roots;
    auto build = [&](const char* name, const Side& s) {
      GameObject* parent = GameObject::Create(std::string(name) + "-parent");
      roots.push_back(parent);
      GameObject* go = Box(name, {0, 0}, parent->transform());
      // None also ends up at the object itself, so it still receives the depth below but gets no
      // renderer.
      GameObject* holder = s.where == Where::Parent ? parent : s.where == Where::Child ? GameObject::Create("picture", go->transform()) : go;
      holder->transform()->SetPosition({0, 0, s.z});
      if (s.where != Where::None) {
        auto* r = holder->AddComponent<engine::SpriteRenderer>();
        r->SetSortingLayerName(s.layer);
        r->SetSortingOrder(s.order);
        r->SetEnabled(s.rendererEnabled);
      }
      go->GetComponent<engine::BoxCollider2D>()->SetEnabled(s.colliderEnabled);
      // Only the object with the hit area is switched off; its parent stays active.
      go->SetActive(s.active);
    };
    build("A", c.a);
    build("B", c.b);
    // With no hit the result is null, so the test must stop here before the name is read.
    ASSERT_NE(Collider2D::TopAt({0, 0}), nullptr);
    EXPECT_EQ(Collider2D::TopAt({0, 0})->name(), c.winner);
    Down(ScreenOf({0, 0}));
    Up(ScreenOf({0, 0}));
    EXPECT_EQ(Without(EventsOf(std::string(c.winner) + ":"), {"Enter", "Exit"}), (Strings{"Down", "Up", "Click"}));
    // The loser gets no event at all, not even a hover. Wrapping "A" in a std::string compares the
    // text; two plain char pointers would be compared by address.
    EXPECT_EQ(EventsOf(c.winner == std::string("A") ? "B:" : "A:"), Strings{});
    // Each case builds at the origin, so leftovers would compete with the next pair for the press.
    for (GameObject* r : roots) Object::DestroyImmediate(r);
    // Takes the pointer far off the origin, so the next case does not begin with it resting where
    // the new boxes appear.
    Move(ScreenOf({9, 9}));
  }
}

TEST_F(PointerRouting, ClickUnderTheDragThresholdDragFromIt) {
  struct Case {
    float threshold;
    float distance;
    Strings events;
  };
  const Strings click{"Down", "Up", "Click"};
  // A single move past the threshold yields both BeginDrag and Drag. The release is reported
  // before EndDrag, and no click follows.
  const Strings drag{"Down", "BeginDrag", "Drag", "Up", "EndDrag"};
  const Case cases[] = {
      {10, 0, click}, {10, 9.9f, click}, {10, 10, drag}, {10, 40, drag}, {30, 25, click}, {0, 0.5f, drag},
  };
  Box("A", {0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "threshold " << c.threshold << ", moved " << c.distance);
    Events().clear();
    input.SetDragThreshold(c.threshold);
    const Vec2 start = ScreenOf({0, 0});
    Down(start);
    // The factors 0.6 and 0.8 form a vector of length 1, so the pointer travels exactly the given
    // distance: 10 becomes (6, 8). Reaching the threshold is enough to drag, which is why 10
    // against 10 drags and 9.9 does not.
    Move(start + Vec2{c.distance * 0.6f, c.distance * 0.8f});
    Up(start + Vec2{c.distance * 0.6f, c.distance * 0.8f});
    EXPECT_EQ(Without(EventsOf("A:"), {"Enter", "Exit"}), c.events);
  }
  // Two quick taps on the same object count as a double tap.
  GameObject* b = Box("B", {5, 0});
  Down(ScreenOf({5, 0}));
  Up(ScreenOf({5, 0}));
  Down(ScreenOf({5, 0}));
  // The count is already 2 at the second press, before its release. No frame runs between the
  // taps, so no game time separates them.
  EXPECT_EQ(b->GetComponent<PointerProbe>()->last.clickCount, 2);
  Up(ScreenOf({5, 0}));
}

TEST_F(PointerRouting, DragThatEndsOnAnotherObjectStaysWithItsOwner) {
  GameObject* a = Box("A", {-3, 0});
  Box("B", {3, 0});
  Down(ScreenOf({-3, 0}));
  // Six moves of one unit, 72 pixels each, lead from A's centre to B's. The first one starts the
  // drag and also counts as a Drag.
  for (int i = 1; i <= 6; ++i) Move(ScreenOf({-3.0f + static_cast<float>(i), 0}));
  Up(ScreenOf({3, 0}));

  const Strings ofA = EventsOf("A:");
  EXPECT_EQ(ofA.front(), "Enter");
  EXPECT_EQ(std::count(ofA.begin(), ofA.end(), "Drag"), 6);
  // A keeps the release and the end of the drag although the pointer left it long before; Exit
  // appears once, in the middle of the drag.
  EXPECT_EQ(Without(ofA, {"Drag"}), (Strings{"Enter", "Down", "BeginDrag", "Exit", "Up", "EndDrag"}));
  // The object under the drop is only hovered: no press, release or click.
  EXPECT_EQ(EventsOf("B:"), (Strings{"Enter"}));

  // The probe stores a copy of each event, so this is the data as EndDrag saw it: the drag still
  // belongs to A while the raycast already names B.
  const engine::PointerEventData& end = a->GetComponent<PointerProbe>()->last;
  EXPECT_EQ(end.pointerDrag.get(), a);
  EXPECT_EQ(end.pointerCurrentRaycast.gameObject->name(), "B");
  EXPECT_EQ(end.pressPosition, ScreenOf({-3, 0}));
  EXPECT_EQ(end.pressEventCamera.get(), camera);
  EXPECT_TRUE(end.dragging);
}

TEST_F(PointerRouting, EventsBubbleToTheNearestEnabledHandler) {
  GameObject* grand = GameObject::Create("Grand");
  grand->AddComponent<PointerProbe>();
  GameObject* mid = GameObject::Create("Mid", grand->transform());
  mid->AddComponent<PointerProbe>()->SetEnabled(false);
  GameObject* leaf = GameObject::Create("Leaf", mid->transform());
  // The leaf has a hit area but no handler, and the probe above it is disabled, so events climb
  // two levels to Grand.
  leaf->AddComponent<engine::CircleCollider2D>()->SetRadius(1);

  Down(ScreenOf({0, 0}));
  Up(ScreenOf({0, 0}));
  EXPECT_EQ(Without(EventsOf("Grand:"), {"Enter", "Exit"}), (Strings{"Down", "Up", "Click"}));
  EXPECT_EQ(EventsOf("Mid:"), Strings{});

  // Without a drag handler a moving press is still a click.
  Events().clear();
  // The old leaf covers the origin as well and has to go before the next object is pressed there.
  Object::DestroyImmediate(grand);
  GameObject* tapOnly = GameObject::Create("T");
  tapOnly->AddComponent<engine::CircleCollider2D>()->SetRadius(2);
  tapOnly->AddComponent<test::ClickProbe>();
  Down(ScreenOf({0, 0}));
  // This moves 72 pixels but stays inside the circle of radius 2, so press and release hit the
  // same object.
  Move(ScreenOf({1, 0}));
  Up(ScreenOf({1, 0}));
  EXPECT_EQ(EventsOf("T:"), (Strings{"Down", "Click"}));
}

TEST_F(PointerRouting, HoverFollowsTheChainWithoutFlicker) {
  GameObject* panel = Box("P", {0, 0});
  panel->GetComponent<engine::BoxCollider2D>()->SetSize({6, 6});
  panel->AddComponent<engine::SpriteRenderer>();
  // The key is a child of the panel and lies over its middle. Going onto it keeps the pointer
  // within the panel's chain, so the panel sees one Enter and one Exit over the whole path.
  GameObject* key = Box("K", {0, 0}, panel->transform());
  key->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(1);

  Move(ScreenOf({2.5f, 0}));  // panel only
  Move(ScreenOf({0, 0}));     // the key in front of the panel
  Move(ScreenOf({2.5f, 0}));
  Move(ScreenOf({8, 0}));     // off both
  EXPECT_EQ(EventsOf("P:"), (Strings{"Enter", "Exit"}));
  EXPECT_EQ(EventsOf("K:"), (Strings{"Enter", "Exit"}));
}

TEST_F(PointerRouting, HandlersMayDestroyWhatTheyAreCalledOn) {
  GameObject* a = Box("A", {0, 0});
  a->GetComponent<PointerProbe>()->on = [a](const std::string& event, const engine::PointerEventData&) {
    // The object disappears in the middle of its own callback. The probe writes to the journal
    // before calling the handler, so BeginDrag is still recorded, but Drag, Up and EndDrag must
    // not follow.
    if (event == "BeginDrag") Object::DestroyImmediate(a);
  };
  Down(ScreenOf({0, 0}));
  Move(ScreenOf({1, 0}));
  Move(ScreenOf({2, 0}));
  Up(ScreenOf({2, 0}));
  EXPECT_EQ(Without(Events(), {"A:Enter"}), (Strings{"A:Down", "A:BeginDrag"}));
  // The reference to the dragged object reads as empty once that object is destroyed.
  EXPECT_FALSE(input.pointer().pointerDrag);

  // A click handler that switches its object off.
  Events().clear();
  GameObject* b = Box("B", {0, 0});
  b->GetComponent<PointerProbe>()->on = [b](const std::string& event, const engine::PointerEventData&) {
    // Switched off during the press, the object gets neither the release nor a click.
    if (event == "Down") b->SetActive(false);
  };
  Down(ScreenOf({0, 0}));
  Up(ScreenOf({0, 0}));
  EXPECT_EQ(Without(Events(), {"B:Enter"}), (Strings{"B:Down"}));
}

TEST_F(PointerRouting, OneFingerKeysAndFrameState) {
  Box("A", {-3, 0});
  Box("B", {3, 0});
  // Pushed events wait in a queue until a frame takes them, so all three show up together in the
  // next one.
  Input::Push(engine::PointerDown{ScreenOf({-3, 0})});
  Input::Push(engine::KeyDown{Key::Back});
  Input::Push(engine::KeyDown{Key::Num3});
  EXPECT_FALSE(Input::pointerDown());  // nothing happens before the frame
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Back));
  EXPECT_TRUE(Input::GetKeyDown(Key::Num3));
  EXPECT_FALSE(Input::GetKeyDown(Key::Num4));
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerPressedThisFrame());
  Frame();
  // Key presses and "this frame" flags last a single frame, while the held pointer stays down
  // until it is released.
  EXPECT_FALSE(Input::GetKeyDown(Key::Back));
  EXPECT_FALSE(Input::pointerPressedThisFrame());
  EXPECT_TRUE(Input::pointerDown());

  // A second press without a release releases the first finger.
  Input::Push(engine::PointerDown{ScreenOf({3, 0})});
  Frame();
  // A gets a full click although no release was ever pushed for it; the new press on B ends the
  // old one first.
  EXPECT_EQ(Without(EventsOf("A:"), {"Enter", "Exit"}), (Strings{"Down", "Up", "Click"}));
  EXPECT_EQ(Without(EventsOf("B:"), {"Enter"}), (Strings{"Down"}));
  Input::Push(engine::PointerUp{ScreenOf({3, 0})});
  Frame();
  EXPECT_TRUE(Input::pointerReleasedThisFrame());
  EXPECT_FALSE(Input::pointerDown());
  // The position remains readable after the release.
  EXPECT_EQ(Input::pointerPosition(), ScreenOf({3, 0}));
}
