#include "engine/render/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TurnedPixels.hpp"

namespace engine {
namespace {

// 2048 px keeps a full-screen picture sharp on a large window, at 16 MB.
constexpr int kMaxTextureSide = 2048;
// Masks are cut hard at their threshold and only their rim shows: a quarter
// of the pixels does, even for an iris far larger than the screen.
constexpr int kMaxMaskSide = 1024;
constexpr std::uint64_t kTextKeepFrames = 120;
// Sprite and mask pixels kept beyond what the current frames draw; past it
// the longest unused go first, and come back when drawn again.
constexpr std::size_t kSpriteCacheBytes = 12u << 20;
// A picture drawn up to this much larger than its raster still looks sharp,
// which spares a background in a gently moving camera a raster 1.5x larger.
constexpr float kUpscaleTolerance = 1.04f;
// A sprite drawn at one new size for this many frames more is rasterised at
// it; a size that changes every frame (a pulse, a zoom) is drawn scaled.
constexpr std::uint64_t kSettleFrames = 2;
// Rasters of a settled new size wait for a later frame past this much work,
// so one frame does not pay for a whole scene's worth of them.
constexpr double kRefineBudgetMs = 4;
// A sprite growing from frame to frame is rasterised with this much room,
// so it is not rasterised again every frame.
constexpr float kGrowthRoom = 1.25f;
// Outside a scene switch, rasters of what a cover hides start only while a
// frame has spent less than this on them: about one full-screen picture.
constexpr double kHiddenBudgetMs = 8;
// Sizes one sprite is kept at: a picture drawn at two sizes at once (a
// shelf's item and the same on the list) keeps both.
constexpr std::size_t kRastersPerSprite = 3;
constexpr std::size_t kAskedPerSprite = 4;
// A raster holds at most this many screens' worth of pixels.
constexpr float kMaxScreensPerRaster = 1.5f;
// A turned picture drawn this much smaller than its raster is shrunk to its
// drawn size before it is turned.
constexpr float kShrinkTolerance = 1.25f;
// Masked groups come in bursts (a transition, a basket on screen): their
// screen-sized targets and buffers go after this many frames without one.
constexpr std::uint64_t kMaskIdleFrames = 300;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Raster sizes come in steps so a sprite growing on screen is rasterised a
// few times, not every frame.
float RasterLevel(const Sprite* s, float onScreen, int maxSide) {
  static constexpr std::array kLevels{1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f};
  float level = kLevels.back();
  for (float l : kLevels)
    if (l * kUpscaleTolerance >= onScreen) {
      level = l;
      break;
    }
  const float side = std::max(s->size().x, s->size().y);
  if (side * level > static_cast<float>(maxSide)) level = std::max(static_cast<float>(maxSide) / side, 1.0f / 64);
  return level;
}

// Rows of a strip of 256 KB: the buffers that pass through whole pixels stay
// that small, not the size of the screen.
int StripRows(int w, int h) { return std::clamp(static_cast<int>((256u << 10) / (4u * static_cast<unsigned>(std::max(w, 1)))), 1, std::max(h, 1)); }

std::size_t Bytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

SDL_Rect ToRect(const Rect& r) {
  // Clamped first: a sprite scaled without bound must not overflow an int.
  auto edge = [](float v) {
    if (!(v > -1.0e6f)) v = -1.0e6f;  // NaN lands here too
    if (!(v < 1.0e6f)) v = 1.0e6f;
    return static_cast<int>(v);
  };
  const int x0 = edge(std::floor(r.x)), y0 = edge(std::floor(r.y));
  const int x1 = edge(std::ceil(r.xMax())), y1 = edge(std::ceil(r.yMax()));
  return {x0, y0, x1 - x0, y1 - y0};
}

// The software renderer mishandles quads far larger than the screen (ints
// overflow, rotations allocate a surface of the quad's size, huge triangles
// vanish or crash). Such a quad is cut to the screen first: a polygon clipped
// with its texture coordinates, drawn as triangles.
constexpr float kFar = 2048;

struct Corner {
  float x, y, u, v;
};

std::vector<Corner> ClipToBox(std::vector<Corner> poly, float x0, float y0, float x1, float y1) {
  auto clipEdge = [&](auto inside, auto cross) {
    std::vector<Corner> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Corner& a = poly[i];
      const Corner& b = poly[(i + 1) % poly.size()];
      const bool ina = inside(a), inb = inside(b);
      if (ina) out.push_back(a);
      if (ina != inb) {
        const float t = cross(a, b);
        out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t});
      }
    }
    poly = std::move(out);
  };
  clipEdge([&](const Corner& c) { return c.x >= x0; }, [&](const Corner& a, const Corner& b) { return (x0 - a.x) / (b.x - a.x); });
  clipEdge([&](const Corner& c) { return c.x <= x1; }, [&](const Corner& a, const Corner& b) { return (x1 - a.x) / (b.x - a.x); });
  clipEdge([&](const Corner& c) { return c.y >= y0; }, [&](const Corner& a, const Corner& b) { return (y0 - a.y) / (b.y - a.y); });
  clipEdge([&](const Corner& c) { return c.y <= y1; }, [&](const Corner& a, const Corner& b) { return (y1 - a.y) / (b.y - a.y); });
  return poly;
}

// The software renderer turns a picture through a surface of the whole
// quad's size, made and freed per copy: a turned quad larger than the screen
// (a spinning iris mask) takes the cut triangles instead.
bool Huge(const SDL_FRect& dst, double angle, int screenW, int screenH) {
  const float rad = static_cast<float>(angle) * kDegToRad;
  const float c = angle == 0 ? 1.0f : std::cos(rad), s = angle == 0 ? 0.0f : std::sin(rad);
  const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
  const float ex = (std::abs(dst.w * c) + std::abs(dst.h * s)) * 0.5f, ey = (std::abs(dst.w * s) + std::abs(dst.h * c)) * 0.5f;
  return cx - ex < -kFar || cy - ey < -kFar || cx + ex > static_cast<float>(screenW) + kFar ||
         cy + ey > static_cast<float>(screenH) + kFar ||
         (angle != 0 && dst.w * dst.h > static_cast<float>(screenW) * static_cast<float>(screenH));
}

