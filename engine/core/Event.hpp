#pragma once
// Multicast callback with identity: a handler is a member function of a given
// object, a free function, or a callable under a key. Adding the same handler
// twice adds two entries; removing removes the latest one.
//
//   engine::Event<Scenes, Vec3> GoToScene;
//   GoToScene.Add<&Controller::OnGoToScene>(this);     // in OnEnable
//   GoToScene.Remove<&Controller::OnGoToScene>(this);  // in OnDisable
//   if (GoToScene.HasHandlers()) GoToScene(Scenes::menu, {});
//
// Raising calls the handlers present when the raise began, in subscription
// order. Handlers added during a raise wait for the next one; handlers
// removed during a raise are skipped, since their object may be going away.
// A handler bound to an engine object is skipped once that object is
// destroyed. Copies of an event start empty: handlers belong to the original.

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

template <class... Args>
class Event {
 public:
  using FreeFn = void (*)(Args...);

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <auto Method, class C>
  void Add(C* object) {
    Entry e;
    e.object = object;
    e.thunk = &CallMember<Method, C>;
    if constexpr (std::is_base_of_v<Object, C>) e.owner = object->id();
    entries_.push_back(std::move(e));
  }
  template <auto Method, class C>
  void Remove(C* object) {
    RemoveWhere([&](const Entry& e) { return e.object == object && e.thunk == &CallMember<Method, C>; });
  }

  void Add(FreeFn fn) {
    Entry e;
    e.function = fn;
    e.thunk = &CallFree;
    entries_.push_back(std::move(e));
  }
  void Remove(FreeFn fn) {
    RemoveWhere([&](const Entry& e) { return e.thunk == &CallFree && e.function == fn; });
  }

  // A callable (a lambda) identified by `key`, usually the subscriber's `this`.
  // When `owner` is given, the handler is skipped once the owner is destroyed.
  void Add(const void* key, std::function<void(Args...)> fn, const Object* owner = nullptr) {
    Entry e;
    e.object = key;
    e.callable = std::make_shared<std::function<void(Args...)>>(std::move(fn));
    e.thunk = &CallCallable;
    if (owner) e.owner = owner->id();
    entries_.push_back(std::move(e));
  }
  void Remove(const void* key) {
    RemoveWhere([&](const Entry& e) { return e.thunk == &CallCallable && e.object == key; });
  }

  void Raise(Args... args) {
    const std::size_t count = entries_.size();
    ++raising_;
    for (std::size_t i = 0; i < count; ++i) {
      if (!entries_[i].live) continue;
      if (entries_[i].owner && ObjectTable::Find(entries_[i].owner) == nullptr) continue;
      // Copy: the handler may add entries and reallocate the vector.
      Entry e = entries_[i];
      e.thunk(e, args...);
    }
    if (--raising_ == 0 && dirty_) {
      std::erase_if(entries_, [](const Entry& e) { return !e.live; });
      dirty_ = false;
    }
  }
  void operator()(Args... args) { Raise(args...); }

  bool HasHandlers() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; });
  }
  int Count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
  }
  void Clear() {
    if (raising_) {
      for (auto& e : entries_) e.live = false;
      dirty_ = true;
    } else {
      entries_.clear();
    }
  }

 private:
  struct Entry;
  using Thunk = void (*)(const Entry&, Args...);
  struct Entry {
    const void* object = nullptr;
    FreeFn function = nullptr;
    std::shared_ptr<std::function<void(Args...)>> callable;
    Thunk thunk = nullptr;
    ObjectId owner;
    bool live = true;
  };

  template <auto Method, class C>
  static void CallMember(const Entry& e, Args... args) {
    (static_cast<C*>(const_cast<void*>(e.object))->*Method)(args...);
  }
  static void CallFree(const Entry& e, Args... args) { e.function(args...); }
  static void CallCallable(const Entry& e, Args... args) { (*e.callable)(args...); }

  template <class Pred>
  void RemoveWhere(Pred pred) {
    for (std::size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].live && pred(entries_[i])) {
        if (raising_) {
          entries_[i].live = false;
          dirty_ = true;
        } else {
          entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
    }
  }

  std::vector<Entry> entries_;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
