#include "engine/render/TurnedPixels.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// The columns of a row where lo < start + col * step < hi, widened by one
// each side: the loops check every pixel, this only spares them the rest.
void Span(float start, float step, float lo, float hi, int count, int& first, int& last) {
  if (step == 0) {
    first = 0;
    last = start > lo && start < hi ? count : 0;
    return;
  }
  float a = (lo - start) / step, b = (hi - start) / step;
  if (a > b) std::swap(a, b);
  auto col = [count](float v) {
    if (!(v > -1.0f)) return -1.0f;  // NaN lands here too
    return std::min(v, static_cast<float>(count) + 1);
  };
  first = std::clamp(static_cast<int>(std::floor(col(a))) - 1, 0, count);
  last = std::clamp(static_cast<int>(std::ceil(col(b))) + 2, first, count);
}

// A pixel times the colour and alpha of the copy, as the renderer's own
// modulated copy takes them: each channel times its tint, over 255
// ((v + 1 + v / 256) / 256 is v / 255 for every product of two bytes).
#if defined(__SSE2__)
// Four channels as 16-bit lanes: no product or sum here overflows one.
struct Lanes {
  __m128i v;
};
inline Lanes Wide(std::uint32_t p) { return {_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128())}; }
inline std::uint32_t Narrow(Lanes l) { return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(l.v, _mm_setzero_si128()))); }
inline Lanes Tinted(Lanes l, Lanes tint) {
  const __m128i v = _mm_mullo_epi16(l.v, tint.v);
  return {_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8)};
}

// The four texels at (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1), mixed by
// 256ths `wx` across and `wy` down.
inline Lanes Bilinear(const std::uint32_t* t, std::size_t pitch, std::uint32_t wx, std::uint32_t wy) {
  // Two texels a row, four channels each.
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + pitch)), zero);
  const __m128i down = _mm_set1_epi16(static_cast<short>(wy)), up = _mm_set1_epi16(static_cast<short>(256 - wy));
  const __m128i rows = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down)), 8);
  const __m128i right = _mm_set1_epi16(static_cast<short>(wx)), left = _mm_set1_epi16(static_cast<short>(256 - wx));
  return {_mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(rows, left), _mm_mullo_epi16(_mm_srli_si128(rows, 8), right)), 8)};
}
#else
struct Lanes {
  std::uint32_t v;
};
inline Lanes Wide(std::uint32_t p) { return {p}; }
inline std::uint32_t Narrow(Lanes l) { return l.v; }
inline Lanes Tinted(Lanes l, Lanes tint) {
  auto part = [&](int shift) {
    const std::uint32_t v = ((l.v >> shift) & 0xFF) * ((tint.v >> shift) & 0xFF);
    return ((v + 1 + (v >> 8)) >> 8) << shift;
  };
  return {part(24) | part(16) | part(8) | part(0)};
}
inline Lanes Bilinear(const std::uint32_t* t, std::size_t pitch, std::uint32_t wx, std::uint32_t wy) {
  return {Mix(Mix(t[0], t[1], wx), Mix(t[pitch], t[pitch + 1], wx), wy)};
}
#endif

constexpr float kFixed = 65536.0f;  // texel positions in 16.16