void Copy(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* srcp, SDL_FRect dst, double angle, int flip, int screenW, int screenH) {
  const float rad = static_cast<float>(angle) * kDegToRad;
  const float c = angle == 0 ? 1.0f : std::cos(rad), s = angle == 0 ? 0.0f : std::sin(rad);
  const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
  const bool huge = Huge(dst, angle, screenW, screenH);
  int tw = 1, th = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  // A scaled copy that reaches past the screen is scaled through a surface
  // of the whole copy's size, made and freed per copy (a cover many screens
  // large): it takes the cut below, which scales only what shows.
  const SDL_Rect whole = srcp ? *srcp : SDL_Rect{0, 0, tw, th};
  const bool beyond = dst.x < 0 || dst.y < 0 || dst.x + dst.w > static_cast<float>(screenW) || dst.y + dst.h > static_cast<float>(screenH);
  const bool scaled = std::abs(dst.w - static_cast<float>(whole.w)) > 0.5f || std::abs(dst.h - static_cast<float>(whole.h)) > 0.5f;
  if (!huge && !(angle == 0 && beyond && scaled)) {
    if (flip == 0 && angle == 0) SDL_RenderCopyF(r, tex, srcp, &dst);
    else SDL_RenderCopyExF(r, tex, srcp, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if (angle == 0) {
    if (!(dst.w > 0 && dst.h > 0)) return;
    // Unturned: copy only the texels that reach the screen, to a rectangle
    // that ends on their edges (at most one texel past the screen), so the
    // picture lands exactly where the whole quad would put it and no
    // triangles are filled.
    SDL_Rect src = whole;
    SDL_FRect cut = dst;
    auto axis = [](float start, float size, int texels, float lo, float hi, bool flipped, int& srcStart, int& srcSize,
                   float& outStart, float& outSize) {
      const float perTexel = size / static_cast<float>(texels);
      const float from = std::clamp(lo - start, 0.0f, size), to = std::clamp(hi - start, 0.0f, size);
      const int a = std::clamp(static_cast<int>(std::floor(from / perTexel)), 0, texels);
      const int b = std::clamp(static_cast<int>(std::ceil(to / perTexel)), a, texels);
      outStart = start + static_cast<float>(a) * perTexel;
      outSize = static_cast<float>(b - a) * perTexel;
      srcStart += flipped ? texels - b : a;
      srcSize = b - a;
    };
    axis(dst.x, dst.w, whole.w, -2, static_cast<float>(screenW) + 2, (flip & SDL_FLIP_HORIZONTAL) != 0, src.x, src.w, cut.x, cut.w);
    axis(dst.y, dst.h, whole.h, -2, static_cast<float>(screenH) + 2, (flip & SDL_FLIP_VERTICAL) != 0, src.y, src.h, cut.y, cut.h);
    if (src.w <= 0 || src.h <= 0) return;
    // Texels larger than the margin (a picture blown up millions of times)
    // still make a huge rectangle: those take the triangles below.
    if (cut.x >= -kFar && cut.y >= -kFar && cut.x + cut.w <= static_cast<float>(screenW) + kFar &&
        cut.y + cut.h <= static_cast<float>(screenH) + kFar) {
      if (flip == 0) SDL_RenderCopyF(r, tex, &src, &cut);
      else SDL_RenderCopyExF(r, tex, &src, &cut, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      return;
    }
  }
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (srcp) {
    u0 = static_cast<float>(srcp->x) / static_cast<float>(tw);
    v0 = static_cast<float>(srcp->y) / static_cast<float>(th);
    u1 = static_cast<float>(srcp->x + srcp->w) / static_cast<float>(tw);
    v1 = static_cast<float>(srcp->y + srcp->h) / static_cast<float>(th);
  }
  if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
  if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
  const float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
  auto at = [&](float x, float y, float u, float v) { return Corner{cx + x * c - y * s, cy + x * s + y * c, u, v}; };
  std::vector<Corner> poly{at(-hw, -hh, u0, v0), at(hw, -hh, u1, v0), at(hw, hh, u1, v1), at(-hw, hh, u0, v1)};
  poly = ClipToBox(std::move(poly), -2, -2, static_cast<float>(screenW) + 2, static_cast<float>(screenH) + 2);
  if (poly.size() < 3) return;
  Uint8 mr = 255, mg = 255, mb = 255, ma = 255;
  SDL_GetTextureColorMod(tex, &mr, &mg, &mb);
  SDL_GetTextureAlphaMod(tex, &ma);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(poly.size());
  for (const Corner& k : poly) vertices.push_back({{k.x, k.y}, {mr, mg, mb, ma}, {k.u, k.v}});
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(r, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), width_(Screen::width()), height_(Screen::height()) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Not 1x1: the software renderer drops a clipped, scaled copy of a texture
  // that small (the clipped source rounds to nothing).
  white_ = MakeTexture(Image::Filled(16, 16, 0xFFFFFFFF));
}

SdlRenderer::~SdlRenderer() {
  for (auto& [s, set] : sprites_)
    for (Raster& r : set.rasters)
      if (r.texture) SDL_DestroyTexture(r.texture);
  for (auto& [s, t] : masks_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  for (SDL_Texture* t : {white_, groupTarget_, composite_, turnScratch_})
    if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SdlRenderer::MakeTexture(const Image& image) {
  // The software renderer's turned copies read the pixels of the texture
  // itself (see TurnCopy), which only a streaming texture lets them do.
  const int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, image.width, image.height);
  if (!t) {
    Log::Error("SdlRenderer: cannot make a {}x{} texture: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void SdlRenderer::Store(SpriteTex& entry, SDL_Texture* texture, float scale, int w, int h) {
  if (entry.texture) {
    Forget(entry.texture);
    SDL_DestroyTexture(entry.texture);
    cachedBytes_ -= Bytes(entry.w, entry.h);
  }
  entry = {texture, scale, w, h, frame_};
  cachedBytes_ += Bytes(w, h);
}

void SdlRenderer::OutputPixels(float w, float h, int& ow, int& oh) const {
  float fw = std::abs(w) * scaleX_, fh = std::abs(h) * scaleY_;
  if (!(fw < 1e6f)) fw = 1e6f;  // NaN lands here too
  if (!(fh < 1e6f)) fh = 1e6f;
  // Past the largest texture, or well past the screen's pixels (a cover
  // many screens large, of which one screen shows), the picture keeps its
  // shape and is scaled up.
  const float screenPixels = static_cast<float>(width_) * scaleX_ * static_cast<float>(height_) * scaleY_;
  const float byArea = std::sqrt(kMaxScreensPerRaster * screenPixels / std::max(fw * fh, 1.0f));
  const float fit = std::min({1.0f, static_cast<float>(kMaxTextureSide) / std::max({fw, fh, 1.0f}), byArea});
  ow = std::max(1, static_cast<int>(std::lround(fw * fit)));
  oh = std::max(1, static_cast<int>(std::lround(fh * fit)));
}

SDL_Texture* SdlRenderer::SpriteTexture(const Sprite* sprite, float rasterScale) {
  return SpriteTexture(sprite, sprite->size().x * rasterScale, sprite->size().y * rasterScale);
}

SDL_Texture* SdlRenderer::SpriteTexture(const Sprite* sprite, float width, float height) {
  int w = 1, h = 1;
  OutputPixels(width, height, w, h);
  SDL_Texture* t = SpriteRaster(sprite, w, h).texture;
  return t ? t : white_;
}

SdlRenderer::Raster& SdlRenderer::SpriteRaster(const Sprite* sprite, int w, int h) {
  SpriteRasters& set = sprites_[sprite];
  if (set.fixed && !set.rasters.empty()) {
    set.rasters.front().lastUsed = frame_;
    return set.rasters.front();
  }
  // Within a pixel the copy is drawn at the raster's own size (see DrawQuad).
  for (Raster& r : set.rasters)
    if (std::abs(r.w - w) <= 1 && std::abs(r.h - h) <= 1) {
      r.lastUsed = frame_;
      return r;
    }
  auto asked = std::find_if(set.asked.begin(), set.asked.end(), [&](const Asked& a) { return a.w == w && a.h == h; });
  if (asked == set.asked.end()) {
    if (set.asked.size() < kAskedPerSprite) asked = set.asked.emplace(set.asked.end());
    else asked = std::min_element(set.asked.begin(), set.asked.end(), [](const Asked& a, const Asked& b) { return a.last < b.last; });
    *asked = {w, h, frame_, frame_};
  } else {
    if (asked->last + 1 < frame_) asked->since = frame_;
    asked->last = frame_;
  }
  // The smallest raster that is sharp at this size: the least scaled copy.
  Raster* sharp = nullptr;
  for (Raster& r : set.rasters)
    if (static_cast<float>(r.w) * kUpscaleTolerance >= static_cast<float>(w) &&
        static_cast<float>(r.h) * kUpscaleTolerance >= static_cast<float>(h) && (!sharp || r.w * r.h < sharp->w * sharp->h))
      sharp = &r;
  if (sharp) {
    const bool settled = asked->since + kSettleFrames <= frame_;
    const bool room = set.rasters.size() < kRastersPerSprite ||
                      std::any_of(set.rasters.begin(), set.rasters.end(), [&](const Raster& r) { return r.lastUsed + 1 < frame_; });
    if (!settled || !room || refineMs_ >= kRefineBudgetMs) {
      sharp->lastUsed = frame_;
      return *sharp;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    Raster& made = MakeRaster(set, sprite, w, h);
    refineMs_ += static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    return made;
  }
  // Growing past every raster it has, frame after frame: room to grow into.
  const bool growing = !set.rasters.empty() &&
                       std::all_of(set.rasters.begin(), set.rasters.end(), [&](const Raster& r) { return r.made < frame_; });
  if (growing) OutputPixels(static_cast<float>(w) * kGrowthRoom / scaleX_, static_cast<float>(h) * kGrowthRoom / scaleY_, w, h);
  return MakeRaster(set, sprite, w, h);
}

SdlRenderer::Raster& SdlRenderer::MakeRaster(SpriteRasters& set, const Sprite* sprite, int w, int h) {
  Image img = sprite->Rasterise(w, h);
  SDL_Texture* t = img.empty() ? nullptr : MakeTexture(img);
  if (!t) {
    img = Image::Checker(64, 64, 8);
    t = MakeTexture(img);
  }
  const bool opaque = std::all_of(img.pixels.begin(), img.pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
  const bool solid = t && !img.empty() && std::all_of(img.pixels.begin(), img.pixels.end(), [&](std::uint32_t p) { return p == img.pixels.front(); });
  // In-memory pixels and placeholders never get sharper.
  if (sprite->file().empty() || sprite->isPlaceholder()) {
    for (Raster& r : set.rasters) Release(r);
    set.rasters.clear();
    set.fixed = true;
  }
  Raster* slot = nullptr;
  if (set.rasters.size() < kRastersPerSprite) {
    slot = &set.rasters.emplace_back();
  } else {
    slot = &*std::min_element(set.rasters.begin(), set.rasters.end(), [](const Raster& a, const Raster& b) { return a.lastUsed < b.lastUsed; });
    Release(*slot);
  }
  *slot = {t, img.width, img.height, opaque, solid, solid ? img.pixels.front() : 0u, frame_, frame_};
  if (t) cachedBytes_ += Bytes(img.width, img.height);
  return *slot;
}

// A raster whose texture could not be made was never counted in the budget.
void SdlRenderer::Release(Raster& r) {
  if (!r.texture) return;
  Forget(r.texture);
  SDL_DestroyTexture(r.texture);
  cachedBytes_ -= Bytes(r.w, r.h);
  r.texture = nullptr;
}

SDL_Texture* SdlRenderer::MaskTexture(const Sprite* sprite, float rasterScale, float cutoff) {
  const int cut = static_cast<int>(std::lround(cutoff * 255));
  SpriteTex& entry = masks_[{sprite, cut}];
  entry.lastUsed = frame_;
  const float level = RasterLevel(sprite, rasterScale * pixelScale_, kMaxMaskSide);
  if (entry.texture && entry.scale >= level) return entry.texture;
  Image img = sprite->Rasterise(level);
  // Masks are hard-edged at the cut-off; filtering when scaled softens the rim.
  for (auto& p : img.pixels) p = static_cast<int>(p >> 24) > cut ? 0xFFFFFFFFu : 0u;
  SDL_Texture* t = img.empty() ? nullptr : MakeTexture(img);
  if (!t) return white_;
  Store(entry, t, (sprite->file().empty() || sprite->isPlaceholder()) ? 1e9f : level, img.width, img.height);
  return t;
}

void SdlRenderer::DropUnusedSprites() {
  if (cachedBytes_ <= kSpriteCacheBytes) return;
  // Oldest first; what this frame or the last drew stays.
  struct Unused {
    std::uint64_t lastUsed;
    SDL_Texture** texture;
    int w, h;
  };
  std::vector<Unused> unused;
  for (auto& [k, set] : sprites_)
    for (Raster& r : set.rasters)
      if (r.texture && r.lastUsed + 1 < frame_) unused.push_back({r.lastUsed, &r.texture, r.w, r.h});
  for (auto& [k, t] : masks_)
    if (t.texture && t.lastUsed + 1 < frame_) unused.push_back({t.lastUsed, &t.texture, t.w, t.h});
  std::sort(unused.begin(), unused.end(), [](const Unused& a, const Unused& b) { return a.lastUsed < b.lastUsed; });
  for (const Unused& u : unused) {
    if (cachedBytes_ <= kSpriteCacheBytes) break;
    Forget(*u.texture);
    SDL_DestroyTexture(*u.texture);
    *u.texture = nullptr;
    cachedBytes_ -= Bytes(u.w, u.h);
  }
  for (auto& [k, set] : sprites_)
    std::erase_if(set.rasters, [](const Raster& r) { return !r.texture; });
}

void SdlRenderer::FillQuad(const engine::DrawQuad& q) {
  // Cut to the screen first: the fill takes whole pixels, and a quad scaled
  // without bound must not overflow them.
  const float hw = std::abs(q.w) * 0.5f, hh = std::abs(q.h) * 0.5f;
  const float x0 = std::max(q.cx - hw, -2.0f), x1 = std::min(q.cx + hw, static_cast<float>(width_) + 2);
  const float y0 = std::max(q.cy - hh, -2.0f), y1 = std::min(q.cy + hh, static_cast<float>(height_) + 2);
  if (!(x1 > x0 && y1 > y0)) return;
  SDL_SetRenderDrawColor(renderer_, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a));
  if (q.color.a >= 1) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderFillRectF(renderer_, &dst);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::Raster& SdlRenderer::QuadRaster(const engine::DrawQuad& q) {
  int w = 1, h = 1;
  // A slice shows part of a raster of the whole sprite at the slice's scale.
  if (q.uv == Rect{0, 0, 1, 1}) OutputPixels(q.w, q.h, w, h);
  else OutputPixels(q.w / std::max(q.uv.width, 1e-6f), q.h / std::max(q.uv.height, 1e-6f), w, h);
  return SpriteRaster(q.sprite, w, h);
}

bool SdlRenderer::CoversScreen(const engine::DrawQuad& q) {
  if (q.angle != 0 || Byte(q.color.a) < 255) return false;
  const Rect e = q.Extent();
  if (!(e.x <= 0 && e.y <= 0 && e.xMax() >= static_cast<float>(width_) && e.yMax() >= static_cast<float>(height_))) return false;
  if (!q.sprite) return true;
  const Raster& r = QuadRaster(q);
  return r.texture && r.opaque;
}

std::size_t SdlRenderer::FirstShown(const DrawList& list) {
  for (std::size_t i = list.commands.size(); i-- > 0;) {
    const DrawList::Command& cmd = list.commands[i];
    if (cmd.kind == DrawList::Kind::Quad && cmd.clip < 0 && CoversScreen(list.quads[static_cast<std::size_t>(cmd.index)]))
      return i;
  }
  return 0;
}

void SdlRenderer::PrepareHidden(const DrawList& list, std::size_t end) {
  // A frame that switched scenes makes all of the new scene its cover
  // hides; other frames (a loading screen up for a while) a little each.
  const std::uint64_t loads = Runtime::HasCurrent() ? Runtime::Current().sceneLoads() : 0;
  const bool switched = loads != seenLoads_;
  seenLoads_ = loads;
  // The first frame shows as soon as it can; what it hides is made after.
  if (frame_ == 1) return;
  const double toMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  double spentMs = 0;
  for (std::size_t i = 0; i < end && (switched || spentMs < kHiddenBudgetMs); ++i) {
    const DrawList::Command& cmd = list.commands[i];
    if (cmd.kind != DrawList::Kind::Quad) continue;
    const engine::DrawQuad& q = list.quads[static_cast<std::size_t>(cmd.index)];
    if (!q.sprite || q.color.a <= 0 || q.w == 0 || q.h == 0) continue;
    const Uint64 start = SDL_GetPerformanceCounter();
    QuadRaster(q);
    spentMs += static_cast<double>(SDL_GetPerformanceCounter() - start) * toMs;
  }
}

void SdlRenderer::DrawQuad(const engine::DrawQuad& q) {
  if (q.color.a <= 0 || q.w == 0 || q.h == 0) return;
  // An unturned solid rectangle is a fill, not a stretched white texture.
  if (!q.sprite && q.angle == 0) {
    FillQuad(q);
    return;
  }
  SDL_FRect dst{q.cx - q.w * 0.5f, q.cy - q.h * 0.5f, q.w, q.h};
  SDL_Texture* tex = white_;
  bool opaque = true;
  SDL_Rect src;
  const SDL_Rect* srcp = nullptr;
  bool snapped = false;
  if (q.sprite) {
    const bool whole = q.uv == Rect{0, 0, 1, 1};
    const Raster& r = QuadRaster(q);
    if (!r.texture) return;
    // A picture of one colour (a transition's cover) is a fill: the renderer
    // would scale the whole screen's worth through a surface made per copy.
    if (r.solid && q.angle == 0) {
      engine::DrawQuad fill = q;
      auto channel = [&](float tint, int shift) { return tint * static_cast<float>((r.colour >> shift) & 0xFF) / 255.0f; };
      fill.color = {channel(q.color.r, 16), channel(q.color.g, 8), channel(q.color.b, 0), channel(q.color.a, 24)};
      if (fill.color.a > 0) FillQuad(fill);
      return;
    }
    tex = r.texture;
    opaque = r.opaque;
    // Against the size drawn, not the one asked for: a raster capped below
    // the drawn size must still be stretched over all of it.
    if (whole && std::abs(static_cast<float>(r.w) - std::abs(q.w) * scaleX_) <= 1.5f &&
        std::abs(static_cast<float>(r.h) - std::abs(q.h) * scaleY_) <= 1.5f) {
      snapped = true;
      // Drawn at the raster's own size, to the pixel: a plain copy. The
      // quarter pixel keeps the truncation to whole pixels off the edge.
      const float dw = (static_cast<float>(r.w) + 0.25f) / scaleX_, dh = (static_cast<float>(r.h) + 0.25f) / scaleY_;
      dst = {q.cx - dw * 0.5f, q.cy - dh * 0.5f, dw, dh};
    }
    if (!whole) {
      src = {static_cast<int>(std::lround(q.uv.x * static_cast<float>(r.w))),
             static_cast<int>(std::lround((1 - q.uv.y - q.uv.height) * static_cast<float>(r.h))),
             std::max(1, static_cast<int>(std::lround(q.uv.width * static_cast<float>(r.w)))),
             std::max(1, static_cast<int>(std::lround(q.uv.height * static_cast<float>(r.h))))};
      srcp = &src;
    }
  }
  const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  // An opaque picture at full alpha covers what is under it: a copy without
  // blending. A turned one leaves empty corners, which must blend.
  SDL_SetTextureBlendMode(tex, opaque && q.color.a >= 1 && q.angle == 0 && flip == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, Byte(q.color.r), Byte(q.color.g), Byte(q.color.b));
  SDL_SetTextureAlphaMod(tex, Byte(q.color.a));
  // A picture at its raster's own size needs no filter to stay sharp.
  if (software_ && q.angle != 0 && !Huge(dst, q.angle, width_, height_) && TurnCopy(tex, srcp, dst, q.angle, flip, !snapped))
    return;
  Copy(renderer_, tex, srcp, dst, q.angle, flip, width_, height_);
}

bool SdlRenderer::TurnCopy(SDL_Texture* tex, const SDL_Rect* srcp, const SDL_FRect& dst, double angle, int flip, bool smooth) {
  // Inside a masked group's target the renderer draws at one pixel per
  // logical pixel, whatever the window's scale.
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  if (!(sx > 0)) sx = 1;
  if (!(sy > 0)) sy = 1;
  TurnPlacement p;
  p.cx = (dst.x + dst.w * 0.5f) * sx;
  p.cy = (dst.y + dst.h * 0.5f) * sy;
  p.w = dst.w * sx;
  p.h = dst.h * sy;
  p.angle = static_cast<float>(angle);
  p.flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
  p.flipY = (flip & SDL_FLIP_VERTICAL) != 0;
  p.smooth = smooth;
  if (!smooth) {
    // At its raster's own size the picture lies on whole pixels, as an
    // unturned copy would (the renderer truncates its rectangle), so
    // nearest texels are taken at their centres, not on their edges.
    p.w = std::floor(p.w);
    p.h = std::floor(p.h);
    p.cx = std::floor(dst.x * sx) + p.w * 0.5f;
    p.cy = std::floor(dst.y * sy) + p.h * 0.5f;
  }
  if (!(std::abs(p.w) >= 0.5f && std::abs(p.h) >= 0.5f)) return true;
  const int screenW = static_cast<int>(std::ceil(static_cast<float>(width_) * sx));
  const int screenH = static_cast<int>(std::ceil(static_cast<float>(height_) * sy));
  const PixelBox box = TurnedBox(p, {0, 0, screenW, screenH});
  if (box.empty()) return true;
  // Turned a strip of rows at a time through one small texture, a quarter
  // of a megabyte whatever the picture's size.
  const int rows = StripRows(box.w, box.h);
  if (!turnScratch_ || turnW_ < box.w) {
    const int w = std::max(turnW_, box.w), h = StripRows(w, 4096);
    if (turnScratch_) SDL_DestroyTexture(turnScratch_);
    turnScratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    turnW_ = turnScratch_ ? w : 0;
    turnH_ = turnScratch_ ? h : 0;
    if (!turnScratch_) return false;
    SDL_SetTextureBlendMode(turnScratch_, SDL_BLENDMODE_BLEND);
  }
  lastTurned_ = frame_;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  const SDL_Rect whole{0, 0, tw, th};
  SDL_Rect src = whole;
  if (srcp && !SDL_IntersectRect(srcp, &whole, &src)) return true;
  void* texels = nullptr;
  int texelPitch = 0;
  if (SDL_LockTexture(tex, &src, &texels, &texelPitch) != 0) return false;
  PixelsView picture{static_cast<const std::uint32_t*>(texels), texelPitch / 4, src.w, src.h};
  // Shrunk much, one filtered tap a pixel skips texels and a hard rim
  // crumbles: the picture is first shrunk to its drawn size by the
  // renderer's own filter, as its turned copy does, into a kept buffer.
  const int shrunkW = static_cast<int>(std::ceil(std::abs(p.w))), shrunkH = static_cast<int>(std::ceil(std::abs(p.h)));
  if (smooth && (static_cast<float>(src.w) > std::abs(p.w) * kShrinkTolerance || static_cast<float>(src.h) > std::abs(p.h) * kShrinkTolerance) &&
      shrunkW <= 2048 && shrunkH <= 2048) {
    shrunk_.resize(static_cast<std::size_t>(shrunkW) * static_cast<std::size_t>(shrunkH));
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(texels, src.w, src.h, 32, texelPitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(shrunk_.data(), shrunkW, shrunkH, 32, shrunkW * 4, SDL_PIXELFORMAT_ARGB8888);
    if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0) {
      picture = {shrunk_.data(), shrunkW, shrunkW, shrunkH};
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
  }
  // The tint goes into the turned pixels: the renderer's plain blended copy
  // is faster than its modulated one.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(tex, &r, &g, &b);
  SDL_GetTextureAlphaMod(tex, &a);
  const std::uint32_t tint = (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
  bool done = true;
  for (int y = 0; y < box.h && done; y += std::min(rows, turnH_)) {
    const PixelBox strip{box.x, box.y + y, box.w, std::min({rows, turnH_, box.h - y})};
    // Locking the scratch first draws what is queued from it: the strip
    // before this one.
    const SDL_Rect part{0, 0, strip.w, strip.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(turnScratch_, &part, &pixels, &pitch) != 0) {
      done = y != 0;  // strips already drawn are not drawn again
      break;
    }
    TurnPixels(picture, p, strip, static_cast<std::uint32_t*>(pixels), pitch / 4, tint);
    SDL_UnlockTexture(turnScratch_);
    // Output pixels back to logical ones, nudged so the renderer's
    // truncation lands on the same whole pixels: an unscaled copy.
    const SDL_FRect to{(static_cast<float>(strip.x) + 0.01f) / sx, (static_cast<float>(strip.y) + 0.01f) / sy,
                       (static_cast<float>(strip.w) + 0.25f) / sx, (static_cast<float>(strip.h) + 0.25f) / sy};
    SDL_RenderCopyF(renderer_, turnScratch_, &part, &to);
  }
  SDL_UnlockTexture(tex);
  return done;
}

void SdlRenderer::DestroyTargets() {
  composited_ = false;
  for (SDL_Texture** t : {&groupTarget_, &composite_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
}

void SdlRenderer::EnsureTargets() {
  // The software renderer takes pixels into a target as into any texture:
  // the composite goes back into the group's own target, one screen fewer.
  if (groupTarget_ && (composite_ || software_)) return;
  DestroyTargets();
  auto make = [&](int access) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width_, height_);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  };
  groupTarget_ = make(SDL_TEXTUREACCESS_TARGET);
  if (!software_) composite_ = make(SDL_TEXTUREACCESS_STREAMING);
  if (!groupTarget_ || (!composite_ && !software_)) Log::Error("SdlRenderer: cannot make mask targets: {}", SDL_GetError());
}

// The software renderer has no stencil: the group is drawn alone into a clear
// target, its alpha is multiplied by the mask coverage on the CPU, and the
// result is blended onto the frame. A transition's cover stands still while
// its mask grows: the group's pixels are kept while its quads and their
// rasters are the same, and a still mask keeps its coverage.
void SdlRenderer::DrawMaskedGroup(const DrawList& list, const DrawList::MaskedGroup& group) {
  EnsureTargets();
  SDL_Texture* composite = software_ ? groupTarget_ : composite_;
  if (!groupTarget_ || !composite) return;
  lastMasked_ = frame_;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = group.first; i < group.first + group.count; ++i) {
    const Rect e = list.groupQuads[static_cast<std::size_t>(i)].Extent();
    x0 = std::min(x0, e.x);
    y0 = std::min(y0, e.y);
    x1 = std::max(x1, e.xMax());
    y1 = std::max(y1, e.yMax());
  }
  SDL_Rect area = ToRect({x0, y0, x1 - x0, y1 - y0});
  const SDL_Rect screen{0, 0, width_, height_};
  if (!SDL_IntersectRect(&area, &screen, &area)) return;
  const std::size_t count = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);

  GroupPixels wanted;
  wanted.area = area;
  wanted.quads.assign(list.groupQuads.begin() + group.first, list.groupQuads.begin() + group.first + group.count);
  for (const engine::DrawQuad& q : wanted.quads) wanted.textures.push_back(q.sprite ? QuadRaster(q).texture : nullptr);
  const bool sameGroup = kept_.valid && SDL_RectEquals(&kept_.area, &area) && kept_.quads == wanted.quads && kept_.textures == wanted.textures;

  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  auto clearArea = [&] {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  };
  bool inTarget = false;
  if (!sameGroup) {
    groupPixels_.resize(count);
    SDL_SetRenderTarget(renderer_, groupTarget_);
    inTarget = true;
    composited_ = false;
    clearArea();
    for (const engine::DrawQuad& q : wanted.quads) DrawQuad(q);
    SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, groupPixels_.data(), area.w * 4);
    kept_ = std::move(wanted);
    kept_.valid = true;
  }

  // A mask that has not moved since the last frame covers the same pixels:
  // its coverage is kept instead of worked out again.
  std::vector<MaskPlacement> placements;
  for (int m : group.masks) {
    const engine::DrawQuad& q = list.maskQuads[static_cast<std::size_t>(m)];
    placements.push_back({MaskTexture(q.sprite, q.rasterScale, q.alphaCutoff), q.cx, q.cy, q.w, q.h, q.angle,
                          (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0)});
  }
  auto kept = std::find_if(coverage_.begin(), coverage_.end(), [&](const MaskCoverage& c) {
    return c.valid && SDL_RectEquals(&c.area, &area) && c.placements == placements;
  });
  if (kept != coverage_.end()) {
    kept->lastUsed = frame_;
  } else {
    // A moving mask replaces its own coverage of the frame before, in the
    // same buffer, rather than making a new one every frame.
    auto stale = std::find_if(coverage_.begin(), coverage_.end(), [&](const MaskCoverage& c) { return c.lastUsed != frame_; });
    if (stale == coverage_.end()) stale = coverage_.emplace(coverage_.end());
    MaskCoverage& slot = *stale;
    slot.valid = true;
    slot.area = area;
    slot.placements = placements;
    slot.cover.resize(count);
    slot.lastUsed = frame_;
    if (!software_ || !ScaleCoverage(slot)) {
      if (!inTarget) SDL_SetRenderTarget(renderer_, groupTarget_);
      inTarget = true;
      composited_ = false;
      DrawCoverage(slot);
    }
    kept = stale;
  }
  if (inTarget) SDL_SetRenderTarget(renderer_, previous);

  // Nothing moved: the composite of the last frame is still in its texture.
  const bool inside = group.interaction == SpriteMaskInteraction::VisibleInsideMask;
  if (!(composited_ && sameGroup && SDL_RectEquals(&compositeArea_, &area) && compositeCover_ == kept->placements && compositeInside_ == inside))
    Composite(*kept, inside, composite);
  SDL_RenderCopy(renderer_, composite, &area, &area);
}

// The masks' coverage drawn by the renderer into the group's target (which
// must be the current target) and read back.
void SdlRenderer::DrawCoverage(MaskCoverage& slot) {
  const SDL_Rect& area = slot.area;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const MaskPlacement& p : slot.placements) {
    SDL_SetTextureColorMod(p.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(p.texture, 255);
    const SDL_FRect dst{p.cx - p.w * 0.5f, p.cy - p.h * 0.5f, p.w, p.h};
    Copy(renderer_, p.texture, nullptr, dst, p.angle, p.flip, width_, height_);
  }
  // Read back in strips: only the alpha is kept, and a screen's worth of
  // whole pixels would be one more buffer the size of the screen.
  const int strip = StripRows(area.w, area.h);
  maskPixels_.resize(static_cast<std::size_t>(strip) * static_cast<std::size_t>(area.w));
  for (int y = 0; y < area.h; y += strip) {
    const SDL_Rect part{area.x, area.y + y, area.w, std::min(strip, area.h - y)};
    SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_ARGB8888, maskPixels_.data(), area.w * 4);
    const std::size_t n = static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h);
    std::uint8_t* out = slot.cover.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(maskPixels_[i] >> 24);
  }
}

// The software renderer's masks are textures whose pixels can be read: an
// unturned mask's coverage is worked out of them, filtered as a scaled copy
// is (between the two nearest texels each way, held at the edge texels),
// without drawing it, clearing a target or reading it back. False for a
// turned one.
bool SdlRenderer::ScaleCoverage(MaskCoverage& slot) {
  for (const MaskPlacement& m : slot.placements)
    if (m.angle != 0) return false;
  const SDL_Rect& area = slot.area;
  std::fill(slot.cover.begin(), slot.cover.end(), std::uint8_t{0});
  struct Tap {
    int a = 0, b = 0;     // texels, 0 ... size - 1
    std::uint32_t w = 0;  // of 256, the second's share
  };
  // Texel-centre positions of output pixel centres, one axis at a time.
  auto taps = [](float start, float size, int texels, bool flipped, int from, int count, std::vector<Tap>& out, int& first, int& last) {
    out.assign(static_cast<std::size_t>(std::max(count, 0)), Tap{});
    first = count;
    last = 0;
    const float perPixel = static_cast<float>(texels) / size;
    for (int i = 0; i < count; ++i) {
      const float at = static_cast<float>(from + i) + 0.5f - start;
      if (!(at >= 0 && at < size)) continue;
      float t = at * perPixel - 0.5f;
      if (flipped) t = static_cast<float>(texels - 1) - t;
      t = std::clamp(t, 0.0f, static_cast<float>(texels - 1));
      const int a = std::min(static_cast<int>(t), texels - 1);
      out[static_cast<std::size_t>(i)] = {a, std::min(a + 1, texels - 1), static_cast<std::uint32_t>((t - static_cast<float>(a)) * 256.0f)};
      first = std::min(first, i);
      last = std::max(last, i + 1);
    }
  };
  std::vector<Tap> cols, rows;
  for (const MaskPlacement& m : slot.placements) {
    int tw = 0, th = 0;
    SDL_QueryTexture(m.texture, nullptr, nullptr, &tw, &th);
    const float w = std::abs(m.w), h = std::abs(m.h);
    if (tw <= 0 || th <= 0 || !(w >= 0.5f && h >= 0.5f && w < 1e7f && h < 1e7f)) continue;
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    taps(m.cx - w * 0.5f, w, tw, (m.flip & SDL_FLIP_HORIZONTAL) != 0, area.x, area.w, cols, c0, c1);
    taps(m.cy - h * 0.5f, h, th, (m.flip & SDL_FLIP_VERTICAL) != 0, area.y, area.h, rows, r0, r1);
    if (c0 >= c1 || r0 >= r1) continue;
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m.texture, nullptr, &texels, &pitch) != 0) return false;
    const auto* base = static_cast<const std::uint8_t*>(texels);
    for (int y = r0; y < r1; ++y) {
      const Tap& ty = rows[static_cast<std::size_t>(y)];
      const auto* top = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(ty.a) * pitch);
      const auto* bottom = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(ty.b) * pitch);
      std::uint8_t* out = slot.cover.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w);
      for (int x = c0; x < c1; ++x) {
        const Tap& tx = cols[static_cast<std::size_t>(x)];
        const std::uint32_t up = (top[tx.a] >> 24) * (256 - tx.w) + (top[tx.b] >> 24) * tx.w;
        const std::uint32_t down = (bottom[tx.a] >> 24) * (256 - tx.w) + (bottom[tx.b] >> 24) * tx.w;
        const std::uint32_t a = (up * (256 - ty.w) + down * ty.w) >> 16;
        // Masks overlap as the renderer blends them: each covers what the
        // others leave.
        const std::uint32_t c = out[x];
        out[x] = static_cast<std::uint8_t>(c + (a * (255 - c) + 127) / 255);
      }
    }
    SDL_UnlockTexture(m.texture);
  }
  return true;
}

