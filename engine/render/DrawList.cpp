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

// The scale of the map along the sprite's x axis and across it (negative
// when mirrored); false when the placement has no area.
template <class Item>
bool Scales(const Item& item, float& sx, float& sy) {
  sx = std::hypot(item.a, item.b);
  if (sx <= 0) return false;
  sy = (item.a * item.d - item.b * item.c) / sx;
  return sy != 0;
}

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
  float sx, sy;
  if (!Scales(item, sx, sy)) return false;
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

// Whether Place would succeed. A map of ordinary size with a determinant
// well away from zero passes without the square root: its x scale is
// positive and finite, and the determinant over it cannot round to zero.
// Everything else (NaN included) asks Scales as Place does.
template <class Item>
bool Placeable(const Item& item) {
  if (!item.sprite) return false;
  const float big = std::max(std::abs(item.a), std::abs(item.b));
  const float det = item.a * item.d - item.b * item.c;
  if (big > 0 && big <= 1e18f && std::abs(det) >= 1e-20f) return true;
  float sx, sy;
  return Scales(item, sx, sy);
}

// Farther first within a layer and order: smaller z ends on top.
std::vector<std::uint32_t> SortedWorldOrder(const std::vector<WorldSprite>& sprites) {
  std::vector<std::uint32_t> order(sprites.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t i, std::uint32_t j) {
    const WorldSprite& x = sprites[i];
    const WorldSprite& y = sprites[j];
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.order != y.order) return x.order < y.order;
    if (x.z != y.z) return x.z > y.z;
    return x.sequence < y.sequence;
  });
  return order;
}

// The world part of one Build: the view, the sprites in draw order and the
// placed masks, emitting into the list.
class WorldPass {
 public:
  WorldPass(RenderQueue& queue, int screenWidth, int screenHeight, DrawList& list)
      : sprites_(queue.worldSprites()), masks_(queue.worldMasks()), list_(list) {
    const WorldView& view = queue.view();
    if (!view.present || view.orthographicSize <= 0) return;
    list.background = view.background;
    const float k = static_cast<float>(screenHeight) / (2 * view.orthographicSize);
    vm_ = ViewMap{k, static_cast<float>(screenWidth) * 0.5f - view.center.x * k,
                  static_cast<float>(screenHeight) * 0.5f + view.center.y * k};
    order_ = SortedWorldOrder(sprites_);
    PlaceMasks();
    list.quads.reserve(sprites_.size());
    list.worldOrder.reserve(sprites_.size());
  }

  // Layers from the overlay start on are drawn over the UI (transitions,
  // celebrations); the order is sorted by layer, so they form its tail.
  std::size_t OverlaySplit() const {
    const int overlayFrom = SortingLayers::overlayStart();
    if (overlayFrom < 0) return order_.size();
    return static_cast<std::size_t>(std::find_if(order_.begin(), order_.end(), [&](std::uint32_t i) {
                                      return sprites_[i].layer >= overlayFrom;
                                    }) - order_.begin());
  }
  std::size_t size() const { return order_.size(); }

  // Emits the sprites at positions [from, to) of the draw order.
  void Emit(std::size_t from, std::size_t to) {
    for (std::size_t n = from; n < to; ++n) EmitSprite(sprites_[order_[n]]);
  }

 private:
  void PlaceMasks() {
    maskQuads_.resize(masks_.size());
    maskOk_.resize(masks_.size());
    for (std::size_t m = 0; m < masks_.size(); ++m) {
      maskOk_[m] = masks_[m].sprite && Place(masks_[m], vm_, false, false, maskQuads_[m]);
      maskQuads_[m].alphaCutoff = masks_[m].alphaCutoff;
    }
    list_.maskQuads = maskQuads_;
  }

  void AppendQuad(const WorldSprite& s, const DrawQuad& q) {
    list_.worldOrder.push_back(s.sprite);
    list_.commands.push_back({DrawList::Kind::Quad, static_cast<int>(list_.quads.size()), -1});
    list_.quads.push_back(q);
  }

