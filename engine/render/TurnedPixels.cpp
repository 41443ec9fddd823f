#include "engine/render/TurnedPixels.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/Vector.hpp"

namespace engine {
namespace {

// Two pixels mixed channel by channel, `w` of 256 parts the second: two
// channels a multiply, none overflowing its 16 bits.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

// Clamped so a picture scaled without bound cannot overflow an int.
int Edge(float v) {
  if (!(v > -1.0e6f)) return -1000000;  // NaN lands here too
  if (!(v < 1.0e6f)) return 1000000;
  return static_cast<int>(v);
}

}  // namespace

PixelBox TurnedBox(const TurnPlacement& p, PixelBox within) {
  const float rad = p.angle * kDegToRad;
  const float c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
  const float w = std::abs(p.w), h = std::abs(p.h);
  // A filtered edge reaches half a texel past the picture.
  const float margin = p.smooth ? 1.0f : 0.0f;
  const float ex = (w * c + h * s) * 0.5f + margin, ey = (w * s + h * c) * 0.5f + margin;
  const int x0 = std::max(within.x, Edge(std::floor(p.cx - ex))), x1 = std::min(within.x + within.w, Edge(std::ceil(p.cx + ex)));
  const int y0 = std::max(within.y, Edge(std::floor(p.cy - ey))), y1 = std::min(within.y + within.h, Edge(std::ceil(p.cy + ey)));
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void TurnPixels(const PixelsView& picture, const TurnPlacement& p, PixelBox box, std::uint32_t* out, int outPitch) {
  const float rad = p.angle * kDegToRad;
  const float c = std::cos(rad), s = std::sin(rad);
  const int tw = picture.w, th = picture.h;
  const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
  // Texels per output pixel along the picture's own axes; a flip runs them backwards.
  const float sx = (p.flipX ? -fw : fw) / std::abs(p.w), sy = (p.flipY ? -fh : fh) / std::abs(p.h);
  // An output pixel's centre turned back into the picture: u along its
  // width, v down its height, in texels from its top-left corner.
  const float duX = c * sx, dvX = -s * sy;
  const float duY = s * sx, dvY = c * sy;
  const float dx0 = static_cast<float>(box.x) + 0.5f - p.cx;
  const std::uint32_t* texels = picture.pixels;
  const std::size_t pitch = static_cast<std::size_t>(picture.pitch);
  auto texel = [&](int x, int y) -> std::uint32_t {
    if (x < 0 || y < 0 || x >= tw || y >= th) return 0;
    return texels[static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x)];
  };
  for (int row = 0; row < box.h; ++row) {
    const float dy = static_cast<float>(box.y + row) + 0.5f - p.cy;
    const float uRow = fw * 0.5f + dx0 * duX + dy * duY, vRow = fh * 0.5f + dx0 * dvX + dy * dvY;
    std::uint32_t* line = out + static_cast<std::size_t>(row) * static_cast<std::size_t>(outPitch);
    if (!p.smooth) {
      for (int col = 0; col < box.w; ++col) {
        const float u = uRow + static_cast<float>(col) * duX, v = vRow + static_cast<float>(col) * dvX;
        line[col] = u >= 0 && u < fw && v >= 0 && v < fh
                        ? texels[static_cast<std::size_t>(v) * pitch + static_cast<std::size_t>(u)]
                        : 0;
      }
      continue;
    }
    for (int col = 0; col < box.w; ++col) {
      // Between the four nearest texel centres.
      const float u = uRow + static_cast<float>(col) * duX - 0.5f, v = vRow + static_cast<float>(col) * dvX - 0.5f;
      if (!(u > -1 && u < fw && v > -1 && v < fh)) {
        line[col] = 0;
        continue;
      }
      const float fu = std::floor(u), fv = std::floor(v);
      const int x = static_cast<int>(fu), y = static_cast<int>(fv);
      const auto wx = static_cast<std::uint32_t>((u - fu) * 256.0f), wy = static_cast<std::uint32_t>((v - fv) * 256.0f);
      std::uint32_t a, b, cc, d;
      if (x >= 0 && y >= 0 && x + 1 < tw && y + 1 < th) {
        const std::uint32_t* t = texels + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x);
        a = t[0], b = t[1], cc = t[pitch], d = t[pitch + 1];
      } else {
        a = texel(x, y), b = texel(x + 1, y), cc = texel(x, y + 1), d = texel(x + 1, y + 1);
      }
      line[col] = Mix(Mix(a, b, wx), Mix(cc, d, wx), wy);
    }
  }
}

}  // namespace engine
