/*
 * Gives engine objects their identities and tracks which of them are alive. A slot is reserved,
 * bound to an object and later released; release changes its generation, so the old id stops
 * matching. Constructors take a slot and the destructor returns it, while an active CloneScope
 * decides which slot a copy gets.
 */
#include "engine/core/Object.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/log/Fatal.hpp"

namespace engine {

// Reuses the slot freed last, or appends one: a fresh table holds only slot 0, so the first id is
// index 1, generation 1. Find gives null for it until an object is bound.
ObjectId ObjectTable::Reserve() {
  auto& t = slots();
  auto& free = freeList();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.size());
    t.emplace_back();
  }
  return {index, t[index].generation};
}

ObjectId ObjectTable::Register(Object* object) {
  ObjectId id = Reserve();
  slots()[id.index].object = object;
  return id;
}

void ObjectTable::Bind(ObjectId reserved, Object* object) {
  Slot& s = slots()[reserved.index];
  Require(s.generation == reserved.generation && s.object == nullptr,
          "object table: an identity bound twice, or after it was released");
  s.object = object;
}

void ObjectTable::Release(ObjectId id) {
  auto& t = slots();
  // Ignoring outdated ids keeps a slot from entering the free list twice: releasing {5, 1} moves
  // slot 5 to generation 2, so a second release of {5, 1} returns here.
  if (id.index == 0 || id.index >= t.size() || t[id.index].generation != id.generation) return;
  Slot& s = t[id.index];
  s.object = nullptr;
  // A new object in this slot must never revive an old handle.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  freeList().push_back(id.index);
  ++releases_;
}

std::size_t ObjectTable::LiveCount() {
  std::size_t n = 0;
  for (const auto& s : slots())
    if (s.object) ++n;
  return n;
}

Object::Object() : id_(ObjectTable::Register(this)) {}

Object::Object(ObjectId reserved) {
  if (reserved && ObjectTable::Find(reserved) == nullptr) {
    ObjectTable::Bind(reserved, this);
    id_ = reserved;
  } else {
    id_ = ObjectTable::Register(this);
  }
}

Object::Object(const Object& other) {
  if (auto* scope = CloneScope::Active()) {
    id_ = scope->Mapped(other.id_);
    // Mapped returns the source's own id when nothing was reserved, and a second copy of one
    // source finds the reserved id taken; both cases get a new id below.
    if (id_ != other.id_ && ObjectTable::Find(id_) == nullptr) {
      ObjectTable::Bind(id_, this);
      return;
    }
  }
  id_ = ObjectTable::Register(this);
}

Object::~Object() { ObjectTable::Release(id_); }

void Object::Destroy(Object* object) {
  if (!object || object->destroying_) return;
  Runtime::Current().QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || object->destroying_) return;
  object->DestroyNow();
}

CloneScope::CloneScope() : previous_(active_) { active_ = this; }

CloneScope::~CloneScope() {
  active_ = previous_;
  // Identities reserved but never taken go back to the table.
  for (const auto& p : pairs_)
    if (ObjectTable::Find(p.to) == nullptr) ObjectTable::Release(p.to);
}

ObjectId CloneScope::ReserveFor(ObjectId source) {
  ObjectId id = ObjectTable::Reserve();
  pairs_.push_back({source, id});
  return id;
}

// Ids without a pair come back unchanged, so Refs to objects outside the copied tree keep their
// target.
ObjectId CloneScope::Mapped(ObjectId source) const {
  for (const auto& p : pairs_)
    if (p.from == source) return p.to;
  return source;
}

}  // namespace engine
