/*
 * Turns local position, rotation and scale into world placements and back, and moves objects
 * within the hierarchy. World placements are computed on demand through the parent chain and
 * cached; a changed local value marks the cache stale for the object and everything below it. The
 * world setters convert their argument to the parent's space and store it through the local
 * setters, so that marking happens there too. Reparenting and reordering move the owning pointers
 * between the lists held by parent objects and scenes.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/log/Log.hpp"

namespace engine {

// Undoes the offset, then the 2x2 part. With a = d = 2, b = c = 0 and tx = 10, world x 14 becomes
// 2 * (14 - 10) / 4 = 2. A zero determinant has no inverse and gives the zero vector; a zero
// scaleZ only zeroes z.
Vec3 Placement::ApplyInverse(Vec3 p) const {
  const float det = a * d - b * c;
  if (det == 0) return {0, 0, 0};
  const float x = p.x - tx, y = p.y - ty;
  return {(d * x - c * y) / det, (-b * x + a * y) / det, scaleZ == 0 ? 0 : (p.z - z) / scaleZ};
}

// The argument is applied first and this placement second, so the parent stands on the left. A
// parent scaled by 2 at x 10 puts a child with local x 3 at 2 * 3 + 10 = 16.
Placement Placement::Then(const Placement& l) const {
  Placement r;
  r.a = a * l.a + c * l.b;
  r.b = b * l.a + d * l.b;
  r.c = a * l.c + c * l.d;
  r.d = b * l.c + d * l.d;
  r.tx = a * l.tx + c * l.ty + tx;
  r.ty = b * l.tx + d * l.ty + ty;
  r.z = z + scaleZ * l.z;
  r.scaleZ = scaleZ * l.scaleZ;
  return r;
}

// Scales, then rotates, then translates. Only the z angle enters the matrix; x and y angles are
// stored but do not affect the placement.
Placement Transform::LocalPlacement() const {
  const float rad = localEuler_.z * kDegToRad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  Placement p;
  p.a = cs * localScale_.x;
  p.b = sn * localScale_.x;
  p.c = -sn * localScale_.y;
  p.d = cs * localScale_.y;
  p.tx = localPosition_.x;
  p.ty = localPosition_.y;
  p.z = localPosition_.z;
  p.scaleZ = localScale_.z;
  return p;
}

// Asking the parent for its placement refreshes stale ancestors first, so a node is never fresh
// below a stale one. MarkWorldStale relies on this when it stops early.
void Transform::RefreshWorld() const {
  const Transform* p = parent();
  world_.value = p ? p->WorldPlacement().Then(LocalPlacement()) : LocalPlacement();
  world_.stale = false;
}

void Transform::MarkWorldStale() {
  if (world_.stale) return;
  world_.stale = true;
  if (const GameObject* go = gameObject())
    for (const auto& child : go->children_) child->transform()->MarkWorldStale();
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->WorldPlacement().Apply(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->WorldPlacement().ApplyInverse(world) : world);
}

// Angles are summed without wrapping: 350 below a parent at 20 reads as 370.
float Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() + localEuler_.z : localEuler_.z;
}

void Transform::SetRotation(float degrees) {
  const Transform* p = parent();
  SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

void Transform::SetEulerAngles(Vec3 e) {
  SetLocalEulerAngles({e.x, e.y, localEuler_.z});
  SetRotation(e.z);
}

// Multiplied per axis up the chain, with rotations left out.
Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::parent() const {
  GameObject* go = gameObject();
  return go && go->parent_ ? go->parent_->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (newParent == parent()) return;
  // IsChildOf walks up from the new parent; finding this object there would mean a cycle, with the
  // subtree owning itself.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    Log::Error("Cannot make '{}' a child of its own descendant '{}'", go->name(), newParent->gameObject()->name());
    return;
  }
  // World values and scene are read before detaching, as they depend on the old place in the tree.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  Scene* scene = go->scene_;
  std::unique_ptr<GameObject> self = go->TakeFromParent();
  if (!self) return;
  if (newParent) {
    newParent->gameObject()->AdoptChild(std::move(self));
  } else {
    go->SetSceneRecursive(scene);
    scene->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
    // Dividing by the parent's scale keeps the world scale: 6 below a parent of 2 becomes 3. A
    // parent axis of zero cannot be divided out, so the value is stored as it is.
    auto div = [](float v, float s) { return s == 0 ? v : v / s; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  go->RefreshActive();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = gameObject()->children_;
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return kids[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view childName) const {
  for (const auto& child : gameObject()->children_)
    if (child->name() == childName) return child->transform();
  return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

namespace {
// Finds the list that owns the object: the parent's children, or the scene's roots for an object
// without a parent. Null means it is in neither.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* go) {
  if (go->parentObject()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&go->parentObject()->children());
  if (go->scene()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&go->scene()->roots());
  return nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  auto* list = SiblingList(go);
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == go) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  auto* list = SiblingList(go);
  if (!list || list->empty()) return;
  const int from = GetSiblingIndex();
  const int last = static_cast<int>(list->size()) - 1;
  // `to` is the index after the move. Taking A from 0 to 2 in A, B, C leaves B, C, and inserting
  // at 2 gives B, C, A; the clamp keeps the insertion point within the shortened list.
  const int to = std::clamp(index, 0, last);
  if (from == to) return;
  std::unique_ptr<GameObject> self = std::move((*list)[static_cast<std::size_t>(from)]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(self));
  GameObject::TreeChanged();
}

void Transform::SetAsLastSibling() {
  auto* list = SiblingList(gameObject());
  if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

}  // namespace engine
