#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/OffscreenCapture.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/SpriteMask.hpp"
#include "Fixture.hpp"

namespace {

using engine::Image;

// Channels of a pixel, for readable failures.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb At(const Image& img, int x, int yUp) {
  const std::uint32_t p = img.at(x, img.height - 1 - yUp);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}
bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

class CaptureTest : public test::RenderTest {
 protected:
  void SetUp() override {
    test::RenderTest::SetUp();
    std::string error;
    capture = engine::OffscreenCapture::Open(error);
    if (!capture) GTEST_SKIP() << "no offscreen video: " << error;
    camera->SetBackgroundColor(engine::Color::FromBytes(0, 0, 255));
  }
  void TearDown() override {
    if (capture && std::getenv("RENDER_TEST_PNG")) capture->WritePng(std::string(std::getenv("RENDER_TEST_PNG")) + "/" +
                                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    capture.reset();
    test::RenderTest::TearDown();
  }
  Image Shot() {
    Frame();
    return capture->Capture();
  }
  const engine::Sprite* Svg(const char* name, const std::string& svg, const std::string& element = {}) {
    return engine::Sprites::AddSvg(name, dir.Write(std::string(name) + ".svg", svg), element);
  }
  engine::SpriteRenderer* Renderer(engine::GameObject* go) { return go->GetComponent<engine::SpriteRenderer>(); }

  std::unique_ptr<engine::OffscreenCapture> capture;
};

// 72 screen pixels per world unit: a 100 px sprite at 100 px per unit is 72 px wide.
TEST_F(CaptureTest, TintedLayerCarriesItsPaletteColourAndTheTopLayerKeepsItsOwn) {
  const std::string apple = test::SvgRects(100, 100,
                                           "<g id='body'><circle cx='50' cy='50' r='45' fill='#ffffff'/></g>"
                                           "<g id='top'><circle cx='50' cy='50' r='45' fill='none' stroke='#3b2a4a' stroke-width='8'/>"
                                           "<rect x='45' y='45' width='10' height='10' fill='#3b2a4a'/></g>");
  engine::SortingLayers::Set({"Default", "Gameplay"});
  auto* body = Renderer(Sprite("body", Svg("apple_body#E53935_7CB342", apple, "body"), {0, 0, 0}));
  auto* top = Renderer(Sprite("top", Svg("apple_top", apple, "top"), {0, 0, 0}));
  for (auto* r : {body, top}) r->SetSortingLayerName("Gameplay");
  body->SetSortingOrder(-1);
  body->SetColor(engine::Color::FromBytes(0xE5, 0x39, 0x35));

  const Image img = Shot();
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  EXPECT_TRUE(Near(At(img, 640 - 20, 360), {0xE5, 0x39, 0x35})) << At(img, 620, 360);
  EXPECT_TRUE(Near(At(img, 640, 360), {0x3b, 0x2a, 0x4a})) << "the untinted top layer: " << At(img, 640, 360);
  // The outline ring sits 45 px of 100 out: about 32 screen pixels from the centre.
  EXPECT_TRUE(Near(At(img, 640 + 32, 360), {0x3b, 0x2a, 0x4a}, 12)) << At(img, 672, 360);
  EXPECT_EQ(At(img, 640 + 60, 360), (Rgb{0, 0, 255})) << "background outside the picture";

  // A second colour variant is only a different tint.
  body->SetColor(engine::Color::FromBytes(0x7C, 0xB3, 0x42));
  EXPECT_TRUE(Near(At(Shot(), 620, 360), {0x7C, 0xB3, 0x42}));
}

TEST_F(CaptureTest, DrawOrderShowsInPixels) {
  const engine::Sprite* red = engine::Sprites::Add("red", Image::Filled(100, 100, 0xFFFF0000));
  const engine::Sprite* green = engine::Sprites::Add("green", Image::Filled(100, 100, 0xFF00FF00));
  auto* a = Renderer(Sprite("a", red, {0, 0, 1}));
  auto* b = Renderer(Sprite("b", green, {0.5f, 0, 2}));
  EXPECT_EQ(At(Shot(), 660, 360), (Rgb{255, 0, 0})) << "smaller z in front";
  b->SetSortingOrder(1);
  EXPECT_EQ(At(Shot(), 660, 360), (Rgb{0, 255, 0})) << "higher order in front whatever the depth";
  a->SetColor({1, 1, 1, 0.5f});
  b->SetSortingOrder(-1);
  const Rgb mixed = At(Shot(), 660, 360);
  EXPECT_TRUE(Near(mixed, {128, 127, 0}, 3)) << "half-transparent red over green: " << mixed;
}

TEST_F(CaptureTest, IrisMaskShowsTheSceneOnlyInsideIt) {
  // The transition overlay: a black cover visible outside a circle mask.
  const engine::Sprite* scene = engine::Sprites::Add("scene", Image::Filled(2000, 1000, 0xFF00FF00));
  const engine::Sprite* cover = engine::Sprites::Add("cover", Image::Filled(2000, 1000, 0xFF000000));
  const engine::Sprite* circle = Svg("iris", test::SvgRects(100, 100, "<circle cx='50' cy='50' r='50' fill='#fff'/>"));
  engine::SortingLayers::Set({"Default", "Overlay"});
  Sprite("scene", scene, {});
  auto* c = Renderer(Sprite("cover", cover, {}));
  c->SetSortingLayerName("Overlay");
  c->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
  auto* maskObject = engine::GameObject::Create("mask");
  maskObject->transform()->SetLocalScale({3, 3, 1});  // 3 units across: 216 px
  maskObject->AddComponent<engine::SpriteMask>()->SetSprite(circle);

  Image img = Shot();
  EXPECT_EQ(At(img, 640, 360), (Rgb{0, 255, 0})) << "inside the iris the scene shows";
  EXPECT_EQ(At(img, 640 + 95, 360), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(img, 640 + 115, 360), (Rgb{0, 0, 0})) << "outside it the cover hides the scene";
  EXPECT_EQ(At(img, 100, 100), (Rgb{0, 0, 0}));

  // Closing: the iris shrinks to nothing and the cover hides everything.
  maskObject->transform()->SetLocalScale({0, 0, 1});
  img = Shot();
  EXPECT_EQ(At(img, 640, 360), (Rgb{0, 0, 0}));

  // A cover scaled far past the screen, turned or not, still covers it.
  maskObject->transform()->SetLocalScale({3, 3, 1});
  for (float turn : {0.0f, 30.0f}) {
    c->transform()->SetLocalScale({1e7f, 1e7f, 1});
    c->transform()->SetRotation(turn);
    img = Shot();
    EXPECT_EQ(At(img, 640, 360), (Rgb{0, 255, 0})) << turn;
    EXPECT_EQ(At(img, 5, 5), (Rgb{0, 0, 0})) << turn;
  }
}

// Masks that do not move keep what they covered from the frame before; what
// they cut must still follow the picture, and a moved mask cuts anew.
TEST_F(CaptureTest, AStillMaskKeepsCuttingAndAMovedOneCutsAtItsNewPlace) {
  const engine::Sprite* scene = engine::Sprites::Add("scene", Image::Filled(2000, 1000, 0xFF00FF00));
  const engine::Sprite* circle = Svg("iris", test::SvgRects(100, 100, "<circle cx='50' cy='50' r='50' fill='#fff'/>"));
  auto* shown = Renderer(Sprite("scene", scene, {}));
  shown->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  auto* maskObject = engine::GameObject::Create("mask");
  maskObject->transform()->SetLocalScale({3, 3, 1});  // 216 px across
  maskObject->AddComponent<engine::SpriteMask>()->SetSprite(circle);

  struct Step {
    float maskX;          // world units; 72 px each
    engine::Color color;  // of the masked picture
    int insideX, outsideX;
    Rgb inside;
  };
  const Step steps[] = {
      {0, engine::Color::White(), 640, 640 + 115, {0, 255, 0}},
      {0, engine::Color::White(), 640, 640 + 115, {0, 255, 0}},                // unchanged frame
      {0, engine::Color::FromBytes(255, 0, 0), 640, 640 + 115, {0, 0, 0}},     // green tinted red: black
      {4, engine::Color::White(), 640 + 288, 640, {0, 255, 0}},                // moved right by 288 px
      {4, engine::Color::White(), 640 + 288, 640, {0, 255, 0}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    maskObject->transform()->SetPosition({s.maskX, 0, 0});
    shown->SetColor(s.color);
    const Image img = Shot();
    EXPECT_EQ(At(img, s.insideX, 360), s.inside) << "step " << i << ": inside the mask";
    EXPECT_EQ(At(img, s.outsideX, 360), (Rgb{0, 0, 255})) << "step " << i << ": outside it the background";
  }
}

// A masked group keeps the pixels of its pictures while they stand still, a
// still mask keeps its coverage, and a group where nothing moved is copied as
// it was: after any one change the next frame must equal a fresh draw of the
// same scene by a renderer that kept nothing.
TEST_F(CaptureTest, KeptMaskedPixelsFollowEveryChange) {
  // Patterned pictures, so a move, a flip or a turn shows; in-memory ones
  // are drawn at their own size by any renderer, warm or fresh.
  auto pattern = [](int w, int h, std::uint32_t a, std::uint32_t b) {
    Image img = Image::Filled(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        img.pixels[static_cast<std::size_t>(y * w + x)] = (x * 3 < w) != (y * 2 < h) ? a : b;
    return img;
  };
  // A lopsided blob with a soft rim: a flipped or turned mask cuts elsewhere.
  Image blob = Image::Filled(120, 80, 0);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      const float dx = (static_cast<float>(x) - 45) / 45, dy = (static_cast<float>(y) - 40) / 36;
      const float d = std::sqrt(dx * dx + dy * dy);
      const int a = std::clamp(static_cast<int>((1.2f - d) * 5 * 255), 0, 255);
      blob.pixels[static_cast<std::size_t>(y * 120 + x)] = static_cast<std::uint32_t>(a) << 24 | 0xFFFFFFu;
    }
  engine::SortingLayers::Set({"Default", "Overlay"});
  Sprite("scene", engine::Sprites::Add("scene", pattern(1400, 800, 0xFF00FF00, 0xFF008000), {0.5f, 0.5f}, 72), {});
  const engine::Sprite* coverArt = engine::Sprites::Add("cover", pattern(300, 200, 0xFFFF0000, 0xFFFFFF00), {0.5f, 0.5f}, 36);
  const engine::Sprite* otherArt = engine::Sprites::Add("other", pattern(300, 200, 0xFF00FFFF, 0xFFFF00FF), {0.5f, 0.5f}, 36);
  auto* cover = Renderer(Sprite("cover", coverArt, {}));  // 600 x 400 px
  cover->SetSortingLayerName("Overlay");
  cover->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
  auto* second = Renderer(Sprite("second", otherArt, {3, 2, 0}));
  second->SetSortingLayerName("Overlay");
  second->SetSortingOrder(1);
  second->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
  second->gameObject()->SetActive(false);
  auto* maskObject = engine::GameObject::Create("mask");
  maskObject->transform()->SetLocalScale({2, 2, 1});
  auto* mask = maskObject->AddComponent<engine::SpriteMask>();
  mask->SetSprite(engine::Sprites::Add("blob", blob, {0.5f, 0.5f}, 36));

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"nothing again", [] {}},
      {"the cover moves", [&] { cover->transform()->SetPosition({0.5f, 0.25f, 0}); }},
      {"the cover is tinted", [&] { cover->SetColor({1, 0.5f, 1, 1}); }},
      {"the cover fades", [&] { cover->SetColor({1, 0.5f, 1, 0.5f}); }},
      {"the cover shows other art", [&] { cover->SetSprite(otherArt); }},
      {"the cover flips", [&] { cover->SetFlipX(true); }},
      {"the cover turns", [&] { cover->transform()->SetRotation(20); }},
      {"a second picture joins the group", [&] { second->gameObject()->SetActive(true); }},
      {"the second picture moves", [&] { second->transform()->SetPosition({2.5f, 2, 0}); }},
      {"the mask moves", [&] { maskObject->transform()->SetPosition({-1, 0.5f, 0}); }},
      {"the mask grows", [&] { maskObject->transform()->SetLocalScale({2.6f, 2.6f, 1}); }},
      {"the mask flips", [&] { maskObject->transform()->SetLocalScale({-2.6f, 2.6f, 1}); }},
      {"the mask turns", [&] { maskObject->transform()->SetRotation(35); }},
      {"the mask turns back", [&] { maskObject->transform()->SetRotation(0); }},
      {"the pictures show inside the mask",
       [&] {
         cover->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
         second->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
       }},
      {"the mask turns off", [&] { maskObject->SetActive(false); }},
      {"the mask comes back", [&] { maskObject->SetActive(true); }},
      {"nothing at the end", [] {}},
  };
  Shot();
  Image before = Shot();
  auto differing = [](const Image& a, const Image& b) {
    return std::inner_product(a.pixels.begin(), a.pixels.end(), b.pixels.begin(), std::size_t{0}, std::plus<>(),
                              [](std::uint32_t p, std::uint32_t q) { return std::size_t{p != q}; });
  };
  for (const Change& c : changes) {
    c.apply();
    const Image warm = Shot();
    // A change must show, or its case proves nothing.
    if (std::string_view(c.what).starts_with("nothing")) EXPECT_EQ(differing(before, warm), 0u) << c.what;
    else EXPECT_GT(differing(before, warm), 0u) << c.what << ": the change does not show";
    before = warm;
    std::string error;
    capture.reset();
    capture = engine::OffscreenCapture::Open(error);
    ASSERT_TRUE(capture) << error;
    const Image fresh = Shot();
    ASSERT_EQ(warm.pixels.size(), fresh.pixels.size());
    EXPECT_EQ(differing(warm, fresh), 0u) << c.what << ": pixels unlike a fresh draw";
    Shot();  // so the next change meets a renderer that has reused what it kept
  }
}

