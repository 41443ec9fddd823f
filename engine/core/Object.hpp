#pragma once
// Base of everything that lives in a scene: game objects and components.
//
// Every object has a slot in the object table; a `Ref<T>` names the slot and
// its generation, so it reads as null once the object is destroyed, even if
// the slot is reused by a newer object.
//
// Objects are owned by their parent (game objects) or their game object
// (components); nothing else deletes them. Destroy() is deferred to the end of
// the frame; DestroyImmediate() acts at once.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

class Object {
 public:
  Object();
  // Takes an identity reserved beforehand (template copies), or a new one.
  explicit Object(ObjectId reserved);
  virtual ~Object();
  // Copying an object makes a new identity; while a template is being copied
  // the new identity is the one reserved for the source (see CloneScope).
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  bool IsDestroying() const { return destroying_; }

  // Deferred: the object is destroyed at the end of the current frame.
  static void Destroy(Object* object);
  static void DestroyImmediate(Object* object);

 protected:
  friend class Runtime;
  friend class GameObject;
  virtual void DestroyNow() = 0;
  bool destroying_ = false;

 private:
  ObjectId id_;
};

// One entry of the object table. Defined outside the table so the table's
// static members can be initialised in the class (clang needs the slot's
// default member initialisers complete by then).
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// The table behind weak handles. Main thread only.
class ObjectTable {
 public:
  static ObjectId Register(Object* object);
  static void Bind(ObjectId reserved, Object* object);
  static ObjectId Reserve();
  static void Release(ObjectId id);
  static Object* Find(ObjectId id) {
    const auto& t = *table_;
    if (id.index >= t.size()) return nullptr;
    const Slot& s = t[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();
  // Grows with every object gone: while it stands still, an object found
  // alive before still is.
  static std::uint64_t ReleaseCount() { return releases_; }

 private:
  using Slot = ObjectSlot;
  static std::vector<Slot>& slots() { return *table_; }
  static std::vector<std::uint32_t>& freeList() { return *free_; }
  // Never freed: objects destroyed during static teardown still find it.
  static inline std::vector<Slot>* table_ = new std::vector<Slot>(1);  // slot 0 is never used
  static inline std::vector<std::uint32_t>* free_ = new std::vector<std::uint32_t>();
  static inline std::uint64_t releases_ = 0;
};

// While alive, copies of objects take the identities reserved for their
// sources, and Ref copies that name a source are redirected to its copy. This
// is how a template copy's internal references end up pointing at the copy.
class CloneScope {
 public:
  CloneScope();
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;

  ObjectId ReserveFor(ObjectId source);
  ObjectId Mapped(ObjectId source) const;

  static CloneScope* Active() { return active_; }

 private:
  struct Pair {
    ObjectId from, to;
  };
  std::vector<Pair> pairs_;
  CloneScope* previous_;
  static inline CloneScope* active_ = nullptr;
};

}  // namespace engine