// The group's pixels cut by the coverage into `composite`, a strip at a time
// so the kept pixels stay as they were read.
void SdlRenderer::Composite(const MaskCoverage& coverage, bool inside, SDL_Texture* composite) {
  const SDL_Rect& area = coverage.area;
  const std::uint8_t* covers = coverage.cover.data();
  const int strip = StripRows(area.w, area.h);
  maskPixels_.resize(static_cast<std::size_t>(strip) * static_cast<std::size_t>(area.w));
  for (int y = 0; y < area.h; y += strip) {
    const SDL_Rect part{area.x, area.y + y, area.w, std::min(strip, area.h - y)};
    const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w);
    const std::size_t n = static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h);
    std::uint32_t* out = maskPixels_.data();
    // The group was blended onto clear pixels, so its colour is premultiplied:
    // straight colour = colour / alpha, and the coverage only scales alpha.
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t p = groupPixels_[first + i];
      const std::uint32_t a = p >> 24;
      std::uint32_t cover = covers[first + i];
      if (!inside) cover = 255 - cover;
      // Most pixels are wholly in or out, and most pictures opaque: the same
      // figures as the general sums, without their divisions.
      if (cover == 255 && a == 255) {
        out[i] = p;
        continue;
      }
      const std::uint32_t outA = cover == 255 ? a : (a * cover + 127) / 255;
      if (outA == 0) {
        out[i] = 0;
        continue;
      }
      if (a == 255) {
        out[i] = (outA << 24) | (p & 0xFFFFFF);
        continue;
      }
      auto straight = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
      out[i] = (outA << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
    }
    SDL_UpdateTexture(composite, &part, out, area.w * 4);
  }
  composited_ = true;
  compositeArea_ = area;
  compositeCover_ = coverage.placements;
  compositeInside_ = inside;
}

