/*
 * Drives UI elements with simulated pointer moves and presses and checks who reacts. Hit order is
 * read from the event log that the probes write, widget behaviour from callbacks and tints, and
 * link colours from the render queue. Most positions are worked out from the 1280x720 screen,
 * whose centre is where elements are placed. State that outlives an element, such as the event
 * log, the overlay start or the URL opener, has to be reset by the test that touches it.
 */
#include <functional>

#include "UiFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using test::Events;
using test::EventsOf;
using test::PointerProbe;
using test::Strings;

class UiInput : public test::UiTest {
 protected:
  // A 200x200 image in the screen's centre, over a world box there.
  Image* PanelOverWorld() {
    // Both objects lie under kCentre, so the name in the logged click tells which of them took the
    // pointer.
    Box("World", {0, 0});
    auto* rt = Element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    rt->gameObject()->AddComponent<PointerProbe>();
    return rt->gameObject()->AddComponent<Image>();
  }
  void Tap(Vec2 at) {
    Down(at);
    Up(at);
  }
  // Gives the world box a picture on `layer`, with the overlay layers
  // starting at `overlayFrom`.
  static void OnLayer(const char* layer, const char* overlayFrom) {
    // Finds the box by name, so PanelOverWorld must have run first.
    GameObject::Find("World")->AddComponent<engine::SpriteRenderer>()->SetSortingLayerName(layer);
    engine::SortingLayers::SetOverlayStart(overlayFrom);
  }
  static constexpr Vec2 kCentre{640, 360};
};

TEST_F(UiInput, UiIsHitBeforeTheWorldUnlessItLetsThePointerThrough) {
  struct Case {
    const char* name;
    // Runs once the panel and the box exist, just before the tap.
    std::function<void(Image&)> change;
    const char* taker;
  };
  const Case cases[] = {
      {"UI over the world", [](Image&) {}, "Panel"},
      {"canvas group not blocking", [](Image& i) { i.gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "World"},
      {"parent group not blocking",
       [this](Image&) { canvasObject->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "World"},
      {"group not blocking but disabled",
       [](Image& i) {
         auto* g = i.gameObject()->AddComponent<CanvasGroup>();
         g->SetBlocksRaycasts(false);
         g->SetEnabled(false);
       },
       "Panel"},
      {"not a raycast target", [](Image& i) { i.SetRaycastTarget(false); }, "World"},
      {"raycaster disabled", [this](Image&) { raycaster->SetEnabled(false); }, "World"},
      {"image disabled", [](Image& i) { i.SetEnabled(false); }, "World"},
      {"fully transparent still catches", [](Image& i) { i.gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0); }, "Panel"},
      // The overlay layers are drawn over the UI, and take the pointer first.
      {"world drawn on an overlay layer", [](Image&) { OnLayer("Front", "Front"); }, "World"},
      {"world on a layer below the overlay", [](Image&) { OnLayer("Default", "Front"); }, "Panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is shared by all the cases; an earlier click would otherwise be counted here.
    Events().clear();
    Image* image = PanelOverWorld();
    c.change(*image);
    Tap(kCentre);
    // One entry with no detail means exactly one click: a missed click gives an empty list and a
    // double one gives two entries.
    EXPECT_EQ(EventsOf(std::string(c.taker) + ":Click"), (Strings{""}));
    // Takes the pointer off the panel (x 540..740, y 260..460) before it is destroyed, so the next
    // case does not begin with a hover.
    Move({5, 5});
    engine::Object::DestroyImmediate(GameObject::Find("World"));
    engine::Object::DestroyImmediate(image->gameObject());
    // A group on the panel went with it, but one on the canvas stays. Left there, the non-blocking
    // parent group would let the next case's tap through to the world.
    for (auto* g : canvasObject->GetComponents<CanvasGroup>()) engine::Object::DestroyImmediate(g);
    raycaster->SetEnabled(true);
    engine::SortingLayers::SetOverlayStart("");
  }
}

TEST_F(UiInput, TopmostGraphicWins) {
  // A second canvas in front, then siblings: the later one is drawn on top.
  GameObject* front = GameObject::Create("Front canvas");
  front->AddComponent<engine::ui::Canvas>()->SetSortingOrder(5);
  front->AddComponent<engine::ui::GraphicRaycaster>();
  // All three elements use the default place and cover the same square, so only the drawing order
  // can decide who is hit.
  auto* low = Element("Low", {});
  low->gameObject()->AddComponent<Image>();
  low->gameObject()->AddComponent<PointerProbe>();
  auto* high = Element("High", {}, front);
  high->gameObject()->AddComponent<Image>();
  high->gameObject()->AddComponent<PointerProbe>();
  auto* above = Element("Above", {}, front);
  above->gameObject()->AddComponent<Image>();
  above->gameObject()->AddComponent<PointerProbe>();

  Tap(kCentre);
  EXPECT_EQ(EventsOf("Above:Click"), (Strings{""}));
  // The first sibling is drawn first, which puts High on top. The log is not cleared between taps,
  // so High's single entry also shows that it missed the first one.
  above->transform()->SetAsFirstSibling();
  Tap(kCentre);
  EXPECT_EQ(EventsOf("High:Click"), (Strings{""}));
  // 10 beats the front canvas's 5, so the whole of this canvas moves ahead, whatever the sibling
  // order over there.
  canvas->SetSortingOrder(10);
  Tap(kCentre);
  EXPECT_EQ(EventsOf("Low:Click"), (Strings{""}));
}

TEST_F(UiInput, ButtonClicksOnlyWhenInteractable) {
  auto* rt = Element("Play", {});
  auto* image = rt->gameObject()->AddComponent<Image>();
  auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
  int clicks = 0;
  button->onClick.Add(this, [&] { ++clicks; });

  Down(kCentre);
  // The tint is read between press and release, while the button is still held.
  EXPECT_EQ(image->transitionTint(), button->colors().pressed);
  Up(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->transitionTint(), button->colors().highlighted);  // still hovered

  // Pressed on the button, released off it: no click.
  Down(kCentre);
  // (100, 100) is well outside the button's 590..690 by 310..410.
  Move({100, 100});
  Up({100, 100});
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap(kCentre);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->transitionTint(), button->colors().disabled);

  button->SetInteractable(true);
  // The group sits on the canvas, not on the button, so this checks that the setting reaches
  // children. The count going from 1 to 2 also shows that the blocked tap was dropped rather than
  // delivered later.
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);
  Tap(kCentre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiInput, SliderFollowsThePointer) {
  // 200 px wide, screen x 540..740; the fill and handle move inside it.
  auto* rt = Element("Volume", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}});
  rt->gameObject()->AddComponent<Image>();
  // The vertical anchors span the slider, so a height of 0 here still gives its full 20 px. The
  // slider sets the horizontal extent from its value.
  auto* fill = Element("Fill", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, rt->gameObject());
  auto* handle = Element("Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}}, rt->gameObject());
  auto* slider = rt->gameObject()->AddComponent<engine::ui::Slider>();
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  std::vector<float> seen;
  slider->onValueChanged.Add(this, [&](float v) { seen.push_back(v); });

  // (590 - 540) / 200 = 0.25. The later moves give 0.75, then 1.3, which is held to 1.
  Down({590, 360});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Move({690, 360});
  Move({800, 300});  // beyond the end and off the slider: still its drag
  Up({800, 300});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // The release at the same point adds no fourth entry, as the value did not change.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1}));
  EXPECT_TRUE(test::RectNear(fill->ScreenRect(), {540, 350, 200, 20}));
  // The 20 px handle is centred on the fill's end at x 740, so it reaches from 730 to 750.
  EXPECT_TRUE(test::RectNear(handle->ScreenRect(), {730, 350, 20, 20}));

  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  // A new range keeps the value itself, not its fraction: the full slider is now at 1 of 10.
  EXPECT_FLOAT_EQ(slider->value(), 1);
  Down({600, 360});  // 0.3 of the way: 3
  Up({600, 360});
  EXPECT_FLOAT_EQ(slider->value(), 3);
  // 11 is held to 10. The callback stays silent, so the last value seen is still 3, yet the fill
  // must widen from 60 px to the full 200.
  slider->SetValueWithoutNotify(11);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_EQ(seen.back(), 3);
  EXPECT_TRUE(test::RectNear(fill->ScreenRect(), {540, 350, 200, 20}));
}

