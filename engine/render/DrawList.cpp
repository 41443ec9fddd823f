#include "engine/render/DrawList.hpp"

#include "engine/render/SortingLayers.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/math/Vector.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

Rect DrawQuad::Extent() const {
  const float rad = angle * kDegToRad;
  const float c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
  const float ex = (w * c + h * s) * 0.5f, ey = (w * s + h * c) * 0.5f;
  return {cx - ex, cy - ey, 2 * ex, 2 * ey};
}

DrawQuad PlaceScreenRect(Rect rect, Vec2 pivot, float rotation, int screenHeight) {
  const Vec2 anchor{rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
  const Vec2 offset{rect.width * (0.5f - pivot.x), rect.height * (0.5f - pivot.y)};
  const float rad = rotation * kDegToRad, c = std::cos(rad), s = std::sin(rad);
  const Vec2 centre = anchor + Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
  DrawQuad q;
  q.cx = centre.x;
  q.cy = static_cast<float>(screenHeight) - centre.y;
  q.w = rect.width;
  q.h = rect.height;
  q.angle = -rotation;
  return q;
}

namespace {

struct ViewMap {
  float k;       // screen pixels per world unit
  float ox, oy;  // screen position of the world origin, y down
};

// Sprite-local units (pivot at the origin) through the 2D map of the object
// and the view. Zero-area placements give false.
template <class Item>
bool Place(const Item& item, const ViewMap& v, bool flipX, bool flipY, DrawQuad& q) {
  const Sprite& s = *item.sprite;
  const Rect b = s.bounds();
  float lx = b.x + b.width * 0.5f, ly = b.y + b.height * 0.5f;
  if (flipX) lx = -lx;
  if (flipY) ly = -ly;
  const float wx = item.a * lx + item.c * ly + item.tx, wy = item.b * lx + item.d * ly + item.ty;
  const float sx = std::hypot(item.a, item.b);
  if (sx <= 0) return false;
  float sy = (item.a * item.d - item.b * item.c) / sx;
  if (sy == 0) return false;
  // A mirrored placement is a rotation plus a vertical flip.
  if (sy < 0) {
    sy = -sy;
    flipY = !flipY;
  }
  q.sprite = item.sprite;
  q.cx = v.ox + wx * v.k;
  q.cy = v.oy - wy * v.k;
  q.w = b.width * sx * v.k;
  q.h = b.height * sy * v.k;
  q.angle = -std::atan2(item.b, item.a) * kRadToDeg;
  q.flipX = flipX;
  q.flipY = flipY;
  q.rasterScale = v.k * std::max(sx, sy) / s.pixelsPerUnit();
  return true;
}

bool InRange(const WorldMask& m, int layer, int order) {
  if (!m.customRange) return true;
  const auto key = [](int l, int o) { return (static_cast<long long>(l) << 32) + o; };
  const long long value = key(layer, order);
  return value > key(m.backLayer, m.backOrder) && value <= key(m.frontLayer, m.frontOrder);
}

}  // namespace

DrawList DrawList::Build(RenderQueue& queue, int screenWidth, int screenHeight) {
  DrawList list;
  const WorldView& view = queue.view();
  const auto& sprites = queue.worldSprites();
  const auto& masks = queue.worldMasks();

  std::vector<std::uint32_t> order;
  std::vector<DrawQuad> maskQuads;
  std::vector<bool> maskOk;
  ViewMap vm{};
  const bool world = view.present && view.orthographicSize > 0;
  if (world) {
    list.background = view.background;
    const float k = static_cast<float>(screenHeight) / (2 * view.orthographicSize);
    vm = ViewMap{k, static_cast<float>(screenWidth) * 0.5f - view.center.x * k,
                 static_cast<float>(screenHeight) * 0.5f + view.center.y * k};
    order.resize(sprites.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t i, std::uint32_t j) {
      const WorldSprite& x = sprites[i];
      const WorldSprite& y = sprites[j];
      if (x.layer != y.layer) return x.layer < y.layer;
      if (x.order != y.order) return x.order < y.order;
      if (x.z != y.z) return x.z > y.z;  // farther first: smaller z ends on top
      return x.sequence < y.sequence;
    });
    maskQuads.resize(masks.size());
    maskOk.resize(masks.size());
    for (std::size_t m = 0; m < masks.size(); ++m) {
      maskOk[m] = masks[m].sprite && Place(masks[m], vm, false, false, maskQuads[m]);
      maskQuads[m].alphaCutoff = masks[m].alphaCutoff;
    }
    list.maskQuads = maskQuads;
    list.quads.reserve(sprites.size());
    list.worldOrder.reserve(sprites.size());
  }

  std::vector<int> applicable;
  auto emitWorld = [&](std::uint32_t i) {
    const WorldSprite& s = sprites[i];
    DrawQuad q;
    if (!s.sprite || !Place(s, vm, s.flipX, s.flipY, q)) return;
    q.color = s.color;
    if (s.mask == SpriteMaskInteraction::None) {
      list.worldOrder.push_back(s.sprite);
      list.commands.push_back({Kind::Quad, static_cast<int>(list.quads.size()), -1});
      list.quads.push_back(q);
      return;
    }
    applicable.clear();
    for (std::size_t m = 0; m < masks.size(); ++m)
      if (maskOk[m] && InRange(masks[m], s.layer, s.order)) applicable.push_back(static_cast<int>(m));
    if (applicable.empty()) {
      // Nothing covers it: inside-only renderers vanish, outside-only ones show whole.
      if (s.mask == SpriteMaskInteraction::VisibleOutsideMask) {
        list.worldOrder.push_back(s.sprite);
        list.commands.push_back({Kind::Quad, static_cast<int>(list.quads.size()), -1});
        list.quads.push_back(q);
      }
      return;
    }
    const bool extend = !list.commands.empty() && list.commands.back().kind == Kind::MaskedGroup &&
                        list.groups.back().interaction == s.mask && list.groups.back().masks == applicable;
    if (!extend) {
      MaskedGroup g;
      g.first = static_cast<int>(list.groupQuads.size());
      g.interaction = s.mask;
      g.masks = applicable;
      list.commands.push_back({Kind::MaskedGroup, static_cast<int>(list.groups.size()), -1});
      list.groups.push_back(std::move(g));
    }
    list.worldOrder.push_back(s.sprite);
    list.groupQuads.push_back(q);
    ++list.groups.back().count;
  };

  // Layers from the overlay start on are drawn over the UI (transitions,
  // celebrations); `order` is sorted by layer, so they form its tail.
  const int overlayFrom = SortingLayers::overlayStart();
  std::size_t split = order.size();
  if (overlayFrom >= 0)
    split = static_cast<std::size_t>(std::find_if(order.begin(), order.end(), [&](std::uint32_t i) {
                                       return sprites[i].layer >= overlayFrom;
                                     }) - order.begin());
  for (std::size_t n = 0; n < split; ++n) emitWorld(order[n]);

  const auto& items = queue.screenItems();
  const auto& clips = queue.clips();
  for (const Rect& c : clips)
    list.clips.push_back({c.x, static_cast<float>(screenHeight) - c.yMax(), c.width, c.height});
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    if (item.kind == RenderQueue::ScreenItem::Kind::Text) {
      list.commands.push_back({Kind::Text, static_cast<int>(i), item.clip});
      continue;
    }
    const ScreenQuad& sq = item.quad;
    DrawQuad q = PlaceScreenRect(sq.rect, sq.pivot, sq.rotation, screenHeight);
    q.sprite = sq.sprite;
    q.uv = sq.uv;
    q.color = sq.color;
    q.flipX = sq.flipX;
    q.flipY = sq.flipY;
    if (sq.sprite && sq.sprite->size().x > 0 && sq.uv.width > 0)
      q.rasterScale = std::abs(sq.rect.width) / (sq.uv.width * sq.sprite->size().x);
    list.commands.push_back({Kind::Quad, static_cast<int>(list.quads.size()), item.clip});
    list.quads.push_back(q);
  }
  for (std::size_t n = split; n < order.size(); ++n) emitWorld(order[n]);
  return list;
}

}  // namespace engine