// A picture blown up far past the screen, unturned, is copied from just the
// texels that reach the screen, filtered as at any other size: here four
// texels 2000 px wide, the first two on screen (the last two mirrored),
// blend between their centres.
TEST_F(CaptureTest, HugeUnturnedSpritesShowTheirOwnTexelsInPlace) {
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  Image strip = Image::Filled(4, 1, 0);
  std::copy(std::begin(colours), std::end(colours), strip.pixels.begin());
  const engine::Sprite* wide = engine::Sprites::Add("strip", strip, {0.5f, 0.5f}, 72);  // 1 px per texel
  auto* r = Renderer(Sprite("strip", wide, {28.05f, 0, 0}));  // from x = -1340 to 6660
  r->transform()->SetLocalScale({2000, 2000, 1});
  auto channel = [](std::uint32_t c, int shift) { return static_cast<float>((c >> shift) & 0xFF); };
  for (bool flip : {false, true}) {
    r->SetFlipX(flip);
    const Image img = Shot();
    for (int x : {1, 330, 660, 990, 1279}) {
      const float u = (static_cast<float>(x) + 1340.0f) / 2000.0f - 0.5f;  // between texel centres 0 and 1
      const std::uint32_t a = colours[flip ? 3 : 0], b = colours[flip ? 2 : 1];
      auto mix = [&](int shift) { return static_cast<int>(std::lround(channel(a, shift) * (1 - u) + channel(b, shift) * u)); };
      EXPECT_TRUE(Near(At(img, x, 360), {mix(16), mix(8), mix(0)}, 10))
          << "flip " << flip << " x " << x << ": " << At(img, x, 360) << " wanted " << Rgb{mix(16), mix(8), mix(0)};
    }
  }
}