TEST_F(UiInput, RichTextLinksOpenOnClickAndTintOnHover) {
  auto* rt = Element("Links", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}});
  auto* text = rt->gameObject()->AddComponent<engine::ui::RichText>();
  text->SetText("Visit <link=\"https://example.org\"><color=#00FF00>our site</color></link> now");
  const engine::Color hover{1, 0, 0, 1};
  text->SetLinkHoverColor(hover);
  std::vector<std::string> opened;
  // The opener is set through a static call and refers to the local list, so it must not be used
  // once this test has ended.
  engine::ui::RichText::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });

  const engine::ui::RichText::Piece* link = nullptr;
  const engine::ui::RichText::Piece* plain = nullptr;
  // Keeps the last piece of each kind; a negative link index marks text outside any link.
  for (const auto& p : text->pieces()) (p.link >= 0 ? link : plain) = &p;
  ASSERT_TRUE(link && plain);
  EXPECT_EQ(link->text, "our site");
  // Piece rectangles are relative to the element's centre, so the screen centre is added to get a
  // pointer position.
  const Vec2 onLink = engine::Vec2{640, 360} + link->rect.center();
  const Vec2 offLink = engine::Vec2{640, 360} + plain->rect.center();

  // Redraws into an emptied queue, so that an item from an earlier draw cannot be found first. A
  // piece that was not drawn gives Clear, which fails the comparison.
  auto drawnColour = [&](const std::string& piece) {
    engine::RenderQueue::Get().Clear();
    engine::ui::UiSystem::DrawAll();
    for (const auto& item : engine::RenderQueue::Get().screenItems())
      if (item.kind == engine::RenderQueue::ScreenItem::Kind::Text && item.text.text == piece) return item.text.color;
    return engine::Color::Clear();
  };
  EXPECT_EQ(drawnColour("our site"), (engine::Color{0, 1, 0, 1}));
  Move(onLink);
  EXPECT_EQ(text->hoveredLink(), 0);
  // The hover colour wins over the colour tag inside the link, and the tag's green returns on
  // leaving.
  EXPECT_EQ(drawnColour("our site"), hover);
  Move(offLink);
  EXPECT_EQ(text->hoveredLink(), -1);
  EXPECT_EQ(drawnColour("our site"), (engine::Color{0, 1, 0, 1}));

  Tap(offLink);
  EXPECT_TRUE(opened.empty());
  Tap(onLink);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org"}));

  engine::ui::RichText::SetUrlOpener(nullptr);
  // The capture must exist before the tap, or the message would be missed.
  engine::LogCapture log;
  Tap(onLink);
  EXPECT_TRUE(log.Contains("no URL opener"));
}
