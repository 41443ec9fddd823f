#pragma once
// The live components of one kind, so per-frame systems visit them without
// walking the scene. A kind derives from Registered<Kind>; a component joins
// in OnEnable and leaves in OnDisable and in its destructor:
//
//   class SpriteMask final : public Component, public Registered<SpriteMask> { ... };
//   void SpriteMask::OnEnable() { JoinRegistry(); }
//   void SpriteMask::OnDisable() { LeaveRegistry(); }
//   SpriteMask::~SpriteMask() { LeaveRegistry(); }
//
// Removal is constant time. A copy is not registered until it joins itself.
// The list is never freed, so components destroyed during static teardown
// still find it.

#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class Registered {
 public:
  // Registered ones, in no particular order.
  static const std::vector<T*>& All() { return TheStore().items; }
  // The order of the last joins: an earlier join has a smaller serial.
  std::uint32_t serial() const { return serial_; }
  bool joined() const { return index_ >= 0; }

 protected:
  Registered() = default;
  Registered(const Registered& other) : serial_(other.serial_) {}
  Registered& operator=(const Registered& other) {
    serial_ = other.serial_;
    return *this;
  }
  ~Registered() = default;

  void JoinRegistry() {
    Store& store = TheStore();
    serial_ = store.serial;
    if (index_ >= 0) return;
    index_ = static_cast<int>(store.items.size());
    store.items.push_back(static_cast<T*>(this));
    ++store.serial;
  }
  void LeaveRegistry() {
    if (index_ < 0) return;
    Store& store = TheStore();
    const auto at = static_cast<std::size_t>(index_);
    T* last = store.items.back();
    store.items[at] = last;
    static_cast<Registered*>(last)->index_ = index_;
    store.items.pop_back();
    index_ = -1;
  }

 private:
  struct Store {
    std::vector<T*> items;
    std::uint32_t serial = 0;
  };
  static Store& TheStore() {
    static auto* store = new Store();
    return *store;
  }

  int index_ = -1;
  std::uint32_t serial_ = 0;
};

}  // namespace engine