TEST_F(CaptureTest, HugeTurnedSpritesKeepTheirTint) {
  auto* r = Renderer(Sprite("big", engine::Sprites::Add("white", Image::Filled(64, 64, 0xFFFFFFFF)), {}));
  r->SetColor({0.5f, 0.5f, 0.5f, 1});
  r->transform()->SetLocalScale({5000, 5000, 1});
  for (float turn : {0.0f, 10.0f}) {
    r->transform()->SetRotation(turn);
    const Image img = Shot();
    EXPECT_TRUE(Near(At(img, 640, 360), {128, 128, 128}, 2)) << turn << ": " << At(img, 640, 360);
    EXPECT_TRUE(Near(At(img, 1, 718), {128, 128, 128}, 2)) << turn << ": " << At(img, 1, 718);
  }
}

TEST_F(CaptureTest, BasketMaskShowsItemsOnlyInsideIt) {
  engine::SortingLayers::Set({"BackBasket", "BasketContent", "FrontBasket"});
  const engine::Sprite* item = engine::Sprites::Add("item", Image::Filled(100, 100, 0xFFFF0000));
  const engine::Sprite* inside = engine::Sprites::Add("inside", Image::Filled(100, 100, 0xFFFFFFFF), {0.5f, 1});
  auto* basket = engine::GameObject::Create("basket");
  auto* mask = basket->AddComponent<engine::SpriteMask>();
  mask->SetSprite(inside);  // the basket's opening: everything below y = 0
  mask->SetCustomRange(true);
  mask->SetBackSortingLayerName("BackBasket");
  mask->SetFrontSortingLayerName("FrontBasket");
  auto* r = Renderer(Sprite("item", item, {0, 0, 0}));
  r->SetSortingLayerName("BasketContent");
  r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  // Out of the mask's range it meets no mask, so an inside-only renderer vanishes.
  auto* outside = Renderer(Sprite("outside", item, {3, 0, 0}));
  outside->SetSortingLayerName("BackBasket");
  outside->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);

  const Image img = Shot();
  EXPECT_EQ(At(img, 640, 360 - 20), (Rgb{255, 0, 0})) << "the half inside the basket shows";
  EXPECT_EQ(At(img, 640, 360 + 20), (Rgb{0, 0, 255})) << "the half above the rim is hidden";
  EXPECT_EQ(At(img, 640 + 216, 360 - 20), (Rgb{0, 0, 0xFF})) << "the range starts after BackBasket";
  r->SetSortingLayerName("FrontBasket");
  EXPECT_EQ(At(Shot(), 640, 360 - 20), (Rgb{255, 0, 0})) << "and takes in FrontBasket";

  // Masked pixels blend like any other: half-transparent red over blue, not darker.
  r->SetColor({1, 1, 1, 0.5f});
  const Rgb blend = At(Shot(), 640, 360 - 20);
  EXPECT_TRUE(Near(blend, {128, 0, 127}, 3)) << blend;
}