  void EmitSprite(const WorldSprite& s) {
    DrawQuad q;
    if (!s.sprite || !Place(s, vm_, s.flipX, s.flipY, q)) return;
    q.color = s.color;
    if (s.mask == SpriteMaskInteraction::None) {
      AppendQuad(s, q);
      return;
    }
    applicable_.clear();
    for (std::size_t m = 0; m < masks_.size(); ++m)
      if (maskOk_[m] && InRange(masks_[m], s.layer, s.order)) applicable_.push_back(static_cast<int>(m));
    if (applicable_.empty()) {
      // Nothing covers it: inside-only renderers vanish, outside-only ones show whole.
      if (s.mask == SpriteMaskInteraction::VisibleOutsideMask) AppendQuad(s, q);
      return;
    }
    AppendMasked(s, q);
  }

  // Into the open group when it has the same interaction and masks.
  void AppendMasked(const WorldSprite& s, const DrawQuad& q) {
    const bool extend = !list_.commands.empty() && list_.commands.back().kind == DrawList::Kind::MaskedGroup &&
                        list_.groups.back().interaction == s.mask && list_.groups.back().masks == applicable_;
    if (!extend) {
      DrawList::MaskedGroup g;
      g.first = static_cast<int>(list_.groupQuads.size());
      g.interaction = s.mask;
      g.masks = applicable_;
      list_.commands.push_back({DrawList::Kind::MaskedGroup, static_cast<int>(list_.groups.size()), -1});
      list_.groups.push_back(std::move(g));
    }
    list_.worldOrder.push_back(s.sprite);
    list_.groupQuads.push_back(q);
    ++list_.groups.back().count;
  }

  const std::vector<WorldSprite>& sprites_;
  const std::vector<WorldMask>& masks_;
  DrawList& list_;
  ViewMap vm_{};
  std::vector<std::uint32_t> order_;
  std::vector<DrawQuad> maskQuads_;
  std::vector<bool> maskOk_;
  std::vector<int> applicable_;
};

// The UI: clips, then every screen item in submission order.
void EmitScreen(RenderQueue& queue, int screenHeight, DrawList& list) {
  for (const Rect& c : queue.clips())
    list.clips.push_back({c.x, static_cast<float>(screenHeight) - c.yMax(), c.width, c.height});
  const auto& items = queue.screenItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    if (item.kind == RenderQueue::ScreenItem::Kind::Text) {
      list.commands.push_back({DrawList::Kind::Text, static_cast<int>(i), item.clip});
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
    list.commands.push_back({DrawList::Kind::Quad, static_cast<int>(list.quads.size()), item.clip});
    list.quads.push_back(q);
  }
}

}  // namespace

std::size_t DrawList::WorldQuadCount(RenderQueue& queue) {
  const WorldView& view = queue.view();
  if (!view.present || view.orthographicSize <= 0) return 0;
  const auto& masks = queue.worldMasks();
  const auto covered = [&](const WorldSprite& s) {
    return std::any_of(masks.begin(), masks.end(),
                       [&](const WorldMask& m) { return Placeable(m) && InRange(m, s.layer, s.order); });
  };
  std::size_t count = 0;
  for (const WorldSprite& s : queue.worldSprites()) {
    if (!Placeable(s)) continue;
    // As EmitSprite: a masked sprite no mask covers shows only if it shows outside masks.
    if (s.mask == SpriteMaskInteraction::None || s.mask == SpriteMaskInteraction::VisibleOutsideMask || covered(s))
      ++count;
  }
  return count;
}

DrawList DrawList::Build(RenderQueue& queue, int screenWidth, int screenHeight) {
  DrawList list;
  WorldPass world(queue, screenWidth, screenHeight, list);
  const std::size_t split = world.OverlaySplit();
  world.Emit(0, split);
  EmitScreen(queue, screenHeight, list);
  world.Emit(split, world.size());
  return list;
}

}  // namespace engine
