/*
 * Checks that a picture is split into a white top layer and tinted layers whose colours come from
 * the hex list in each sprite name. The fixture holds a three-sprite picture and builds an object
 * in one of two flavours, sprite renderers or UI images, because the two order their layers and
 * treat a random index differently. A test builds the object, calls Inicialization with the
 * picture and a colour index, then reads the children back by position or by name. Palette parsing
 * and the background tint need no picture and are tested on their own.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/Placement.hpp"
#include "game/framework/SceneController.hpp"

using namespace Supermarket_Game;
using engine::Color;

namespace {

// Looks the sprite up before adding it, so building the fixture again for the next test reuses a
// name that is already registered. The image is plain white because the tests look at tints and
// order, not at pixels.
const engine::Sprite* Layer(const std::string& name) {
  if (auto* s = engine::Sprites::TryFind(name)) return s;
  return engine::Sprites::Add(name, engine::Image::Filled(4, 4, 0xFFFFFFFF));
}

constexpr float kFF = 255 * 0.00390625f;  // 0.99609375: the 1/256 factor

class ColorObjectTest : public ::testing::Test {
 protected:
  // Order matters: sprite 0 becomes the uncoloured top and sprite q becomes Layer_q. The two
  // palettes differ in each entry, so a colour taken from the wrong layer shows up. Mixed upper
  // and lower case digits are deliberate, as both must parse.
  ColorObjectTest() {
    picture.sprites = {Layer("pic_top"), Layer("pic_a#FF0000_00FF00_0000ff"), Layer("pic_b#ff8000_80ff00_0080FF")};
  }
  // A picture object whose LayerNoColor carries a renderer or a UI image.
  ColorObject* Make(bool ui) {
    engine::GameObject* root;
    if (ui) {
      // A UI element is created under a canvas, so this flavour needs one first; the renderer
      // flavour stands at the scene root.
      engine::GameObject* canvas = engine::GameObject::Create("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      root = engine::ui::CreateElement("Picture", canvas->transform());
    } else {
      root = engine::GameObject::Create("Picture");
    }
    engine::GameObject* base = ui ? engine::ui::CreateElement("LayerNoColor", root->transform())
                                  : engine::GameObject::Create("LayerNoColor", root->transform());
    if (ui) {
      base->AddComponent<engine::ui::Image>();
    } else {
      // The starting order 10 is the base from which the sorting test works out its expected
      // values.
      base->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(10);
    }
    auto* co = root->AddComponent<ColorObject>();
    // Has to be set before Inicialization, which the tests call after this returns, since the
    // layers are placed relative to this child.
    co->LayerNoColor = base;
    return co;
  }
  // Names come in sibling order, so comparing the whole vector checks both which layers exist and
  // where they stand.
  std::vector<std::string> ChildNames(ColorObject* co) {
    std::vector<std::string> names;
    for (int i = 0; i < co->transform()->childCount(); ++i) names.push_back(co->transform()->GetChild(i)->gameObject()->name());
    return names;
  }
  engine::Runtime runtime;
  SO_ColorableSprites picture;
};

}  // namespace

// Each pair of hex digits is scaled by 1/256, not 1/255: ff gives 255/256 = 0.99609375 and 80
// gives 128/256 = 0.5. Characters after the sixth digit of an entry are ignored, as in
// FFFFFFextra. A name without # and a name with two of them both yield no palette at all.
TEST(Palette, ParsingFromSpriteNames) {
  struct Case {
    const char* name;
    int entries;  // -1: no palette
    Color first;
  } cases[] = {
      {"apple#FF0000_00FF00_FFFF00", 3, {kFF, 0, 0, 1}},
      {"apple#ff8000", 1, {kFF, 128 * 0.00390625f, 0, 1}},
      {"apple#FFFFFFextra_000000", 2, {kFF, kFF, kFF, 1}},
      {"apple", -1, {}},
      {"a#b#FF0000", -1, {}},
  };
  for (const auto& c : cases) {
    auto palette = PaletteOf(c.name);
    if (c.entries < 0) {
      EXPECT_FALSE(palette.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(palette.has_value()) << c.name;
    EXPECT_EQ(static_cast<int>(palette->size()), c.entries) << c.name;
    EXPECT_EQ(palette->front(), c.first) << c.name;
  }
  EXPECT_EQ(ColorObject::HexLetterToInt('f'), 15);
  EXPECT_EQ(ColorObject::HexStringToInt("ff"), 255);
}

// Layers are inserted ahead of the top child, so children 0, 1 and 2 are Layer_1, Layer_2 and
// LayerNoColor. Depth comes from the sorting order here, not from the child order.
TEST_F(ColorObjectTest, SpriteRendererLayersSortBelowTheTopLayer) {
  ColorObject* co = Make(false);
  // Added before Inicialization, so the sorting orders read below already include the lowering by
  // height.
  co->gameObject()->AddComponent<ZPosByYPos>();
  co->transform()->SetPosition({0, 1.257f, 0});
  co->Inicialization(&picture, 2);
  EXPECT_EQ(ChildNames(co), (std::vector<std::string>{"Layer_1", "Layer_2", "LayerNoColor"}));
  auto order = [&](int child) {
    return co->transform()->GetChild(child)->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder();
  };
  // The top layer is lowered by trunc(y * 100) = 125; layer q sits q below it.
  EXPECT_EQ(order(2), 10 - 125);
  // Worked out, the top sits at 10 - 125 = -115, Layer_1 at -116 and Layer_2 at -117, so a higher
  // layer number lies further back.
  EXPECT_EQ(order(1), 10 - 125 - 2);
  EXPECT_EQ(order(0), 10 - 125 - 1);
  // Index 2 tints each layer with its own third entry; the top stays white.
  auto color = [&](int child) {
    return co->transform()->GetChild(child)->gameObject()->GetComponent<engine::SpriteRenderer>()->color();
  };
  // Entry 2 of pic_a is 0000ff and entry 2 of pic_b is 0080FF, whose green 0x80 becomes 128/256.
  EXPECT_EQ(color(0), (Color{0, 0, kFF, 1}));
  EXPECT_EQ(color(1), (Color{0, 128 * 0.00390625f, kFF, 1}));
  EXPECT_EQ(color(2), Color::White());
  EXPECT_EQ(co->colorSize, 3);
}

// The child order is the reverse of the renderer case: Layer_2, Layer_1, top. That is the same
// back-to-front order which the renderer flavour expresses through -117, -116 and -115.
TEST_F(ColorObjectTest, UiLayersGoBeforeTheTopLayer) {
  ColorObject* co = Make(true);
  co->Inicialization(&picture, 0);
  EXPECT_EQ(ChildNames(co), (std::vector<std::string>{"Layer_2", "Layer_1", "LayerNoColor"}));
  EXPECT_EQ(co->transform()->GetChild(1)->gameObject()->GetComponent<engine::ui::Image>()->color(), (Color{kFF, 0, 0, 1}));
}

// For renderers -1 is replaced by a drawn index that is kept, so repainting with it gives the same
// colour. For images -1 stays in place, so each repaint with -1 draws afresh.
TEST_F(ColorObjectTest, RandomIndexIsStoredForRenderersButDrawnPerCallForImages) {
  // A fixed seed keeps the draws repeatable from run to run.
  engine::Random::InitState(7);
  ColorObject* renderers = Make(false);
  renderers->Inicialization(&picture, -1);
  const int stored = renderers->_colorIndex;
  ASSERT_GE(stored, 0);
  const Color before = renderers->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->color();
  for (int i = 0; i < 10; ++i) renderers->SetColorElements(renderers->_colorIndex);
  EXPECT_EQ(renderers->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->color(), before);

  ColorObject* images = Make(true);
  images->Inicialization(&picture, -1);
  EXPECT_EQ(images->_colorIndex, -1);
  std::set<float> reds;
  for (int i = 0; i < 30; ++i) {
    images->SetColorElements(-1);
    // Child 1 is Layer_1, whose red is 0.99609375 for entry 0 and 0 for the other two. More than
    // one value in the set therefore means that the draws hit entry 0 and also another entry.
    reds.insert(images->transform()->GetChild(1)->gameObject()->GetComponent<engine::ui::Image>()->color().r);
  }
  EXPECT_GT(reds.size(), 1u);
}

// With one sprite there is nothing to tint: no layer is added, LayerNoColor stays the sole child
// and colorSize stays 0.
TEST_F(ColorObjectTest, OneSpritePicturesAndNestedPicturesAreLeftAlone) {
  SO_ColorableSprites single;
  single.sprites = {Layer("pic_top")};
  ColorObject* co = Make(false);
  co->Inicialization(&single, -1);
  EXPECT_EQ(co->transform()->childCount(), 1);
  EXPECT_EQ(co->colorSize, 0);

  ColorObject* outer = Make(false);
  engine::GameObject* inner = engine::GameObject::Create("Inner", outer->transform());
  auto* innerRenderer = inner->AddComponent<engine::SpriteRenderer>();
  // This sprite carries a palette on purpose. Index 1 would turn it green if the outer picture
  // painted it, so the grey surviving shows that a child with its own ColorObject is passed over.
  innerRenderer->SetSprite(Layer("pic_a#FF0000_00FF00_0000ff"));
  innerRenderer->SetColor({0.5f, 0.5f, 0.5f, 1});
  inner->AddComponent<ColorObject>();
  outer->Inicialization(&picture, 1);
  EXPECT_EQ(innerRenderer->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

// Two colours suffice for a three-sprite picture, since the top takes none. With n = 3, colour 0
// goes to Layer_2 and colour 1 to Layer_1.
TEST_F(ColorObjectTest, PaintLayersSkipsTheTopLayer) {
  ColorObject* co = Make(false);
  co->Inicialization(&picture, 0);
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  co->PaintLayers({red, blue});
  // Colour k lands on Layer_(n-1-k): red on Layer_2, blue on Layer_1.
  auto colorOf = [&](const char* name) {
    return co->transform()->Find(name)->gameObject()->GetComponent<engine::SpriteRenderer>()->color();
  };
  EXPECT_EQ(colorOf("Layer_2"), red);
  EXPECT_EQ(colorOf("Layer_1"), blue);
  EXPECT_EQ(colorOf("LayerNoColor"), Color::White());
}

// The background takes its colour from the controller during the first step, so the controller and
// its colorLista must be in place before runtime.Step runs.
TEST_F(ColorObjectTest, BackgroundsTakeTheSceneControllersListColour) {
  class AnyController : public SceneController {};
  auto* controller = engine::GameObject::Create("Controller")->AddComponent<AnyController>();
  controller->colorLista = {0.2f, 0.4f, 0.6f, 1};
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* panel = engine::ui::CreateElement("Panel", canvas->transform());
  auto* image = panel->AddComponent<engine::ui::Image>();
  panel->AddComponent<ColorableBackground>();
  runtime.Step(1 / 60.0f);
  EXPECT_EQ(image->color(), controller->colorLista);
}
