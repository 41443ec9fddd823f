/*
 * Checks the sprite registry from manifest to pixels: loading sprites.json files, reading SVG
 * sizes without a parse, rasterising, and falling back to a placeholder when art is bad. Tests
 * write small files into the fixture's temporary folder, register them through LoadAll, AddSvg or
 * Add, and then look at sizes, pixels and log counts. Work is deferred, so some faults show only
 * at the first Rasterise, and the point at which a count is read matters. The registry and the
 * parse cache are shared by all tests; SetUp clears the former only.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <utility>
#include <string>

#include "engine/log/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/render/Svg.hpp"
#include "engine/render/SvgCache.hpp"
#include "engine/resources/AssetsDir.hpp"
#include "Fixture.hpp"

namespace {

using engine::Sprites;

class SpritesTest : public test::RenderTest {
 protected:
  void WriteArt() {
    // A 200x100 picture of two layers; the left half is "left", the right half "right".
    dir.Write("fruit/apple.svg", test::SvgRects(200, 100,
                                                "<rect id='left' x='0' y='0' width='100' height='100' fill='#ffffff'/>"
                                                "<rect id='right' x='100' y='0' width='100' height='100' fill='#ff0000' fill-opacity='0.5'/>"));
    dir.Write("fruit/logo.svg", test::SvgRects(64, 32, "<rect width='64' height='32' fill='#00ff00'/>"));
    // Only the first entry sets a pivot and a scale; the others show the defaults, a centred pivot
    // and 100 pixels per unit. Two entries share one file and differ by element.
    dir.Write("fruit/sprites.json", R"({"sprites": [
      {"name": "apple_body#E53935_7CB342", "file": "apple.svg", "element": "left", "pivot": [0.25, 0], "pixelsPerUnit": 50},
      {"name": "apple_top", "file": "apple.svg", "element": "right"},
      {"name": "logo", "file": "logo.svg"}
    ]})");
  }
};

TEST_F(SpritesTest, ManifestGivesSizesPivotsAndBoundsWithoutRasterising) {
  WriteArt();
  EXPECT_EQ(Sprites::LoadAll(dir.Path()), 3);

  const engine::Sprite* body = Sprites::TryFind("apple_body#E53935_7CB342");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->size(), (engine::Vec2{200, 100})) << "an element is drawn inside the document's whole frame";
  EXPECT_EQ(body->element(), "left");
  // 200x100 px at 50 px per unit is 4x2 units; the pivot sits a quarter in, at the bottom.
  EXPECT_EQ(body->bounds(), (engine::Rect{-1, 0, 4, 2}));

  const engine::Sprite* logo = Sprites::TryFind("logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->pivot(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(logo->pixelsPerUnit(), 100);
  // 64x32 pixels at 100 per unit are 0.64x0.32 units, and the centred pivot puts the lower left
  // corner at minus half of each.
  EXPECT_EQ(logo->bounds(), (engine::Rect{-0.32f, -0.16f, 0.64f, 0.32f}));
  EXPECT_FALSE(logo->isPlaceholder());
}

TEST_F(SpritesTest, RasterisesOneElementInItsFrameWithStraightAlpha) {
  WriteArt();
  Sprites::LoadAll(dir.Path());
  const engine::Image left = Sprites::Find("apple_body#E53935_7CB342")->Rasterise(1);
  ASSERT_EQ(left.width, 200);
  ASSERT_EQ(left.height, 100);
  // Pixels hold alpha in the top byte, then red, green and blue.
  EXPECT_EQ(left.at(10, 50), 0xFFFFFFFFu);
  EXPECT_EQ(left.at(150, 50) >> 24, 0u) << "the other element is not drawn";

  // Half-transparent red stays pure red with alpha 128, not a darkened 50% red.
  const engine::Image right = Sprites::Find("apple_top")->Rasterise(2);
  ASSERT_EQ(right.width, 400);
  // At scale 2 the right element starts at x 200, so (300,100) lies well inside it. An opacity of
  // 0.5 is 127.5 of 255, hence the tolerance of 1.
  const std::uint32_t p = right.at(300, 100);
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
  EXPECT_EQ((p >> 16) & 0xFF, 255u);
  EXPECT_EQ(p & 0xFFFF, 0u);
}

TEST_F(SpritesTest, BadArtGivesOneErrorAndAPlaceholder) {
  dir.Write("bad/broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect");
  dir.Write("bad/nosize.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='5' height='5'/></svg>");
  dir.Write("bad/good.svg", test::SvgRects(40, 20, "<rect id='a' width='40' height='20' fill='#fff'/>"));
  // Of these nine entries five become sprites: the four with bad art, as placeholders, and one
  // "good". The two paths leading out of the folder, the nameless entry and the duplicate are
  // refused.
  dir.Write("bad/sprites.json", R"({"sprites": [
    {"name": "broken", "file": "broken.svg"},
    {"name": "missing", "file": "nothere.svg"},
    {"name": "nosize", "file": "nosize.svg"},
    {"name": "noelement", "file": "good.svg", "element": "zzz"},
    {"name": "escape", "file": "../../etc/passwd"},
    {"name": "absolute", "file": "/etc/passwd"},
    {"file": "good.svg"},
    {"name": "good", "file": "good.svg", "pivot": "middle", "pixelsPerUnit": -3},
    {"name": "good", "file": "good.svg"}
  ]})");
  dir.Write("junk/sprites.json", "{ not json");
  // Valid JSON apart from its depth: 100000 nested arrays must be turned down by the depth limit
  // instead of exhausting the stack.
  dir.Write("deep/sprites.json", "{\"sprites\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  std::filesystem::create_directories(dir.Path() / "folder" / "sprites.json");
  std::filesystem::create_directories(dir.Path() / "fifo");
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo" / "sprites.json").c_str(), 0600), 0);  // opening it plainly would block
  engine::LogCapture log;
  // The 10 errors at this point are missing, nosize, the four refused entries and the four
  // unusable manifests. "broken" and "noelement" add theirs in the drawing loop below, which makes
  // 12.
  EXPECT_EQ(Sprites::LoadAll(dir.Path()), 5);
  // A document whose size reads plainly is parsed only when first drawn, so
  // a broken body or a missing element is reported then, not at start-up.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 10);

  // The size is what could be learnt without drawing: "broken" still states 10x10 in its opening
  // tag, while a file with no readable size gets 64x64.
  struct Case {
    const char* name;
    engine::Vec2 size;
  } placeholders[] = {{"broken", {10, 10}}, {"missing", {64, 64}}, {"nosize", {64, 64}}, {"noelement", {40, 20}}};
  for (const auto& c : placeholders) {
    const engine::Sprite* s = Sprites::TryFind(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->size(), c.size) << c.name;
    // Rasterising has to come before the isPlaceholder check, since "broken" and "noelement" are
    // found out only by being drawn.
    const engine::Image img = s->Rasterise(1);
    EXPECT_EQ(img.at(0, 0), 0xFFFF00FFu) << c.name << " shows the magenta checker";
    EXPECT_TRUE(s->isPlaceholder()) << c.name;
    EXPECT_EQ(s->Rasterise(1).at(0, 0), 0xFFFF00FFu) << c.name << " stays the checker";
  }
  for (const char* refused : {"escape", "absolute"}) EXPECT_EQ(Sprites::TryFind(refused), nullptr) << refused;

  const engine::Sprite* good = Sprites::TryFind("good");
  ASSERT_NE(good, nullptr);
  // The text pivot and the negative scale each give a warning and fall back to the default, so the
  // sprite itself stays usable.
  EXPECT_EQ(good->pivot(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(good->pixelsPerUnit(), 100);
  EXPECT_FALSE(good->isPlaceholder());

  // broken, missing, nosize, noelement, escape, absolute, nameless, duplicate; the junk, deep, folder and FIFO
  // manifests: one line each, however often the broken ones are drawn
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 12);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("junk"));
  EXPECT_TRUE(log.Contains("nested deeper than 256 levels"));
  EXPECT_TRUE(log.Contains("is a folder"));
  EXPECT_TRUE(log.Contains("is not a regular file"));
}

// The size read without a parse must be the size the parser gives, or the
// reader must step aside; either way a sprite's size never depends on which.
TEST_F(SpritesTest, SizeReadWithoutParsingMatchesTheParser) {
  const char* ns = "xmlns='http://www.w3.org/2000/svg'";
  // With readable false, ReadSize must return nothing rather than guess. In the entity case the
  // width is 10 once "&#49;" is decoded to "1", which a plain reading of the text would miss.
  struct Case {
    const char* name;
    std::string text;
    bool readable;
  } cases[] = {
      {"plain", test::SvgRects(40, 20, ""), true},
      {"px and a prolog", std::string("<?xml version='1.0'?>\n<!-- art -->\n<svg ") + ns + " width='12.5px' height=\"7px\"/>", true},
      {"viewBox only", std::string("<svg ") + ns + " viewBox='-5,-5 30 15'/>", true},
      {"size beats viewBox", std::string("<svg ") + ns + " width='30' height='10' viewBox='0 0 3 1'/>", true},
      {"other units", std::string("<svg ") + ns + " width='2in' height='1in'/>", false},
      {"percent", std::string("<svg ") + ns + " width='50%' height='20' viewBox='0 0 8 4'/>", false},
      {"only a width", std::string("<svg ") + ns + " width='8' viewBox='0 0 8 4'/>", false},
      {"entity", std::string("<svg ") + ns + " width='&#49;0' height='10'/>", false},
      {"doctype", std::string("<!DOCTYPE svg>\n<svg ") + ns + " width='10' height='10'/>", false},
      {"no size", std::string("<svg ") + ns + "/>", false},
  };
  for (const auto& c : cases) {
    const auto file = dir.Write("sizes/" + std::string(c.name) + ".svg", c.text);
    const auto read = engine::SvgDocument::ReadSize(file);
    EXPECT_EQ(read.has_value(), c.readable) << c.name;
    std::string error;
    const auto doc = engine::SvgDocument::Load(file, error);
    // Files the quick reader declines are not held to a parsed size, and some of them may not load
    // at all.
    if (read) {
      ASSERT_TRUE(doc) << c.name << ": " << error;
      EXPECT_EQ(*read, doc->size()) << c.name;
    }
  }
}

TEST_F(SpritesTest, EveryShippedPictureReadsToItsParsedSize) {
  int read = 0;
  for (const auto& it : std::filesystem::recursive_directory_iterator(engine::AssetsDir::Path())) {
    if (it.path().extension() != ".svg") continue;
    const auto size = engine::SvgDocument::ReadSize(it.path());
    // Pictures that need the full parser are passed over, which is why the count is checked at the
    // end: without it, a folder with nothing readable would pass.
    if (!size) continue;
    ++read;
    std::string error;
    const auto doc = engine::SvgDocument::Load(it.path(), error);
    ASSERT_TRUE(doc) << it.path() << ": " << error;
    EXPECT_EQ(*size, doc->size()) << it.path();
  }
  EXPECT_GT(read, 0) << "the shipped art should be plain enough to read without a parse";
}

TEST_F(SpritesTest, UnknownNameLogsOnceAndShowsThePlaceholder) {
  Sprites::LoadAll(dir.Path());
  // Capture starts after LoadAll, so only messages from the lookups are counted.
  engine::LogCapture log;
  EXPECT_EQ(Sprites::Find("ghost"), Sprites::Placeholder());
  EXPECT_EQ(Sprites::Find("ghost"), Sprites::Placeholder());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("ghost"));
}

TEST_F(SpritesTest, ArtThatBreaksAfterStartUpTurnsIntoThePlaceholder) {
  const auto file = dir.Write("late/pic.svg", test::SvgRects(30, 30, "<rect width='30' height='30' fill='#fff'/>"));
  // The file is still there when the sprite is registered, so the sprite starts out sound. The
  // first Rasterise after the removal fails and logs; the second must reuse the placeholder
  // silently.
  const engine::Sprite* s = Sprites::AddSvg("pic", file);
  ASSERT_FALSE(s->isPlaceholder());
  std::filesystem::remove(file);
  engine::LogCapture log;
  EXPECT_EQ(s->Rasterise(1).at(0, 0), 0xFFFF00FFu);
  EXPECT_EQ(s->Rasterise(1).at(0, 0), 0xFFFF00FFu);
  EXPECT_TRUE(s->isPlaceholder());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SpritesTest, PointersSurviveClearAndReplacement) {
  const engine::Sprite* first = Sprites::Add("dot", engine::Image::Filled(2, 2, 0xFF123456));
  const engine::Sprite* second = Sprites::Add("dot", engine::Image::Filled(4, 4, 0xFF654321));
  EXPECT_EQ(Sprites::TryFind("dot"), second);
  Sprites::Clear();
  EXPECT_EQ(Sprites::TryFind("dot"), nullptr);
  // The first sprite has been both replaced and cleared from the registry, yet its pointer must
  // still give its own size and pixels, because renderers may go on holding it.
  EXPECT_EQ(first->size(), (engine::Vec2{2, 2}));
  EXPECT_EQ(first->Rasterise(1).at(1, 1), 0xFF123456u);
}

// Rasters share one parse per file; a file written again (a later edit, a
// mended download) is parsed again rather than drawn from the old parse.
TEST_F(SpritesTest, ParsedDocumentsFollowTheirFile) {
  // The cache outlives single tests, so it is emptied here to make the final size depend on this
  // test alone.
  engine::SvgCache::Clear();
  auto write = [&](const char* colour, int step) {
    const auto file = dir.Write("edit/pic.svg", test::SvgRects(20, 10, std::string("<rect width='20' height='10' fill='") + colour + "'/>"));
    // A later write, however quick: the stamp moves on.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(step));
    return file;
  };
  const auto file = write("#ff0000", 0);
  const engine::Sprite* a = Sprites::AddSvg("a", file);
  const engine::Sprite* b = Sprites::AddSvg("b", file);
  struct Step {
    const char* colour;  // written before the step; null: unchanged
    std::uint32_t want;
  };
  // The first two steps draw the same red file twice. Steps 2 and 3 rewrite it in green and blue,
  // and both sprites must follow, at either scale.
  const Step steps[] = {{nullptr, 0xFFFF0000u}, {nullptr, 0xFFFF0000u}, {"#00ff00", 0xFF00FF00u}, {"#0000ff", 0xFF0000FFu}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    if (steps[i].colour) write(steps[i].colour, static_cast<int>(i));
    EXPECT_EQ(a->Rasterise(1).at(5, 5), steps[i].want) << "step " << i;
    EXPECT_EQ(b->Rasterise(2).at(5, 5), steps[i].want) << "step " << i;
  }
  // Three versions were parsed along the way, so a size of 1 also shows that a newer parse
  // replaces the older one.
  EXPECT_EQ(engine::SvgCache::size(), 1u) << "both sprites drew from one parse";
}

// A raster of another shape than the document is the document stretched,
// corner to corner: no empty rim where the aspect ratio differs.
TEST_F(SpritesTest, RastersOfAnySizeFillTheirWholeFrame) {
  const auto file = dir.Write("shape/box.svg", test::SvgRects(100, 50, "<rect id='all' width='100' height='50' fill='#ffffff'/>"));
  const engine::Sprite* box = Sprites::AddSvg("box", file);
  const engine::Sprite* part = Sprites::AddSvg("part", file, "all");
  // The whole document and a single element are both tried, in shapes taller, flatter, tiny and
  // equal to the 2:1 original. At 1x1 all four corners are the same pixel.
  for (const engine::Sprite* s : {box, part})
    for (auto [w, h] : {std::pair{37, 91}, std::pair{300, 20}, std::pair{1, 1}, std::pair{100, 50}}) {
      // Two arguments give the exact pixel size, unlike the single scale used elsewhere, so the
      // aspect ratio may change.
      const engine::Image img = s->Rasterise(w, h);
      ASSERT_EQ(img.width, w);
      ASSERT_EQ(img.height, h);
      for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
        EXPECT_EQ(img.at(x, y) >> 24, 0xFFu) << s->name() << " " << w << "x" << h << " at " << x << "," << y;
    }
}

}  // namespace
