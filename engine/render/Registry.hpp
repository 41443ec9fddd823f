#pragma once
// An unordered list of live components of one kind, so per-frame systems
// visit them without walking the scene. A component joins in OnEnable and
// leaves in OnDisable (and in its destructor, as a safety net).
//
//   static Registry<SpriteRenderer>& all();  ...  all().Add(this, slot_);
//
// The slot is not copied with its component: a copy joins on its own.

#include <cstdint>
#include <vector>

namespace engine {

class RegistrySlot {
 public:
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
  bool joined() const { return index_ >= 0; }

 private:
  template <class T>
  friend class Registry;
  int index_ = -1;
};

template <class T>
class Registry {
 public:
  // `slotOf` finds a member's slot, so removal is constant time.
  using SlotOf = RegistrySlot& (*)(T*);
  explicit Registry(SlotOf slotOf) : slotOf_(slotOf) {}

  void Add(T* item) {
    RegistrySlot& slot = slotOf_(item);
    if (slot.index_ >= 0) return;
    slot.index_ = static_cast<int>(items_.size());
    items_.push_back(item);
    ++serial_;
  }
  void Remove(T* item) {
    RegistrySlot& slot = slotOf_(item);
    if (slot.index_ < 0) return;
    const auto at = static_cast<std::size_t>(slot.index_);
    T* last = items_.back();
    items_[at] = last;
    slotOf_(last).index_ = slot.index_;
    items_.pop_back();
    slot.index_ = -1;
  }
  const std::vector<T*>& items() const { return items_; }
  // Counts every join; a joining item takes the next value as its serial.
  std::uint32_t serial() const { return serial_; }

 private:
  SlotOf slotOf_;
  std::vector<T*> items_;
  std::uint32_t serial_ = 0;
};

}  // namespace engine
