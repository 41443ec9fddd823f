/*
 * Checks what the UI hands to the render queue: the order of items, their colours after canvas
 * groups, the geometry of image quads and the placement of text. A test builds elements under the
 * fixture's canvas, draws everything into an emptied queue and compares the queued items, so
 * nothing is rendered to pixels. Further cases change a canvas that has already been drawn and
 * look at the following draw.
 */
#include <cmath>
#include <functional>

#include "UiFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

using engine::Color;
using engine::Rect;
using engine::RenderQueue;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using Item = engine::RenderQueue::ScreenItem;
using test::RectNear;

class UiDraw : public test::UiTest {
 protected:
  // The queue is cleared first, so the result holds one frame's items. It is a reference into the
  // queue: the next call empties and refills it, so finish reading one result before asking for
  // another.
  const std::vector<Item>& Drawn() {
    RenderQueue::Get().Clear();
    engine::ui::UiSystem::DrawAll();
    return RenderQueue::Get().screenItems();
  }
  Image* ImageAt(const char* name, Place p, Color c, engine::GameObject* parent = nullptr) {
    auto* image = Element(name, p, parent)->gameObject()->AddComponent<Image>();
    image->SetColor(c);
    return image;
  }
};

TEST_F(UiDraw, CanvasesBySortingOrderThenHierarchy) {
  Image* a = ImageAt("A", {}, {1, 0, 0, 1});
  ImageAt("B", {}, {0, 1, 0, 1}, a->gameObject());
  engine::GameObject* back = engine::GameObject::Create("Back canvas");
  // Created last but given a lower sorting order, so its image comes first. Within the fixture's
  // canvas a parent is drawn before its child, which puts A under B.
  back->AddComponent<engine::ui::Canvas>()->SetSortingOrder(-1);
  ImageAt("C", {}, {0, 0, 1, 1}, back);
  const auto& items = Drawn();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].quad.color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(items[1].quad.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(items[2].quad.color, (Color{0, 1, 0, 1}));
}