TEST_F(CaptureTest, ScreenItemsDrawOverTheWorldAndRespectClips) {
  Sprite("world", engine::Sprites::Add("white", Image::Filled(100, 100, 0xFFFFFFFF)), {});
  runtime.AddHook(engine::FramePhase::Render, [] {
    auto& q = engine::RenderQueue::Get();
    q.Quad({.rect = {600, 320, 80, 80}, .color = engine::Color::FromBytes(255, 128, 0)});
    q.PushClip({0, 0, 100, 100});
    q.Quad({.rect = {50, 50, 200, 200}, .color = engine::Color::FromBytes(255, 0, 255)});
    q.PopClip();
    q.Text({.text = "Supermarket", .position = {640, 600}, .size = 64, .color = engine::Color::White()});
  });
  const Image img = Shot();
  EXPECT_EQ(At(img, 640, 360), (Rgb{255, 128, 0})) << "UI quad over the world sprite";
  EXPECT_EQ(At(img, 75, 75), (Rgb{255, 0, 255}));
  EXPECT_EQ(At(img, 150, 150), (Rgb{0, 0, 255})) << "clipped away";
  int lit = 0;
  for (int x = 400; x < 880; ++x)
    for (int y = 570; y < 630; ++y) lit += At(img, x, y).r > 200 ? 1 : 0;
  EXPECT_GT(lit, 500) << "the text is drawn around its position";
  EXPECT_EQ(At(img, 640, 680), (Rgb{0, 0, 255}));
}

