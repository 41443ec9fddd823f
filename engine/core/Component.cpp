/*
 * Moves a component through its life: awake, registered with the runtime, unregistered, destroyed.
 * GameObject drives Activate and Deactivate as its active state changes, while SetEnabled drives
 * them for one component. User callbacks run in the middle of these steps, so the flag for a step
 * is set before its callback.
 */
#include "engine/core/Component.hpp"

#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"

namespace engine {

// Owner, awoken and registered flags keep their defaults, so a copy starts unattached and gets its
// own Awake.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), clone_(other.clone_) {}

std::int32_t Component::TypeIndexOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::int32_t> indices;
  // The size is read before the insertion: the first class gets 0, the second 1, and a known class
  // keeps its number.
  return indices.try_emplace(type, static_cast<std::int32_t>(indices.size())).first->second;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject::TreeChanged();
  // On an inactive object only the flag changes; Activate reads it once the object becomes active.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
  if (enabled) {
    Activate();
  } else {
    Deactivate();
  }
}

bool Component::Activate() {
  const ObjectId self = id();
  if (!awoken_) {
    awoken_ = true;
    Awake();
    // Awake may have destroyed this component, so the table is asked before any member is read.
    if (!ObjectTable::Find(self)) return false;
  }
  if (enabled_ && !registered_ && !destroying_ && gameObject_->activeInHierarchy()) {
    registered_ = true;
    Runtime::Current().Register(this);
    OnEnable();
  }
  return ObjectTable::Find(self) != nullptr;
}

void Component::Deactivate() {
  if (!registered_) return;
  registered_ = false;
  Runtime::Current().Unregister(this);
  OnDisable();
}

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
    Log::Warning("Coroutine couldn't be started because the game object '{}' is inactive", name());
    return {};
  }
  return Runtime::Current().StartCoroutine(this, std::move(coroutine));
}

void Component::StopCoroutine(const CoroutineHandle& handle) { Runtime::Current().StopCoroutine(handle); }

void Component::StopAllCoroutines() { Runtime::Current().StopCoroutinesOf(this); }

void Component::DestroyNow() {
  if (destroying_ || !gameObject_) return;
  if (gameObject_->transform() == this) {
    Log::Error("A Transform cannot be destroyed apart from its game object ('{}')", name());
    return;
  }
  destroying_ = true;
  GameObject::TreeChanged();
  Deactivate();
  Runtime::Current().StopCoroutinesOf(this);
  if (awoken_) OnDestroy();
  // Erases the owning pointer and so deletes this component; nothing may follow.
  gameObject_->DetachComponent(this);
}

}  // namespace engine