TEST_F(UiDraw, CanvasGroupsCombine) {
  struct Case {
    const char* name;
    float outer, inner;
    bool innerIgnoresParents, innerEnabled;
    float alpha;  // drawn, for an image of alpha 0.8
    bool blocks;  // the outer group does not block
  };
  // Group alphas multiply with the image's own: 0.8 * 0.5 * 0.5 = 0.2. If the inner group ignores
  // its parents, the outer 0.5 drops out and 0.4 is left. If the inner group is disabled, its 0.2
  // drops out and the result is 0.4 again. The outer group's refusal to block reaches the icon
  // except where the inner group ignores its parents.
  const Case cases[] = {
      {"alphas multiply", 0.5f, 0.5f, false, true, 0.2f, false},
      {"a group that ignores its parents", 0.5f, 0.5f, true, true, 0.4f, true},
      {"a disabled group does nothing", 0.5f, 0.2f, false, false, 0.4f, false},
      {"nothing drawn at alpha 0", 0, 1, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel is fully transparent and so adds no item of its own, which leaves the icon as the
    // only one to count.
    Image* panel = ImageAt("Panel", {}, {1, 1, 1, 0});
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(c.outer);
    outer->SetBlocksRaycasts(false);
    Image* icon = ImageAt("Icon", {}, {1, 1, 1, 0.8f}, panel->gameObject());
    auto* inner = icon->gameObject()->AddComponent<CanvasGroup>();
    inner->SetAlpha(c.inner);
    inner->SetIgnoreParentGroups(c.innerIgnoresParents);
    inner->SetEnabled(c.innerEnabled);

    const auto& items = Drawn();
    // At alpha 0 nothing may be queued at all; an invisible quad would fail here.
    if (c.alpha == 0) {
      EXPECT_TRUE(items.empty());
    } else {
      ASSERT_EQ(items.size(), 1u);
      EXPECT_NEAR(items[0].quad.color.a, c.alpha, 1e-5f);
    }
    EXPECT_EQ(CanvasGroup::Effective(icon->gameObject()).blocksRaycasts, c.blocks);
    engine::Object::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(UiDraw, ImageQuadFollowsFillAspectAndTransform) {
  // A square picture in the 200x100 element makes kept proportions visible: it fits as 100x100 in
  // the middle, starting at x 590.
  const engine::Sprite* square = engine::Sprites::Add("ui_test_square", engine::Image::Filled(100, 100, 0xFFFFFFFF));
  using Setup = std::function<void(Image&)>;
  struct Case {
    const char* name;
    Setup setup;
    Rect rect;
    Rect uv;
    float rotation = 0;
    bool flipY = false;
  };
  // Origin 0 starts at the left or the bottom and 1 at the opposite side. The amount cuts the quad
  // and its texture area alike, so the picture is cropped and not squeezed: a quarter from the
  // right is 50 wide at x 690 and samples from 0.75 on.
  auto fill = [](engine::ui::FillMethod m, int origin, float amount) {
    return [=](Image& i) {
      i.SetType(engine::ui::ImageType::Filled);
      i.SetFillMethod(m);
      i.SetFillOrigin(origin);
      i.SetFillAmount(amount);
    };
  };
  using engine::ui::FillMethod;
  // The quad's rectangle is the scaled but unturned one, with the angle kept apart, so the turned
  // case is 400x200 around the same centre. A mirror across x is expressed as a half turn plus a
  // vertical flip, which gives the same picture.
  const Case cases[] = {
      {"simple", [](Image&) {}, {540, 310, 200, 100}, {0, 0, 1, 1}},
      {"filled from the left", fill(FillMethod::Horizontal, 0, 0.25f), {540, 310, 50, 100}, {0, 0, 0.25f, 1}},
      {"filled from the right", fill(FillMethod::Horizontal, 1, 0.25f), {690, 310, 50, 100}, {0.75f, 0, 0.25f, 1}},
      {"filled from the bottom", fill(FillMethod::Vertical, 0, 0.5f), {540, 310, 200, 50}, {0, 0, 1, 0.5f}},
      {"amount above one is full", fill(FillMethod::Horizontal, 0, 7), {540, 310, 200, 100}, {0, 0, 1, 1}},
      {"keeps the picture's proportions", [](Image& i) { i.SetPreserveAspect(true); }, {590, 310, 100, 100}, {0, 0, 1, 1}},
      {"turned and scaled",
       [](Image& i) {
         i.transform()->SetLocalRotation(90);
         i.transform()->SetLocalScale({2, 2, 1});
       },
       {440, 260, 400, 200}, {0, 0, 1, 1}, 90},
      {"mirrored", [](Image& i) { i.transform()->SetLocalScale({-1, 1, 1}); }, {540, 310, 200, 100}, {0, 0, 1, 1}, 180, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* image = ImageAt("Picture", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, Color::White());
    image->SetSprite(square);
    c.setup(*image);
    const auto& items = Drawn();
    ASSERT_EQ(items.size(), 1u);
    const engine::ScreenQuad& q = items[0].quad;
    EXPECT_EQ(q.sprite, square);
    EXPECT_TRUE(RectNear(q.rect, c.rect));
    EXPECT_TRUE(RectNear(q.uv, c.uv));
    EXPECT_NEAR(std::remainder(q.rotation - c.rotation, 360.0f), 0, 1e-3f);  // -180 is 180
    EXPECT_EQ(q.flipY, c.flipY);
    engine::Object::DestroyImmediate(image->gameObject());
  }
  Image* empty = ImageAt("Empty", {}, Color::White());
  empty->SetType(engine::ui::ImageType::Filled);
  // A fill of nothing queues no item, unlike an amount above one, which is treated as full.
  empty->SetFillAmount(0);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(UiDraw, TextSitsAtItsAlignmentAndScalesWithTheCanvas) {
  auto* text = Element("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}})->gameObject()->AddComponent<engine::ui::Text>();
  text->SetText("Hello");
  struct Case {
    engine::ui::TextAnchor anchor;
    bool wrap;
    int screenScale;
    engine::Vec2 position, pivot;
    engine::TextAlign align;
  };
  using A = engine::ui::TextAnchor;
  // The element covers x 490 to 790 and y 310 to 410. The text is placed at the corner or centre
  // that its alignment names, with the matching pivot, so it grows from there into the rectangle:
  // lower right is (790, 310) with pivot (1, 0).
  const Case cases[] = {
      {A::UpperLeft, true, 1, {490, 410}, {0, 1}, engine::TextAlign::Left},
      {A::MiddleCenter, true, 1, {640, 360}, {0.5f, 0.5f}, engine::TextAlign::Center},
      {A::LowerRight, false, 1, {790, 310}, {1, 0}, engine::TextAlign::Right},
      {A::UpperLeft, true, 2, {980, 820}, {0, 1}, engine::TextAlign::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "anchor " << static_cast<int>(c.anchor) << " scale " << c.screenScale);
    // Doubling both sides of the screen gives a canvas scale of 2, whatever the match setting.
    // Positions, the font size of 32 and the wrap width of 300 all have to double with it.
    engine::Screen::SetLogicalSize(1280 * c.screenScale, 720 * c.screenScale);
    text->SetAlignment(c.anchor);
    text->SetWrap(c.wrap);
    const auto& items = Drawn();
    ASSERT_EQ(items.size(), 1u);
    const engine::ScreenText& t = items[0].text;
    EXPECT_EQ(t.text, "Hello");
    EXPECT_NEAR(t.position.x, c.position.x, 0.01f);
    EXPECT_NEAR(t.position.y, c.position.y, 0.01f);
    EXPECT_EQ(t.pivot, c.pivot);
    EXPECT_EQ(t.align, c.align);
    EXPECT_FLOAT_EQ(t.size, 32.0f * static_cast<float>(c.screenScale));
    // Without wrapping the width limit is 0, which stands for no limit and not for an empty line.
    EXPECT_FLOAT_EQ(t.maxWidth, c.wrap ? 300.0f * static_cast<float>(c.screenScale) : 0.0f);
  }
}

// What a canvas draws is kept between frames: each change must show in the
// very next frame.
TEST_F(UiDraw, NextFrameShowsEachChange) {
  // The group sits on a, and b is a's child, so both fade with it. c is a sibling of a outside the
  // group and keeps its full colour.
  struct Tree {
    Image *a, *b, *c;
    CanvasGroup* group;
  };
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    std::vector<Color> want;
  };
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  // A group scales alpha alone and leaves red, green and blue as they were.
  auto half = [](Color c) { return Color{c.r, c.g, c.b, c.a * 0.5f}; };
  // The expected colours are in drawing order. Moving c to the front of its siblings therefore
  // puts blue first, and the added D, as the last sibling, comes at the end.
  const Case cases[] = {
      {"nothing", [](Tree&) {}, {half(red), half(green), blue}},
      {"group alpha", [](Tree& t) { t.group->SetAlpha(0.25f); },
       {{1, 0, 0, 0.25f}, {0, 1, 0, 0.25f}, blue}},
      {"group switched off", [](Tree& t) { t.group->SetEnabled(false); }, {red, green, blue}},
      {"a graphic's object turned off", [](Tree& t) { t.b->gameObject()->SetActive(false); }, {half(red), blue}},
      {"a graphic switched off", [](Tree& t) { t.b->SetEnabled(false); }, {half(red), blue}},
      {"order changed", [](Tree& t) { t.c->transform()->SetAsFirstSibling(); }, {blue, half(red), half(green)}},
      {"a graphic added", [&](Tree&) { ImageAt("D", {}, white); }, {half(red), half(green), blue, white}},
      {"a graphic destroyed", [](Tree& t) { engine::Object::DestroyImmediate(t.b->gameObject()); },
       {half(red), blue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    t.a = ImageAt("A", {}, red);
    t.group = t.a->gameObject()->AddComponent<CanvasGroup>();
    t.group->SetAlpha(0.5f);
    t.b = ImageAt("B", {}, green, t.a->gameObject());
    t.c = ImageAt("C", {}, blue);
    // This first draw is part of the test: it fills what the canvas keeps, so the change below
    // meets stored items and not a canvas that was never drawn.
    ASSERT_EQ(Drawn().size(), 3u);
    c.change(t);
    const auto& items = Drawn();
    ASSERT_EQ(items.size(), c.want.size());
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].quad.color, c.want[i]) << "item " << i;
    // Destroying a takes b with it. b is not listed, since one case has already destroyed it and
    // its pointer must not be used again.
    for (const auto& child : std::vector<engine::GameObject*>{t.a->gameObject(), t.c->gameObject()})
      engine::Object::DestroyImmediate(child);
    // One case adds D straight under the canvas, where neither a nor c would take it along. Left
    // behind, it would break the next case's count of 3.
    if (auto* d = canvasObject->transform()->Find("D")) engine::Object::DestroyImmediate(d->gameObject());
  }
}
