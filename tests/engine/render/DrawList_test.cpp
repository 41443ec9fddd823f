/*
 * Steps the engine one frame at a time and checks the draw list made from what was queued: which
 * sprites appear, in what order, where their quads land, and how clips, masks and screen items are
 * recorded. Tests place objects through the RenderTest fixture and mostly go through Build, which
 * runs the frame and then turns the shared render queue into a DrawList. Objects and hooks must
 * therefore be in place before Build is called. Expected pixels follow from world (0,0) sitting at
 * (640,360), with 72 pixels per unit and screen y running down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderHook.hpp"
#include "Fixture.hpp"

namespace {

using engine::DrawList;
using engine::Object;

class DrawListTest : public test::RenderTest {
 protected:
  // Every list built here also checks the count the null backend reports.
  DrawList Build() {
    // The step has to come first, since Render-phase hooks fill the queue during it. The count
    // check below is an EXPECT because a fatal ASSERT needs a function returning void.
    Frame();
    DrawList list = DrawList::Build(engine::RenderQueue::Get(), 1280, 720);
    EXPECT_EQ(DrawList::WorldQuadCount(engine::RenderQueue::Get()), list.worldOrder.size());
    return list;
  }
  // The names are those of the sprites, not of the game objects, so tests register one sprite per
  // object under the same name to tell the entries apart.
  std::vector<std::string> Order(const DrawList& list) {
    std::vector<std::string> names;
    for (const auto* s : list.worldOrder) names.push_back(s->name());
    return names;
  }
  // At the default 100 pixels per unit a dot is 0.1 units wide, small enough that its centre alone
  // nearly decides whether it is in view.
  const engine::Sprite* Dot(const char* name) { return engine::Sprites::Add(name, engine::Image::Filled(10, 10, 0xFFFFFFFF)); }
  engine::SpriteRenderHook hook;
};

TEST_F(DrawListTest, OrderIsLayerThenOrderThenFartherDepthFirst) {
  engine::SortingLayers::Set({"Background", "Default", "Top"});
  struct Case {
    const char* name;
    const char* layer;
    int order;
    float z;
  } cases[] = {
      // Submitted scrambled; expected order is the sorted order of this table's names.
      {"e_top", "Top", -100, 0},
      {"b_default_low_order", "Default", -5, -50},
      {"d_default_order1_near", "Default", 1, -1},
      {"a_background", "Background", 99, -99},
      {"c_default_order1_far", "Default", 1, 3},
  };
  // Each key only breaks ties of the one before it. "e_top" is last despite order -100, because
  // its layer wins. The two order-1 sprites fall back to depth: z 3 is 13 units from the camera at
  // z -10 and z -1 is 9, so the former is drawn first.
  for (const auto& c : cases) {
    auto* r = Sprite(c.name, Dot(c.name), {0, 0, c.z})->GetComponent<engine::SpriteRenderer>();
    r->SetSortingLayerName(c.layer);
    r->SetSortingOrder(c.order);
  }
  EXPECT_EQ(Order(Build()), (std::vector<std::string>{"a_background", "b_default_low_order", "c_default_order1_far",
                                                       "d_default_order1_near", "e_top"}));
}

TEST_F(DrawListTest, LowerObjectsInFrontWhenZFollowsY) {
  // The game sets z from y so lower objects cover higher ones.
  for (float y : {1.0f, -2.0f, 0.5f}) {
    // The cast gives "y10", "y-20" and "y5", created in that order. The expected order differs
    // from it, so creation order alone can't pass.
    const std::string name = "y" + std::to_string(static_cast<int>(y * 10));
    Sprite(name.c_str(), Dot(name.c_str()), {0, y, y});
  }
  EXPECT_EQ(Order(Build()), (std::vector<std::string>{"y10", "y5", "y-20"}));
}

TEST_F(DrawListTest, EqualSortsKeepTheOrderRenderersWereEnabled) {
  for (const char* n : {"first", "second", "third"}) Sprite(n, Dot(n), {});
  EXPECT_EQ(Order(Build()), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(DrawListTest, OnlyEnabledRenderersOnActiveObjectsInViewDraw) {
  Sprite("shown", Dot("shown"), {});
  Sprite("inactive", Dot("inactive"), {})->SetActive(false);
  Sprite("disabled", Dot("disabled"), {})->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  Sprite("clear", Dot("clear"), {})->GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, 0});
  // The half-width of the view is 5 * 1280 / 720 = 8.89. This dot starts at 8.95 and is out, while
  // the next one starts at 8.88 and is just in.
  Sprite("far_right", Dot("far_right"), {9.0f, 0, 0});       // view ends at 8.89
  Sprite("edge_right", Dot("edge_right"), {8.93f, 0, 0});    // 0.05 half-width reaches into view
  Sprite("no_sprite", nullptr, {});
  // A zero x scale leaves a quad without width, which must not reach the list.
  Sprite("flat", Dot("flat"), {})->transform()->SetLocalScale({0, 1, 1});
  auto* parent = engine::GameObject::Create("parent");
  parent->SetActive(false);
  // The child is created active and only then moved under the inactive parent, so it must drop out
  // through its ancestor, not through its own flag.
  auto* child = Sprite("child_of_inactive", Dot("child_of_inactive"), {});
  child->transform()->SetParent(parent->transform());
  EXPECT_EQ(Order(Build()), (std::vector<std::string>{"shown", "edge_right"}));
}

TEST_F(DrawListTest, PlacementOnScreen) {
  const engine::Sprite* s = engine::Sprites::Add("box", engine::Image::Filled(100, 50, 0xFFFFFFFF), {0, 0}, 50);
  auto* go = Sprite("box", s, {1, 1, 0});
  auto* r = go->GetComponent<engine::SpriteRenderer>();
  // The q fields are what the quad must report, which can differ from what was set. A negative x
  // scale comes out as a 180 degree turn plus flipY, the same picture as a mirror in x.
  struct Case {
    const char* what;
    float rotation;
    engine::Vec3 scale;
    bool flipX;
    float cx, cy, w, h, angle;
    bool qFlipX, qFlipY;
  } cases[] = {
      // 2x1 units, pivot bottom-left at (1,1): centre at (2,1.5) -> (640+144, 360-108)
      {"plain", 0, {1, 1, 1}, false, 784, 252, 144, 72, 0, false, false},
      {"flipX mirrors about the pivot", 0, {1, 1, 1}, true, 640, 252, 144, 72, 0, true, false},
      {"negative x scale is a flip", 0, {-1, 1, 1}, false, 640, 252, 144, 72, 180, false, true},
      {"quarter turn", 90, {2, 1, 1}, false, 640 + 72 - 36, 360 - 72 - 144, 288, 72, -90, false, false},
  };
  // One object is reused, so every case sets rotation, scale and flip afresh. In the quarter turn
  // the quad is 4x1 units and its centre offset (2,0.5) turns into (-0.5,2), giving world (0.5,3)
  // and pixel (676,144).
  for (const auto& c : cases) {
    go->transform()->SetRotation(c.rotation);
    go->transform()->SetLocalScale(c.scale);
    r->SetFlipX(c.flipX);
    const DrawList list = Build();
    ASSERT_EQ(list.quads.size(), 1u) << c.what;
    const engine::DrawQuad& q = list.quads[0];
    EXPECT_NEAR(q.cx, c.cx, 1e-2) << c.what;
    EXPECT_NEAR(q.cy, c.cy, 1e-2) << c.what;
    EXPECT_NEAR(q.w, c.w, 1e-2) << c.what;
    EXPECT_NEAR(q.h, c.h, 1e-2) << c.what;
    // The remainder compares angles modulo a full turn, so -180 and 180 count as equal.
    EXPECT_NEAR(std::remainder(q.angle - c.angle, 360.0f), 0, 1e-3) << c.what;
    EXPECT_EQ(q.flipX, c.qFlipX) << c.what;
    EXPECT_EQ(q.flipY, c.qFlipY) << c.what;
  }
}

TEST_F(DrawListTest, ScreenItemsFollowTheWorldInSubmissionOrder) {
  Sprite("world", Dot("world"), {});
  runtime.AddHook(engine::FramePhase::Render, [] {
    auto& q = engine::RenderQueue::Get();
    q.Quad({.rect = {0, 0, 10, 10}});
    q.PushClip({0, 0, 100, 100});
    q.Text({.text = "hi"});
    // Rects are given from the bottom. Cut by the outer clip this one becomes {50,50,50,50}, whose
    // top edge at 100 is 720 - 100 = 620 from the top of the screen.
    q.PushClip({50, 50, 100, 100});
    q.Quad({.rect = {60, 60, 10, 10}});
    q.PopClip();
    q.PopClip();
    // The pivot is the corner at (0,700) from the bottom, or (0,20) from the top. Turned about it,
    // the square covers x -20 to 0, so its centre is (-10,10).
    q.Quad({.rect = {0, 700, 20, 20}, .rotation = 90, .pivot = {0, 0}});
  });
  const DrawList list = Build();
  ASSERT_EQ(list.commands.size(), 5u);
  using K = DrawList::Kind;
  const K kinds[] = {K::Quad, K::Quad, K::Text, K::Quad, K::Quad};
  // Values index list.clips, with -1 for unclipped. The last quad is back at -1 because both clips
  // were popped before it.
  const int clips[] = {-1, -1, 0, 1, -1};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(list.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(list.commands[i].clip, clips[i]) << i;
  }
  // Nested clips intersect; drawing coordinates run from the top.
  EXPECT_EQ(list.clips[1], (engine::Rect{50, 620, 50, 50}));
  // A square turned a quarter about its bottom-left corner lands left of it.
  const engine::DrawQuad& turned = list.quads[3];
  EXPECT_NEAR(turned.cx, -10, 1e-3);
  EXPECT_NEAR(turned.cy, 10, 1e-3);
}

TEST_F(DrawListTest, MaskedRunsAreGroupedWithTheMasksInTheirRange) {
  engine::SortingLayers::Set({"BackBasket", "BasketContent", "FrontBasket", "Top"});
  auto* inside = engine::GameObject::Create("basket");
  auto* mask = inside->AddComponent<engine::SpriteMask>();
  mask->SetSprite(Dot("mask"));
  // The range confines this mask to layers around BasketContent, so it can't touch "cover" in Top.
  // The iris sets no range and reaches both layers.
  mask->SetCustomRange(true);
  mask->SetBackSortingLayerName("BackBasket");
  mask->SetFrontSortingLayerName("FrontBasket");
  auto* iris = engine::GameObject::Create("iris")->AddComponent<engine::SpriteMask>();
  iris->SetSprite(Dot("iris"));

  struct Item {
    const char* name;
    const char* layer;
    engine::SpriteMaskInteraction interaction;
  } items[] = {
      {"apple", "BasketContent", engine::SpriteMaskInteraction::VisibleInsideMask},
      {"pear", "BasketContent", engine::SpriteMaskInteraction::VisibleInsideMask},
      {"cover", "Top", engine::SpriteMaskInteraction::VisibleOutsideMask},
      {"plain", "Top", engine::SpriteMaskInteraction::None},
  };
  // Rising orders keep apple and pear next to each other in the sorted list, which lets them form
  // one run.
  int order = 0;
  for (const auto& i : items) {
    auto* r = Sprite(i.name, Dot(i.name), {})->GetComponent<engine::SpriteRenderer>();
    r->SetSortingLayerName(i.layer);
    r->SetSortingOrder(order++);
    r->SetMaskInteraction(i.interaction);
  }
  DrawList list = Build();
  ASSERT_EQ(list.groups.size(), 2u);
  EXPECT_EQ(list.groups[0].count, 2) << "apple and pear share one group";
  EXPECT_EQ(list.groups[0].masks.size(), 2u) << "the basket mask and the iris both reach BasketContent";
  EXPECT_EQ(list.groups[1].count, 1);
  EXPECT_EQ(list.groups[1].masks.size(), 1u) << "only the iris reaches Top";
  EXPECT_EQ(list.groups[1].interaction, engine::SpriteMaskInteraction::VisibleOutsideMask);
  // "plain" sorts last and ignores masks, so it stays an ordinary quad command outside the groups.
  EXPECT_EQ(list.commands.back().kind, DrawList::Kind::Quad);

  // Without any mask, inside-only renderers vanish and outside-only ones draw whole.
  iris->SetEnabled(false);
  mask->SetEnabled(false);
  list = Build();
  EXPECT_TRUE(list.groups.empty());
  EXPECT_EQ(Order(list), (std::vector<std::string>{"cover", "plain"}));
  EXPECT_EQ(list.quads.size(), 2u);
}

TEST_F(DrawListTest, TemplateCopiesDrawOnTheirOwn) {
  auto* original = Sprite("original", Dot("dot"), {});
  engine::Instantiate(original, engine::Vec3{1, 0, 0}, 0);
  // With the original gone, the single entry left can only come from the copy, which must have its
  // own place among the renderers.
  Object::DestroyImmediate(original);
  EXPECT_EQ(Order(Build()), (std::vector<std::string>{"dot"}));
}

TEST_F(DrawListTest, TheNullBackendBuildsTheSameList) {
  for (const char* n : {"a", "b"}) Sprite(n, Dot(n), {});
  // Build isn't used here, so the queue has to be filled by hand before the backend reads it.
  Frame();
  engine::NullRenderBackend null;
  null.DrawFrame();
  EXPECT_EQ(null.lastQuadCount(), 2u);
}

TEST_F(DrawListTest, NoCameraNoWorld) {
  Sprite("s", Dot("s"), {});
  camera->SetEnabled(false);
  EXPECT_TRUE(Build().worldOrder.empty());
}

}  // namespace

namespace {
// Adds nothing to the fixture; it only puts the overlay test in a suite of its own.
class OverlayTest : public DrawListTest {};
}  // namespace

TEST_F(OverlayTest, LayersFromTheOverlayStartDrawOverTheUi) {
  engine::SortingLayers::Set({"Default", "Transition"});
  engine::SortingLayers::SetOverlayStart("Transition");
  Sprite("scene", Dot("scene"), {});
  auto* cover = Sprite("cover", Dot("cover"), {});
  cover->GetComponent<engine::SpriteRenderer>()->SetSortingLayerName("Transition");
  runtime.AddHook(engine::FramePhase::Render, [] { engine::RenderQueue::Get().Quad({.rect = {0, 0, 10, 10}}); });
  const DrawList list = Build();
  // SetUp sets the layer list but not the overlay start, so both are put back here, ahead of the
  // ASSERT that would leave the test early on failure.
  engine::SortingLayers::SetOverlayStart("");
  engine::SortingLayers::Set({"Default"});
  ASSERT_EQ(list.commands.size(), 3u);
  // scene, then the UI quad, then the cover: the quads are stored in draw order.
  EXPECT_EQ(Order(list), (std::vector<std::string>{"scene", "cover"}));
  // A UI quad carries no sprite, which is how it is told apart from the world quads around it.
  EXPECT_EQ(list.quads[1].sprite, nullptr);
  EXPECT_EQ(list.quads[2].sprite->name(), "cover");
}
