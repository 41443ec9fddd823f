/*
 * Keeps the tree of game objects: a parent's child list or a scene's root list owns each linked
 * object, which in turn owns its components. RefreshActive carries activity down the tree and
 * wakes or silences components on the way; DestroyNow uses it to switch a subtree off before
 * taking it apart. Callbacks run during both walks and may delete objects, so ids are looked up
 * again before going on.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/log/Log.hpp"

namespace engine {

GameObject::GameObject(std::string name, ObjectId reserved) : Object(reserved), name_(std::move(name)) {}

GameObject::~GameObject() {
  TreeChanged();
  // Children first, then components; the transform goes last.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto& rt = Runtime::Current();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name), {}));
  GameObject* go = owned.get();
  auto t = std::make_unique<Transform>();
  go->transform_ = t.get();
  t->gameObject_ = go;
  // The transform enters first, so the destructor, which pops from the back, drops it last.
  go->components_.push_back(std::move(t));
  if (parent) {
    parent->gameObject()->AdoptChild(std::move(owned));
  } else {
    Scene* scene = rt.activeScene();
    go->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  // Must follow the linking above, since parentActive reads parent_ and scene_.
  go->RefreshActive();
  return go;
}

bool GameObject::parentActive() const {
  if (parent_) return parent_->activeInHierarchy_;
  // A root has no parent to ask; it counts as active only while its scene is live.
  return scene_ && scene_->live();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  TreeChanged();
  RefreshActive();
}

void GameObject::RefreshActive() {
  const bool want = activeSelf_ && !destroying_ && parentActive();
  // Ends the walk where nothing changes: a child switched off itself stays off when its parent
  // turns on, and its subtree is left alone.
  if (want == activeInHierarchy_) return;
  activeInHierarchy_ = want;
  TreeChanged();
  auto& rt = Runtime::Current();
  const ObjectId self = id();
  // Callbacks may add, remove or destroy components and children: walk by
  // index and stop if this object goes away.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c || c == transform_ || c->destroying_) continue;
    if (want) {
      c->Activate();
    } else {
      // Needed apart from Deactivate, which returns early for a disabled component although that
      // one may still own coroutines.
      rt.StopCoroutinesOf(c);
      c->Deactivate();
    }
    // Comes before the next check, because a deleted object's members must not be read.
    if (!ObjectTable::Find(self)) return;
    if (activeInHierarchy_ != want) return;  // a callback toggled us again
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    children_[i]->RefreshActive();
    if (!ObjectTable::Find(self)) return;
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool ticks) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->ticks_ = ticks;
  components_.push_back(std::move(component));
  TreeChanged();
  // On an inactive object Awake waits until RefreshActive reaches the component.
  if (activeInHierarchy_ && !destroying_) c->Activate();
  return c;
}

void GameObject::DetachComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
  TreeChanged();
}

std::unique_ptr<GameObject> GameObject::TakeFromParent() {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else if (scene_) {
    list = &scene_->roots_;
  }
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [&](const std::unique_ptr<GameObject>& g) { return g.get() == this; });
  if (it == list->end()) return nullptr;
  TreeChanged();
  // Ownership moves out before the erase; erasing the filled slot would delete this object. The
  // caller now decides how long it lives.
  std::unique_ptr<GameObject> self = std::move(*it);
  list->erase(it);
  parent_ = nullptr;
  transform_->MarkWorldStale();
  return self;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  child->transform_->MarkWorldStale();
  child->SetSceneRecursive(scene_);
  // With three children, index 1 makes the child second, while -1 or 3 appends it. Activity is not
  // updated here; Create calls RefreshActive afterwards.
  if (index < 0 || index >= static_cast<int>(children_.size())) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
  TreeChanged();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

namespace {
// Only lists the subtree, parents before children; DestroyNow sets the flags later.
void MarkDestroying(GameObject* go, std::vector<GameObject*>& order) {
  order.push_back(go);
  for (const auto& child : go->children()) MarkDestroying(child.get(), order);
}
}  // namespace

void GameObject::DestroyNow() {
  if (destroying_) return;
  std::vector<GameObject*> subtree;
  MarkDestroying(this, subtree);
  // Ids outlast the objects: a callback may delete part of the subtree, and a raw pointer would
  // then dangle.
  std::vector<ObjectId> ids;
  ids.reserve(subtree.size());
  for (GameObject* go : subtree) ids.push_back(go->id());
  // Disable everything first (parents before children), then destroy.
  activeSelf_ = false;
  RefreshActive();
  for (const ObjectId& gid : ids) {
    auto* go = static_cast<GameObject*>(ObjectTable::Find(gid));
    // From here RefreshActive can no longer turn the object on, nor does Attach activate new
    // components.
    if (go) go->destroying_ = true;
  }
  TreeChanged();
  auto& rt = Runtime::Current();
  for (const ObjectId& gid : ids) {
    auto* go = static_cast<GameObject*>(ObjectTable::Find(gid));
    if (!go) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->destroying_) continue;
      c->destroying_ = true;
      TreeChanged();
      rt.StopCoroutinesOf(c);
      // Usually RefreshActive has already unregistered it. One that is still registered, for
      // instance because a callback switched the object on again, is taken out here.
      if (c->registered_) {
        c->registered_ = false;
        rt.Unregister(c);
      }
      // A component that never woke gets no OnDestroy.
      if (c->awoken_) c->OnDestroy();
    }
  }
  // An OnDestroy callback may already have deleted the root, which is the first id.
  if (ObjectTable::Find(ids.front())) {
    std::unique_ptr<GameObject> self = TakeFromParent();
    // Deletes this object and, through its destructor, the remaining subtree; no member may be
    // used afterwards.
    self.reset();
  }
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  std::vector<const GameObject*> stack;
  Runtime::Current().ForEachLiveScene([&](Scene& s) {
    for (const auto& root : s.roots()) stack.push_back(root.get());
  });
  // Breadth-first keeps roots ahead of deep children, as scene searches do.
  for (std::size_t i = 0; i < stack.size() && !found; ++i) {
    // The vector serves as a queue, read from the front while children join the back: roots A and
    // B with A's child C are visited as A, B, C.
    const GameObject* go = stack[i];
    // Skips the children as well, so nothing below an inactive object is found.
    if (!go->activeInHierarchy_) continue;
    if (go->name_ == name && !go->destroying_) found = const_cast<GameObject*>(go);
    for (const auto& child : go->children_) stack.push_back(child.get());
  }
  return found;
}

}  // namespace engine
