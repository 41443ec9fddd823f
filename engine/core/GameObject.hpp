#pragma once
// A named node of a scene: it owns its components and its children.
//
//   GameObject* go = GameObject::Create("Cart", parent);   // owned by parent
//   auto* cart = go->AddComponent<Cart>();
//   Object::Destroy(go);                                    // end of frame
//
// Raw pointers returned here are valid until the object is destroyed; keep a
// Ref<GameObject> across frames.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new object as a child of `parent`, or as a root of the active scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string_view tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... A>
  T* AddComponent(A&&... args);

  // First component that is a T (classes or interfaces), or null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parentObject() const { return parent_; }

  // Active objects only, in every loaded scene and those that survive loads.
  static GameObject* Find(std::string_view name);

  // Moves on whenever any tree changes shape: an object joins, leaves or
  // moves among its siblings, turns on or off, or a component is added,
  // removed, enabled or disabled. What is worked out from a tree (UI
  // layout) is kept while it stays the same.
  static std::uint64_t treeVersion() { return treeVersion_; }

 private:
  friend class Transform;
  friend class Component;
  friend class Scene;
  friend class Runtime;
  friend class SceneManager;
  friend class Templates;
  friend std::unique_ptr<GameObject> CopyTree(const GameObject*, CloneScope&);
  friend GameObject* InstantiateCore(const GameObject*, Transform*, bool, const Vec3*, const float*);
  GameObject(std::string name, ObjectId reserved);
  void DestroyNow() override;

  Component* Attach(std::unique_ptr<Component> component, bool ticks);
  void DetachComponent(Component* component);
  void RefreshActive();
  std::unique_ptr<GameObject> TakeFromParent();
  void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
  void SetSceneRecursive(Scene* scene);
  bool parentActive() const;

  // Components that keep Component's empty Start, Update and LateUpdate stay
  // out of the frame loops. One replaced where this cannot see it (private
  // or protected) counts as replaced.
  template <class T>
  static constexpr bool KeepsEmptyFrameCallbacks() {
    using Callback = void (Component::*)();
    return requires {
      requires std::is_same_v<decltype(&T::Start), Callback> && std::is_same_v<decltype(&T::Update), Callback> &&
                   std::is_same_v<decltype(&T::LateUpdate), Callback>;
    };
  }

  struct Components {
    std::vector<std::unique_ptr<Component>>::const_iterator first, last;
    auto begin() const { return first; }
    auto end() const { return last; }
  };
  template <class T>
  Components Candidates() const;
  template <class T>
  static void Collect(const GameObject* go, bool includeInactive, std::vector<T*>& out);
  static void TreeChanged() { ++treeVersion_; }

  static inline std::uint64_t treeVersion_ = 0;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = owned.get();
  // A component that cannot be copied is left out of template copies.
  if constexpr (std::is_copy_constructible_v<T>) {
    raw->clone_ = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  Attach(std::move(owned), !std::is_same_v<T, Transform> && !KeepsEmptyFrameCallbacks<T>());
  return raw;
}

template <class T>
GameObject::Components GameObject::Candidates() const {
  auto first = components_.begin();
  // The transform comes first; it is final, so it is a T only if T is one of
  // its own classes, and looking further never needs to touch it.
  if constexpr (!std::is_base_of_v<T, Transform>)
    if (first != components_.end() && first->get() == transform_) ++first;
  return {first, components_.end()};
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : Candidates<T>())
    if (c && !c->IsDestroying())
      if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : Candidates<T>())
    if (c && !c->IsDestroying())
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::Collect(const GameObject* go, bool includeInactive, std::vector<T*>& out) {
  if (!includeInactive && !go->activeInHierarchy_) return;
  for (const auto& c : go->Candidates<T>())
    if (c && !c->IsDestroying())
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  for (const auto& child : go->children_) Collect(child.get(), includeInactive, out);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> all;
  Collect(this, includeInactive, all);
  return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> all;
  Collect(this, includeInactive, all);
  return all;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->parent_) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (auto* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