// A 50 px picture is 36 screen px at scale 1 (72 px per unit, 100 px per unit).
TEST_F(CaptureTest, SpritesRasteriseAtTheSizeTheyCoverOnScreen) {
  const engine::Sprite* dot = Svg("dot", test::SvgRects(50, 50, "<circle cx='25' cy='25' r='25' fill='#fff'/>"));
  auto* go = Sprite("dot", dot, {});
  using Sizes = std::vector<std::pair<int, int>>;
  struct Step {
    const char* what;
    float scale;
    int frames;
    Sizes kept;
  };
  const Step steps[] = {
      {"first drawn: at the size it covers", 4, 1, {{144, 144}}},
      {"smaller for a frame: from the sharper raster", 0.5f, 1, {{144, 144}}},
      {"settled at the smaller size: a raster of it", 0.5f, 2, {{18, 18}, {144, 144}}},
      {"growing past every raster: room to grow into", 5, 1, {{18, 18}, {144, 144}, {225, 225}}},
      {"settled again: its own size, the longest unused going", 5, 2, {{18, 18}, {180, 180}, {225, 225}}},
  };
  for (const Step& step : steps) {
    go->transform()->SetLocalScale({step.scale, step.scale, 1});
    Image img;
    for (int i = 0; i < step.frames; ++i) img = Shot();
    EXPECT_EQ(capture->renderer().RasterSizes(dot), step.kept) << step.what;
    // Drawn at its raster's size or scaled, the dot stays where it was.
    const int radius = static_cast<int>(18 * step.scale);
    EXPECT_EQ(At(img, 640, 360), (Rgb{255, 255, 255})) << step.what;
    EXPECT_EQ(At(img, 640 + radius - 3, 360), (Rgb{255, 255, 255})) << step.what;
    EXPECT_EQ(At(img, 640 + radius + 2, 360), (Rgb{0, 0, 255})) << step.what;
    EXPECT_EQ(At(img, 640, 360 - radius - 2), (Rgb{0, 0, 255})) << step.what;
  }
}

