/*
 * Copies a game object with its components and children, then places the copy under a parent or in
 * the active scene. An identity is first reserved for each object and component of the source; the
 * copies then take those identities through the active CloneScope. InstantiateCore, which both
 * overloads call, attaches and poses the finished tree before its final activation step.
 */
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"

namespace engine {
namespace {

// Covers the whole tree before anything is copied: a Ref to a part copied later can only be
// redirected if its pair is already in the scope.
void ReserveTree(const GameObject* go, CloneScope& scope) {
  scope.ReserveFor(go->id());
  for (const auto& c : go->components()) scope.ReserveFor(c->id());
  for (const auto& child : go->children()) ReserveTree(child.get(), scope);
}

}  // namespace

// Builds the copy detached from every scene, so no callback runs until the
// whole tree exists and every reference has been redirected.
std::unique_ptr<GameObject> CopyTree(const GameObject* source, CloneScope& scope) {
  std::unique_ptr<GameObject> copy(new GameObject(source->name(), scope.Mapped(source->id())));
  copy->tag_ = source->tag_;
  copy->activeSelf_ = source->activeSelf_;
  for (const auto& c : source->components()) {
    if (c.get() == source->transform()) {
      auto t = std::make_unique<Transform>(*source->transform());
      t->gameObject_ = copy.get();
      copy->transform_ = t.get();
      // Goes to the front because Candidates skips the transform only when it is the first entry.
      copy->components_.insert(copy->components_.begin(), std::move(t));
      continue;
    }
    // The identity reserved for a skipped component is released when the scope ends, so Refs
    // redirected to it read as null.
    if (!c->clone_) {
      Log::Error("Component on '{}' cannot be copied; the copy goes without it", source->name());
      continue;
    }
    std::unique_ptr<Component> cc = c->clone_(*c);
    cc->gameObject_ = copy.get();
    cc->ticks_ = c->ticks_;
    copy->components_.push_back(std::move(cc));
  }
  for (const auto& child : source->children()) {
    std::unique_ptr<GameObject> kid = CopyTree(child.get(), scope);
    kid->parent_ = copy.get();
    copy->children_.push_back(std::move(kid));
  }
  return copy;
}

GameObject* InstantiateCore(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vec3* position, const float* rotation) {
  if (!original) {
    Log::Error("The object to instantiate is null");
    return nullptr;
  }
  std::unique_ptr<GameObject> copy;
  {
    // The scope must close before the copy is attached and activated: while it is open, copying a
    // Ref to the original yields one to the copy.
    CloneScope scope;
    ReserveTree(original, scope);
    copy = CopyTree(original, scope);
  }
  GameObject* go = copy.get();
  go->name_ = original->name() + "(Clone)";
  auto& rt = Runtime::Current();
  const Vec3 worldPos = original->transform()->position();
  const float worldRot = original->transform()->rotation();
  if (parent) {
    parent->gameObject()->AdoptChild(std::move(copy));
  } else {
    go->SetSceneRecursive(rt.activeScene());
    rt.activeScene()->roots_.push_back(std::move(copy));
  }
  Transform* t = go->transform();
  // A given position wins over worldPositionStays, and a null rotation then means 0.
  if (position) {
    t->SetPosition(*position);
    t->SetRotation(rotation ? *rotation : 0.0f);
  } else if (worldPositionStays) {
    t->SetPosition(worldPos);
    t->SetRotation(worldRot);
  }
  go->RefreshActive();
  return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return InstantiateCore(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation, Transform* parent) {
  return InstantiateCore(original, parent, false, &position, &rotation);
}

}  // namespace engine
