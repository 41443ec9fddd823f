#pragma once
// The world's hit areas: circles and boxes that catch the pointer. Only
// enabled hit areas on active objects take part. When several lie under the
// pointer, the one drawn on top wins: the sorting layer, then the sorting
// order, then the depth (smaller z in front) of the sprite renderers on the
// hit area's object and below it (the frontmost of them), else on its nearest
// parent with one. Hit areas without any renderer lie below all others.
//
//   auto* hit = go->AddComponent<engine::CircleCollider2D>();
//   hit->SetRadius(0.6f);
//   engine::Collider2D* top = engine::Collider2D::TopAt({1.2f, -0.5f});
//
// Owned by its game object; enabled ones are kept in a registry, so hit tests
// never walk the scene.

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/Registry.hpp"

namespace engine {

class Collider2D : public Component, public Registered<Collider2D> {
 public:
  ~Collider2D() override;

  // Centre of the area relative to the object, in its local units.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }

  virtual bool OverlapPoint(Vec2 world) const = 0;
  // World-space box around the area.
  virtual Rect bounds() const = 0;
  Vec2 worldCenter() const;

  // Where the area sorts among others; greater is in front.
  struct SortKey {
    int layer = -1;  // -1: no renderer
    int order = 0;
    float z = 0;
    std::uint32_t serial = 0;
    bool InFrontOf(const SortKey& o) const;
  };
  SortKey sortKey() const;

  // Enabled hit areas on active objects containing `world`, frontmost first.
  static std::vector<Collider2D*> AllAt(Vec2 world);
  static Collider2D* TopAt(Vec2 world);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 offset_;
};

// A circle; its radius scales with the larger of the object's world scales.
class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r < 0 ? 0 : r; }
  bool OverlapPoint(Vec2 world) const override;
  Rect bounds() const override;

 private:
  float worldRadius() const;
  float radius_ = 0.5f;
};

// A box in the object's local space: it turns and scales with the object.
class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = {s.x < 0 ? 0 : s.x, s.y < 0 ? 0 : s.y}; }
  bool OverlapPoint(Vec2 world) const override;
  Rect bounds() const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