// A window grown past the logical screen shows each picture on more pixels:
// its raster follows, and the picture stays where it was.
TEST_F(CaptureTest, AGrownWindowGetsRastersOfItsOwnPixels) {
  const engine::Sprite* dot = Svg("dot", test::SvgRects(50, 50, "<circle cx='25' cy='25' r='25' fill='#fff'/>"));
  Sprite("dot", dot, {})->transform()->SetLocalScale({4, 4, 1});  // 144 screen px
  Shot();
  ASSERT_EQ(capture->renderer().RasterSizes(dot), (std::vector<std::pair<int, int>>{{144, 144}}));
  SDL_SetWindowSize(SDL_RenderGetWindow(capture->sdl()), 2560, 1440);
  SDL_PumpEvents();
  Image img;
  for (int i = 0; i < 3; ++i) img = Shot();
  ASSERT_EQ(img.width, 2560);
  const auto sizes = capture->renderer().RasterSizes(dot);
  EXPECT_NE(std::find(sizes.begin(), sizes.end(), std::pair{288, 288}), sizes.end()) << "a raster of the pixels it now covers";
  EXPECT_EQ(img.at(1280, 720), 0xFFFFFFFFu);
  EXPECT_EQ(img.at(1280 + 140, 720), 0xFFFFFFFFu);
  EXPECT_EQ(img.at(1280 + 148, 720), 0xFF0000FFu);
}

// A picture past the largest raster (a cover several screens large) is
// stretched from a smaller one over all of its size, up to the screen's edges.
TEST_F(CaptureTest, PicturesPastTheirLargestRasterStillCoverTheirWholeSize) {
  const engine::Sprite* square = Svg("square", test::SvgRects(64, 64, "<rect width='64' height='64' fill='#ff0000'/>"));
  auto* go = Sprite("square", square, {});
  for (float scale : {20.0f, 40.0f, 80.0f}) {  // 922, 1843 and 3686 px across
    go->transform()->SetLocalScale({scale, scale, 1});
    const Image img = Shot();
    const int half = static_cast<int>(0.32f * 72 * scale);
    for (int x : {1, 640, 1278})
      if (std::abs(x - 640) < half - 2) {
        EXPECT_EQ(At(img, x, 360), (Rgb{255, 0, 0})) << scale << " at " << x;
      }
    if (half + 3 < 640) {
      EXPECT_EQ(At(img, 640 + half + 3, 360), (Rgb{0, 0, 255})) << scale;
    }
    EXPECT_EQ(At(img, 640, std::min(719, 360 + half - 3)), (Rgb{255, 0, 0})) << scale;
  }
}