SdlRenderer::TextTex* SdlRenderer::TextTexture(const TextKey& key) {
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  const auto& [text, face, px, outline, align, wrap] = key;
  SDL_Surface* s = Fonts::Render(text, static_cast<FontFace>(face), px, outline, static_cast<TextAlign>(align), wrap);
  TextTex entry;
  entry.lastUsed = frame_;
  if (s) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
    entry.w = s->w;
    entry.h = s->h;
    SDL_FreeSurface(s);
    if (entry.texture) {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
  }
  auto& stored = texts_[key] = entry;
  return stored.texture ? &stored : nullptr;
}

void SdlRenderer::DrawText(const ScreenText& t) {
  const int px = Fonts::PixelSize(t.size);
  const int outline = t.outline > 0 ? std::max(1, static_cast<int>(std::lround(t.outline))) : 0;
  const int wrap = t.maxWidth > 0 ? static_cast<int>(t.maxWidth) : 0;
  TextTex* body = TextTexture({t.text, static_cast<int>(t.font), px, 0, static_cast<int>(t.align), wrap});
  if (!body) return;
  const float w = static_cast<float>(body->w), h = static_cast<float>(body->h);
  engine::DrawQuad q = PlaceScreenRect({t.position.x - t.pivot.x * w, t.position.y - t.pivot.y * h, w, h}, t.pivot, t.rotation, height_);
  auto blit = [&](TextTex* tex, Color c, float bw, float bh) {
    SDL_SetTextureColorMod(tex->texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(tex->texture, Byte(c.a));
    const SDL_FRect dst{q.cx - bw * 0.5f, q.cy - bh * 0.5f, bw, bh};
    if (q.angle == 0) SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, tex->texture, nullptr, &dst, q.angle, nullptr, SDL_FLIP_NONE);
  };
  if (outline > 0)
    if (TextTex* rim = TextTexture({t.text, static_cast<int>(t.font), px, outline, static_cast<int>(t.align), wrap}))
      blit(rim, t.outlineColor, static_cast<float>(rim->w), static_cast<float>(rim->h));
  blit(body, t.color, w, h);
}

