#pragma once
// Position, rotation (degrees about z) and scale of a game object, local to
// its parent. Every game object has exactly one, created with it.
//
// The hierarchy itself belongs to GameObject; the Transform exposes it the
// way scene code usually walks it (parent, children, sibling order).

#include "engine/core/Component.hpp"
#include "engine/math/ChangedValue.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

// 2D affine map plus z, the world placement of a transform.
struct Placement {
  float a = 1, b = 0, c = 0, d = 1;  // columns: x axis (a, b), y axis (c, d)
  float tx = 0, ty = 0;
  float z = 0, scaleZ = 1;

  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + scaleZ * p.z}; }
  Vec3 ApplyInverse(Vec3 p) const;
  Placement Then(const Placement& local) const;  // this * local
};

// The world placement is kept until something changes it: setting a local
// value, or moving the object (or one of its ancestors) to another parent.
// Setting the value already held changes nothing, so code that re-applies
// the same position every frame keeps the cache.
class Transform final : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { Assign(localPosition_, p); }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { Assign(localEuler_, e); }
  float localRotation() const { return localEuler_.z; }
  void SetLocalRotation(float degrees) { Assign(localEuler_.z, degrees); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { Assign(localScale_, s); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  // world rotation about z, degrees
  void SetRotation(float degrees);
  Vec3 eulerAngles() const { return {localEuler_.x, localEuler_.y, rotation()}; }
  void SetEulerAngles(Vec3 e);
  Vec3 lossyScale() const;

  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetLocalRotation(localEuler_.z + degrees); }

  Vec3 TransformPoint(Vec3 local) const { return WorldPlacement().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldPlacement().ApplyInverse(world); }
  Placement LocalPlacement() const;
  Placement WorldPlacement() const {
    if (world_.stale) RefreshWorld();
    return world_.value;
  }

  Transform* parent() const;
  // Keeps the world position, rotation and scale when `worldPositionStays`.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root() const;

 private:
  friend class GameObject;

  // A copied transform sits in another tree: its copy starts out stale.
  struct WorldCache {
    Placement value;
    bool stale = true;
    WorldCache() = default;
    WorldCache(const WorldCache&) {}
    WorldCache& operator=(const WorldCache&) {
      stale = true;
      return *this;
    }
  };

  template <class V>
  void Assign(V& field, V value) {
    if (StoreIfChanged(field, value)) MarkWorldStale();
  }
  // Stale nodes only have stale descendants, so the walk stops at the first
  // node that already is.
  void MarkWorldStale();
  void RefreshWorld() const;

  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  mutable WorldCache world_;
};

}  // namespace engine