// Turned pictures keep their corners where the turn takes them (a quarter
// turn counter-clockwise, flipped or not), whatever path draws the turn.
TEST_F(CaptureTest, TurnedPicturesLandWhereTheTurnTakesThem) {
  Image quads = Image::Filled(100, 100, 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      quads.pixels[static_cast<std::size_t>(y * 100 + x)] = y < 50 ? (x < 50 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 50 ? 0xFF0000FFu : 0xFFFFFFFFu);
  auto* r = Renderer(Sprite("quads", engine::Sprites::Add("quads", quads), {}));  // 72 px across
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  struct Case {
    float turn;
    bool flipX;
    Rgb upLeft, upRight, downLeft, downRight;
  };
  const Case cases[] = {
      {0, false, red, green, blue, white},    {90, false, green, white, red, blue},  {180, false, white, blue, green, red},
      {-90, false, blue, red, white, green},  {90, true, red, blue, green, white},   {0, true, green, red, white, blue},
  };
  for (const Case& c : cases) {
    r->transform()->SetRotation(c.turn);
    r->SetFlipX(c.flipX);
    const Image img = Shot();
    const std::string what = std::to_string(c.turn) + (c.flipX ? " flipped" : "");
    EXPECT_EQ(At(img, 640 - 18, 360 + 18), c.upLeft) << what;
    EXPECT_EQ(At(img, 640 + 18, 360 + 18), c.upRight) << what;
    EXPECT_EQ(At(img, 640 - 18, 360 - 18), c.downLeft) << what;
    EXPECT_EQ(At(img, 640 + 18, 360 - 18), c.downRight) << what;
    EXPECT_EQ(At(img, 640 + 40, 360), (Rgb{0, 0, 255})) << what << ": the background beside it";
  }
}

// Opaque pictures at full alpha are copied without blending, and unturned
// solid rectangles are fills: what shows through must not change.
TEST_F(CaptureTest, OpaquePicturesAndFillsBlendWhereTheyDoNotCover) {
  const engine::Sprite* red = engine::Sprites::Add("red", Image::Filled(100, 100, 0xFFFF0000));  // 72 px across
  auto* r = Renderer(Sprite("red", red, {}));
  struct Case {
    const char* what;
    float alpha, turn;
    bool fill;  // a half-transparent green screen quad over the middle
    int x, y;
    Rgb want;
  };
  const Case cases[] = {
      {"opaque at full alpha covers", 1, 0, false, 640, 360, {255, 0, 0}},
      {"opaque at half alpha blends", 0.5f, 0, false, 640, 360, {128, 0, 127}},
      {"turned, its corners show the background", 1, 45, false, 640 + 33, 360 + 33, {0, 0, 255}},
      {"turned, its middle covers", 1, 45, false, 640, 360, {255, 0, 0}},
      {"a half-transparent fill blends", 1, 0, true, 640, 360, {128, 128, 0}},
      {"a fill covers only its rectangle", 1, 0, true, 640 + 30, 360, {255, 0, 0}},
  };
  bool fill = false;
  runtime.AddHook(engine::FramePhase::Render, [&] {
    if (fill) engine::RenderQueue::Get().Quad({.rect = {620, 340, 40, 40}, .color = {0, 1, 0, 0.5f}});
  });
  for (const Case& c : cases) {
    r->SetColor({1, 1, 1, c.alpha});
    r->transform()->SetRotation(c.turn);
    fill = c.fill;
    const Rgb got = At(Shot(), c.x, c.y);
    EXPECT_TRUE(Near(got, c.want)) << c.what << ": " << got;
  }
}

// What an opaque picture over the whole screen hides is not drawn, and on
// the first frame not even rasterised; anything that lets a pixel of it
// through must draw it. From the next frame on its rasters are made ahead,
// so uncovering it costs nothing.
TEST_F(CaptureTest, OnlyAWholeOpaqueCoverHidesWhatIsUnderIt) {
  Image holed = Image::Filled(100, 100, 0xFF00FF00);
  holed.pixels[0] = 0;
  const engine::Sprite* green = engine::Sprites::Add("green", Image::Filled(100, 100, 0xFF00FF00));
  const engine::Sprite* leaky = engine::Sprites::Add("leaky", holed);
  const engine::Sprite* red = engine::Sprites::Add("red", Image::Filled(100, 100, 0xFFFF0000));
  const engine::Sprite* dot = engine::Sprites::Add("dot", Image::Filled(10, 10, 0xFFFFFF00));
  struct Case {
    const char* what;
    const engine::Sprite* cover;  // null: a solid screen fill
    float alpha, turn;
    float coverX;  // world units; 0 is centred, 20x scale covers 1440 x 1440 px
    bool hidden;
  };
  const Case cases[] = {
      {"an opaque picture over the whole screen hides it", green, 1, 0, 0, true},
      {"a solid fill over the whole screen hides it", nullptr, 1, 0, 0, true},
      {"a cover at 99% alpha lets it through", green, 0.99f, 0, 0, false},
      {"a solid fill at 99% alpha lets it through", nullptr, 0.99f, 0, 0, false},
      {"a turned cover leaves corners", green, 1, 1, 0, false},
      {"a cover short of the screen's left edge", green, 1, 0, 1.2f, false},
      {"a cover with one clear pixel", leaky, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    std::string error;
    capture.reset();
    capture = engine::OffscreenCapture::Open(error);  // a renderer yet to draw its first frame
    ASSERT_TRUE(capture) << error;
    auto* under = Sprite("under", red, {});
    auto* top = Sprite("top", dot, {0, 2, 0});  // over a world cover
    Renderer(top)->SetSortingOrder(2);
    engine::GameObject* cover = nullptr;
    if (c.cover) {
      cover = Sprite("cover", c.cover, {c.coverX, 0, 0});
      cover->transform()->SetLocalScale({20, 20, 1});
      cover->transform()->SetRotation(c.turn);
      Renderer(cover)->SetColor({1, 1, 1, c.alpha});
      Renderer(cover)->SetSortingOrder(1);
    }
    const bool filling = !c.cover;
    const auto hook = runtime.AddHook(engine::FramePhase::Render, [filling, alpha = c.alpha] {
      if (filling) engine::RenderQueue::Get().Quad({.rect = {0, 0, 1280, 720}, .color = {0, 1, 0, alpha}});
    });
    for (int frame = 1; frame <= 2; ++frame) {
      const Image img = Shot();
      const bool skipped = c.hidden && frame == 1;
      EXPECT_EQ(capture->renderer().RasterSizes(red).empty(), skipped) << c.what << ", frame " << frame;
      // Screen items draw over the world: a screen fill hides the dot too.
      EXPECT_EQ(capture->renderer().RasterSizes(dot).empty(), skipped && filling) << c.what << ", frame " << frame;
      if (c.hidden) {
        EXPECT_TRUE(Near(At(img, 640, 360), {0, 255, 0})) << c.what << ": " << At(img, 640, 360);
      }
    }
    runtime.RemoveHook(hook);
    for (engine::GameObject* go : {under, top, cover})
      if (go) engine::Object::Destroy(go);
    Frame();
  }
}

TEST_F(CaptureTest, MissingArtShowsTheCheckerNotACrash) {
  engine::LogCapture log;
  Sprite("ghost", engine::Sprites::Find("no_such_sprite"), {});
  const Image img = Shot();
  EXPECT_EQ(At(img, 640 - 10, 360 + 10), (Rgb{255, 0, 255}));
  EXPECT_TRUE(log.Contains("no_such_sprite"));
}

TEST_F(CaptureTest, WritesThePngOfTheFrame) {
  Sprite("s", engine::Sprites::Add("s", Image::Filled(100, 100, 0xFFFFFF00)), {});
  Frame();
  const auto file = dir.Path() / "frame.png";
  ASSERT_TRUE(capture->WritePng(file));
  const Image back = engine::LoadPng(file);
  ASSERT_EQ(back.width, 1280);
  EXPECT_EQ(At(back, 640, 360), (Rgb{255, 255, 0}));
  EXPECT_EQ(At(back, 10, 10), (Rgb{0, 0, 255}));

  engine::LogCapture log;
  EXPECT_FALSE(capture->WritePng(dir.Path() / "no_folder" / "frame.png"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
