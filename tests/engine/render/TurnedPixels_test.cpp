#include "engine/render/TurnedPixels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/math/Vector.hpp"

namespace {

using engine::PixelBox;
using engine::PixelsView;
using engine::TurnPlacement;

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// The turn worked out pixel by pixel in plain floating point: the output
// pixel's centre turned back into the picture, then its texel (or the four
// around it, transparent past the edge), then the tint.
std::uint32_t Reference(const PixelsView& pic, const TurnPlacement& p, int x, int y, std::uint32_t tint) {
  const double rad = static_cast<double>(p.angle) * static_cast<double>(engine::kDegToRad);
  const double dx = x + 0.5 - p.cx, dy = y + 0.5 - p.cy;
  double lx = dx * std::cos(rad) + dy * std::sin(rad), ly = -dx * std::sin(rad) + dy * std::cos(rad);
  if (p.flipX) lx = -lx;
  if (p.flipY) ly = -ly;
  const double u = (lx / p.w + 0.5) * pic.w, v = (ly / p.h + 0.5) * pic.h;
  auto texel = [&](int tx, int ty) -> std::uint32_t {
    if (tx < 0 || ty < 0 || tx >= pic.w || ty >= pic.h) return 0;
    return pic.pixels[ty * pic.pitch + tx];
  };
  double mixed[4] = {};
  if (!p.smooth) {
    if (u < 0 || v < 0 || u >= pic.w || v >= pic.h) return 0;
    const std::uint32_t t = texel(static_cast<int>(u), static_cast<int>(v));
    for (int c = 0; c < 4; ++c) mixed[c] = Channel(t, c * 8);
  } else {
    const double su = u - 0.5, sv = v - 0.5;
    const int x0 = static_cast<int>(std::floor(su)), y0 = static_cast<int>(std::floor(sv));
    const double fx = su - x0, fy = sv - y0;
    for (int c = 0; c < 4; ++c)
      mixed[c] = (Channel(texel(x0, y0), c * 8) * (1 - fx) + Channel(texel(x0 + 1, y0), c * 8) * fx) * (1 - fy) +
                 (Channel(texel(x0, y0 + 1), c * 8) * (1 - fx) + Channel(texel(x0 + 1, y0 + 1), c * 8) * fx) * fy;
  }
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= static_cast<std::uint32_t>(std::lround(mixed[c] * Channel(tint, c * 8) / 255)) << (c * 8);
  return out;
}

// Every pixel of the box against the reference. Nearest texels may differ
// where a pixel centre falls within a hair of a texel edge, filtered ones by
// rounding; anything systematic (a shift, a flip the wrong way, an edge
// column or row lost) shows in far more pixels than those.
TEST(TurnedPixels, MatchTheTurnWorkedOutPixelByPixel) {
  const int tw = 37, th = 23;
  std::vector<std::uint32_t> texels(tw * th);
  for (int i = 0; i < tw * th; ++i) {
    const std::uint32_t alpha = i % 5 == 0 ? 0 : (i % 7 == 0 ? 0x80 : 0xFF);
    texels[i] = alpha << 24 | ((static_cast<std::uint32_t>(i) * 2654435761u) >> 8 & 0xFFFFFF);
  }
  const PixelsView picture{texels.data(), tw, tw, th};
  struct Case {
    const char* what;
    TurnPlacement p;
    std::uint32_t tint;
  };
  const Case cases[] = {
      {"unturned, own size", {100.3f, 80.2f, 37, 23, 0, false, false, false}, 0xFFFFFFFF},
      {"a small turn, own size", {100.3f, 80.2f, 37, 23, 12, false, false, false}, 0xFFFFFFFF},
      {"a quarter turn, flipped across", {100.3f, 80.2f, 37, 23, 90, true, false, false}, 0xFFFFFFFF},
      {"a half turn back, flipped down", {100.3f, 80.2f, 37, 23, -180, false, true, false}, 0xFFFFFFFF},
      {"turned, tinted and faded", {100.3f, 80.2f, 37, 23, 200, false, false, false}, 0x80FF8040},
      {"grown, filtered", {100.3f, 80.2f, 111, 69, 30, false, false, true}, 0xFFFFFFFF},
      {"shrunk, filtered, both flips", {100.3f, 80.2f, 26, 16, -45, true, true, true}, 0xFFFFFFFF},
      {"filtered and tinted", {100.3f, 80.2f, 74, 46, 75, false, false, true}, 0xC0FFFFFF},
      {"half off the left and top", {8.3f, 6.2f, 74, 46, 30, false, false, true}, 0xFFFFFFFF},
  };
  // Centres off the pixel grid: an odd size centred on a whole pixel puts
  // every pixel centre on a texel edge, where either texel is as right.
  const PixelBox screen{0, 0, 200, 160};
  for (const Case& c : cases) {
    const PixelBox box = engine::TurnedBox(c.p, screen);
    ASSERT_FALSE(box.empty()) << c.what;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(box.w * box.h), 0xDEADBEEF);
    engine::TurnPixels(picture, c.p, box, out.data(), box.w, c.tint);
    int wrong = 0, shown = 0;
    for (int y = 0; y < box.h; ++y)
      for (int x = 0; x < box.w; ++x) {
        const std::uint32_t got = out[static_cast<std::size_t>(y * box.w + x)];
        const std::uint32_t want = Reference(picture, c.p, box.x + x, box.y + y, c.tint);
        shown += want != 0;
        bool near = true;
        for (int ch = 0; ch < 32; ch += 8) near = near && std::abs(Channel(got, ch) - Channel(want, ch)) <= 3;
        wrong += !near;
      }
    EXPECT_GT(shown, 100) << c.what;
    EXPECT_LE(wrong, shown / 100) << c.what << ": " << wrong << " of " << shown << " pixels unlike the reference";
    // Nothing the turned picture reaches lies outside its box.
    for (int y = screen.y; y < screen.h; ++y) {
      for (int x = screen.x; x < screen.w; ++x) {
        if (x >= box.x && y >= box.y && x < box.x + box.w && y < box.y + box.h) continue;
        ASSERT_EQ(Reference(picture, c.p, x, y, c.tint) >> 24, 0u) << c.what << " reaches " << x << "," << y << " past its box";
      }
    }
  }
}

}  // namespace