// One row of the turned picture between `first` and `last`, the columns that
// may show it; positions are 16.16 texels, one texel up so they stay
// positive for the shifts.
template <bool kSmooth, bool kTinted>
void TurnRow(const PixelsView& picture, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv, int first, int last,
             std::uint32_t* line, std::uint32_t tint) {
  const std::int64_t tw = picture.w, th = picture.h;
  const std::size_t pitch = static_cast<std::size_t>(picture.pitch);
  const std::uint32_t* texels = picture.pixels;
  auto at = [&](int col, std::int64_t start, std::int64_t step) { return start + static_cast<std::int64_t>(col - first) * step; };
  const Lanes tintLanes = Wide(tint);
  auto put = [&](int col, Lanes p) { line[col] = Narrow(kTinted ? Tinted(p, tintLanes) : p); };
  // Nearest: texel (u >> 16) - 1 shows from u = 1 to tw + 1. Filtered: any
  // of the four taps from above 0 to below tw + 1, all four from 1 to tw.
  const std::int64_t one = 1 << 16;
  auto shows = [&](int col) {
    const std::int64_t cu = at(col, u, du), cv = at(col, v, dv);
    if (kSmooth) return cu > 0 && cv > 0 && cu < (tw + 1) * one && cv < (th + 1) * one;
    return cu >= one && cv >= one && cu < (tw + 1) * one && cv < (th + 1) * one;
  };
  auto whole = [&](int col) {
    const std::int64_t cu = at(col, u, du), cv = at(col, v, dv);
    return cu >= one && cv >= one && cu < tw * one && cv < th * one;
  };
  int from = first, to = last;
  while (from < to && !shows(from)) line[from++] = 0;
  while (to > from && !shows(to - 1)) line[--to] = 0;
  if (!kSmooth) {
    std::int64_t cu = at(from, u, du), cv = at(from, v, dv);
    for (int col = from; col < to; ++col, cu += du, cv += dv)
      line[col] = kTinted ? Narrow(Tinted(Wide(texels[static_cast<std::size_t>((cv >> 16) - 1) * pitch + static_cast<std::size_t>((cu >> 16) - 1)]), tintLanes))
                          : texels[static_cast<std::size_t>((cv >> 16) - 1) * pitch + static_cast<std::size_t>((cu >> 16) - 1)];
    return;
  }
  auto edge = [&](int col) {
    const std::int64_t cu = at(col, u, du), cv = at(col, v, dv);
    const int x = static_cast<int>(cu >> 16) - 1, y = static_cast<int>(cv >> 16) - 1;
    auto texel = [&](int tx, int ty) -> std::uint32_t {
      if (tx < 0 || ty < 0 || tx >= tw || ty >= th) return 0;
      return texels[static_cast<std::size_t>(ty) * pitch + static_cast<std::size_t>(tx)];
    };
    const auto wx = static_cast<std::uint32_t>((cu >> 8) & 0xFF), wy = static_cast<std::uint32_t>((cv >> 8) & 0xFF);
    put(col, Wide(Mix(Mix(texel(x, y), texel(x + 1, y), wx), Mix(texel(x, y + 1), texel(x + 1, y + 1), wx), wy)));
  };
  int inner = from, innerEnd = to;
  while (inner < innerEnd && !whole(inner)) edge(inner++);
  while (innerEnd > inner && !whole(innerEnd - 1)) edge(--innerEnd);
  std::int64_t cu = at(inner, u, du), cv = at(inner, v, dv);
  for (int col = inner; col < innerEnd; ++col, cu += du, cv += dv) {
    const std::uint32_t* t = texels + static_cast<std::size_t>((cv >> 16) - 1) * pitch + static_cast<std::size_t>((cu >> 16) - 1);
    put(col, Bilinear(t, pitch, static_cast<std::uint32_t>((cu >> 8) & 0xFF), static_cast<std::uint32_t>((cv >> 8) & 0xFF)));
  }
}

}  // namespace

void TurnPixels(const PixelsView& picture, const TurnPlacement& p, PixelBox box, std::uint32_t* out, int outPitch, std::uint32_t tint) {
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
  const bool tinted = tint != 0xFFFFFFFFu;
  // Steps of more than a few thousand texels a pixel (a picture squeezed to
  // nothing) would overflow the fixed-point positions; nothing shows anyway.
  const bool drawn = std::abs(duX) < 4096 && std::abs(dvX) < 4096 && tw > 0 && th > 0 && tw < 16384 && th < 16384;
  const auto du = static_cast<std::int64_t>(std::llround(static_cast<double>(duX) * kFixed));
  const auto dv = static_cast<std::int64_t>(std::llround(static_cast<double>(dvX) * kFixed));
  // Filtered, a texel reaches half a texel out.
  const float lead = p.smooth ? 0.5f : 0.0f;
  for (int row = 0; row < box.h; ++row) {
    const float dy = static_cast<float>(box.y + row) + 0.5f - p.cy;
    const float uRow = fw * 0.5f + dx0 * duX + dy * duY, vRow = fh * 0.5f + dx0 * dvX + dy * dvY;
    std::uint32_t* line = out + static_cast<std::size_t>(row) * static_cast<std::size_t>(outPitch);
    int first = 0, last = 0, vFirst = 0, vLast = 0;
    if (drawn) {
      Span(uRow - lead, duX, -lead * 2, fw, box.w, first, last);
      Span(vRow - lead, dvX, -lead * 2, fh, box.w, vFirst, vLast);
      first = std::max(first, vFirst);
      last = std::max(first, std::min(last, vLast));
    }
    std::fill(line, line + first, 0u);
    std::fill(line + last, line + box.w, 0u);
    if (first == last) continue;
    const double u0 = static_cast<double>(uRow) + static_cast<double>(first) * duX - lead + 1;
    const double v0 = static_cast<double>(vRow) + static_cast<double>(first) * dvX - lead + 1;
    const auto u = static_cast<std::int64_t>(std::llround(u0 * kFixed)), v = static_cast<std::int64_t>(std::llround(v0 * kFixed));
    if (p.smooth) {
      if (tinted) TurnRow<true, true>(picture, u, v, du, dv, first, last, line, tint);
      else TurnRow<true, false>(picture, u, v, du, dv, first, last, line, tint);
    } else {
      if (tinted) TurnRow<false, true>(picture, u, v, du, dv, first, last, line, tint);
      else TurnRow<false, false>(picture, u, v, du, dv, first, last, line, tint);
    }
  }
}

}  // namespace engine
