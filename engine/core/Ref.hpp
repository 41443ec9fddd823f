#pragma once
// Weak handle to an engine object. `if (ref)` is the liveness test: a handle
// to a destroyed object reads as null. Keep Refs, never raw pointers, across
// frames.
//
//   engine::Ref<Transform> target = other->transform();
//   if (target) target->SetPosition(...);

#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : id_(Remap(other.id())) {}

  Ref(const Ref& other) : id_(Remap(other.id_)) {}
  Ref& operator=(const Ref& other) {
    id_ = Remap(other.id_);
    return *this;
  }

  T* get() const {
    Object* o = ObjectTable::Find(id_);
    return static_cast<T*>(o);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  ObjectId id() const { return id_; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // Checked downcast: null when the object is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  static ObjectId Remap(ObjectId id) {
    if (auto* scope = CloneScope::Active()) return scope->Mapped(id);
    return id;
  }
  ObjectId id_;
};

}  // namespace engine
