#pragma once
// Components give game objects their behaviour. Override the callbacks you
// need; the engine calls them in this order:
//   Awake (once, when the object is first active), OnEnable, Start (once,
//   before the first Update after creation), Update and LateUpdate (every
//   frame while active and enabled), OnDisable, OnDestroy.
//
//   class Spinner : public engine::Component {
//     void Update() override { transform()->Rotate(90 * Time::deltaTime()); }
//   };
//   go->AddComponent<Spinner>();
//
// A component is owned by its game object. Keep `Ref<T>` to other objects,
// never raw pointers: template copies redirect Refs to their own parts.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>
#include <memory>
#include <typeinfo>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class GameObject;
class Transform;
class CloneScope;
class Coroutine;
class CoroutineHandle;

class Component;
// Copies a component through its copy constructor (template copies).
using CloneFn = std::unique_ptr<Component> (*)(const Component&);

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  // Disabled components get no Update and no OnEnable; toggling calls
  // OnEnable/OnDisable when the object is active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return registered_; }

  // A small number for this component's class, the same for every component
  // of that class; component lookups key their answers by it.
  std::int32_t typeIndex() const {
    if (typeIndex_ < 0) typeIndex_ = TypeIndexOf(typeid(*this));
    return typeIndex_;
  }

  // Timed sequences owned by this component. They stop when its object is
  // deactivated or destroyed.
  CoroutineHandle StartCoroutine(Coroutine coroutine);
  void StopCoroutine(const CoroutineHandle& handle);
  void StopAllCoroutines();

  // Runs `fn` after `seconds` of game time, unless this component dies first.
  template <class F>
  void Invoke(F fn, float seconds);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend std::unique_ptr<GameObject> CopyTree(const GameObject*, CloneScope&);
  void DestroyNow() override;
  static std::int32_t TypeIndexOf(const std::type_info& type);
  // Awake once, then OnEnable when enabled on an active object. False when
  // the component was destroyed by its own callbacks.
  bool Activate();
  // OnDisable, when OnEnable ran.
  void Deactivate();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool registered_ = false;   // OnEnable called and not yet OnDisable
  bool ticks_ = false;        // overrides Start, Update or LateUpdate
  std::int32_t tickIndex_ = -1;
  // Set on the first lookup, when the object is whole (not while it is being
  // made or taken apart, when typeid names a base).
  mutable std::int32_t typeIndex_ = -1;
  CloneFn clone_ = nullptr;
};

namespace cast_detail {
inline constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN, kNotA = PTRDIFF_MAX;
// Where T sits in each component class, by type index; main thread only, as
// components are. Constant-initialised, so reading it needs no guard.
template <class T>
constinit inline std::vector<std::ptrdiff_t> offsets{};

// The first lookup of a pair: kept out of line so the remembered path stays
// small enough to inline into every component lookup.
template <class T>
[[gnu::noinline]] T* FirstCast(Component* component) {
  auto& table = offsets<std::remove_cv_t<T>>;
  const auto index = static_cast<std::size_t>(component->typeIndex());
  if (index >= table.size()) table.resize(index + 1, kUnknown);
  T* cast = dynamic_cast<T*>(component);
  table[index] = cast ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(cast)) - reinterpret_cast<char*>(component)
                      : kNotA;
  return cast;
}
}  // namespace cast_detail

// dynamic_cast<T*>(component), remembered per component class and target:
// the first lookup of a pair asks the language, later ones add an offset.
// For a given most-derived class the place of a base (or the absence of
// one) never changes, so the answer is the same as dynamic_cast's.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    const auto& table = cast_detail::offsets<std::remove_cv_t<T>>;
    const auto index = static_cast<std::size_t>(component->typeIndex());
    if (index < table.size()) {
      const std::ptrdiff_t offset = table[index];
      if (offset == cast_detail::kNotA) return nullptr;
      if (offset != cast_detail::kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
    return cast_detail::FirstCast<T>(component);
  }
}

// Every component may be switched on and off; the name exists for readers
// who know engines that distinguish the two.
using Behaviour = Component;

}  // namespace engine

#include "engine/core/Coroutine.hpp"

namespace engine {
template <class F>
void Component::Invoke(F fn, float seconds) {
  StartCoroutine([](F f, float s) -> Coroutine {
    co_await WaitForSeconds{s};
    f();
  }(std::move(fn), seconds));
}
}  // namespace engine