void SdlRenderer::SetClip(const DrawList& list, int clip) {
  if (clip == currentClip_) return;
  currentClip_ = clip;
  if (clip < 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r = ToRect(list.clips[static_cast<std::size_t>(clip)]);
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawFrame() {
  const DrawList list = DrawList::Build(RenderQueue::Get(), width_, height_);
  Draw(list);
}

void SdlRenderer::Draw(const DrawList& list) {
  ++frame_;
  const Color bg = list.background;
  int lw = 0, lh = 0, ow = 0, oh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // A window larger than the logical screen shows each logical pixel on
  // several: pictures are rasterised for the pixels they cover.
  SDL_RenderGetScale(renderer_, &scaleX_, &scaleY_);
  if (!(scaleX_ > 0)) scaleX_ = 1;
  if (!(scaleY_ > 0)) scaleY_ = 1;
  refineMs_ = 0;
  pixelScale_ = lw > 0 && lh > 0 ? std::max(1.0f, std::min(static_cast<float>(ow) / static_cast<float>(lw),
                                                           static_cast<float>(oh) / static_cast<float>(lh)))
                                 : 1.0f;
  currentClip_ = -2;
  SetClip(list, -1);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (lw > 0 && lh > 0 && static_cast<long long>(ow) * lh != static_cast<long long>(oh) * lw) {
    // Letterboxed: black bars, the background only inside the game's screen.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderFillRect(renderer_, nullptr);
  } else {
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const auto& items = RenderQueue::Get().screenItems();
  // What an opaque picture over the whole screen hides is not drawn. Its
  // rasters are still made, after what shows, so the frame that uncovers it
  // (the first after a scene switch, whose cover hides the new scene) does
  // not pay for them: except on the first frame, where the start-up's
  // loading screen covers a splash whose full-screen art would double the
  // time to the first picture, and a little a frame while nothing switches.
  const std::size_t shown = FirstShown(list);
  for (std::size_t i = shown; i < list.commands.size(); ++i) {
    const DrawList::Command& cmd = list.commands[i];
    if (cmd.clip >= 0) {
      const Rect& c = list.clips[static_cast<std::size_t>(cmd.clip)];
      if (c.width <= 0 || c.height <= 0) continue;  // SDL would treat an empty clip as none
    }
    SetClip(list, cmd.clip);
    switch (cmd.kind) {
      case DrawList::Kind::Quad:
        DrawQuad(list.quads[static_cast<std::size_t>(cmd.index)]);
        break;
      case DrawList::Kind::MaskedGroup:
        DrawMaskedGroup(list, list.groups[static_cast<std::size_t>(cmd.index)]);
        break;
      case DrawList::Kind::Text:
        if (static_cast<std::size_t>(cmd.index) < items.size()) DrawText(items[static_cast<std::size_t>(cmd.index)].text);
        break;
    }
  }
  SetClip(list, -1);
  PrepareHidden(list, shown);
  DropUnusedText();
  DropUnusedSprites();
  // A coverage not drawn this frame is out of date, but its buffer is kept
  // for the next: made afresh, a screen of it is a page fault per 4 KB.
  for (MaskCoverage& c : coverage_)
    if (c.lastUsed != frame_) c.valid = false;
  std::erase_if(coverage_, [&](const MaskCoverage& c) { return c.lastUsed + kMaskIdleFrames < frame_; });
  DropIdleTargets();
}

// What is kept of masked groups names textures by address: a texture about to
// go takes along what names it, so a new texture at its address is never
// taken for it. The rest stays: a full raster budget drops some raster every
// frame, which must not cost every group its kept pixels.
void SdlRenderer::Forget(const SDL_Texture* texture) {
  auto names = [&](const std::vector<MaskPlacement>& placements) {
    return std::any_of(placements.begin(), placements.end(), [&](const MaskPlacement& p) { return p.texture == texture; });
  };
  for (MaskCoverage& c : coverage_)
    if (names(c.placements)) c.valid = false;
  if (std::find(kept_.textures.begin(), kept_.textures.end(), texture) != kept_.textures.end()) kept_.valid = false;
  if (!kept_.valid || names(compositeCover_)) composited_ = false;
}

void SdlRenderer::DropIdleTargets() {
  if (turnScratch_ && lastTurned_ + kMaskIdleFrames <= frame_) {
    SDL_DestroyTexture(turnScratch_);
    turnScratch_ = nullptr;
    turnW_ = turnH_ = 0;
    shrunk_ = {};
  }
  if (!groupTarget_ || lastMasked_ + kMaskIdleFrames > frame_) return;
  DestroyTargets();
  groupPixels_ = {};
  maskPixels_ = {};
  coverage_.clear();
  kept_ = {};
}

void SdlRenderer::DropUnusedText() {
  if (frame_ % 60 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastUsed + kTextKeepFrames < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

Image SdlRenderer::ReadPixels() {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_Rect vp;
  SDL_RenderGetViewport(renderer_, &vp);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  int w = ow, h = oh;
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  if (lw > 0) {
    w = static_cast<int>(std::lround(static_cast<float>(vp.w) * sx));
    h = static_cast<int>(std::lround(static_cast<float>(vp.h) * sy));
  }
  Image img = Image::Filled(w, h, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), w * 4) != 0) {
    Log::Error("SdlRenderer: cannot read the frame back: {}", SDL_GetError());
    return {};
  }
  return img;
}

std::vector<std::pair<int, int>> SdlRenderer::RasterSizes(const Sprite* sprite) const {
  std::vector<std::pair<int, int>> sizes;
  if (auto it = sprites_.find(sprite); it != sprites_.end())
    for (const Raster& r : it->second.rasters)
      if (r.texture) sizes.emplace_back(r.w, r.h);
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

SdlRenderer::Stats SdlRenderer::stats() const {
  Stats s;
  for (const auto& [k, set] : sprites_)
    for (const Raster& r : set.rasters) {
      if (!r.texture) continue;
      ++s.spriteTextures;
      s.textureBytes += Bytes(r.w, r.h);
    }
  for (const auto& [k, t] : masks_)
    if (t.texture) s.textureBytes += Bytes(t.w, t.h);
  for (const auto& [k, t] : texts_) {
    ++s.textTextures;
    s.textureBytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
  }
  return s;
}

}  // namespace engine
