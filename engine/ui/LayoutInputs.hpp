#pragma once
// A count of changes to what canvases lay out from, other than the shape of
// the tree (GameObject::treeVersion) and the screen: rectangles, layout
// settings, texts and pictures that report a preferred size. Setters call
// Changed() only when a value really changes, so that a canvas whose inputs
// all hold their values can skip its layout pass; the pass's own writes count
// too, which keeps a settling layout going one pass at a time until it stops.
//
// Main thread only, as the UI is.

#include <cstdint>
#include <utility>

#include "engine/math/ChangedValue.hpp"

namespace engine::ui {

class LayoutInputs {
 public:
  static std::uint64_t version() { return version_; }
  static void Changed() { ++version_; }

  // Stores `value` and counts a change when it differs (StoreIfChanged).
  template <class T>
  static void Set(T& field, T value) {
    if (StoreIfChanged(field, std::move(value))) Changed();
  }

 private:
  static inline std::uint64_t version_ = 0;
};

// A value worked out from the tree and one other counter (the layout inputs,
// the canvas groups), kept while neither moves. A copied component sits in
// another tree: its copy starts empty.
template <class T>
struct KeptWhileUnchanged {
  T value{};
  std::uint64_t tree = ~std::uint64_t{0}, other = ~std::uint64_t{0};

  KeptWhileUnchanged() = default;
  KeptWhileUnchanged(const KeptWhileUnchanged&) {}
  KeptWhileUnchanged& operator=(const KeptWhileUnchanged&) {
    tree = other = ~std::uint64_t{0};
    return *this;
  }
  bool Holds(std::uint64_t treeNow, std::uint64_t otherNow) const { return tree == treeNow && other == otherNow; }
  void Keep(T v, std::uint64_t treeNow, std::uint64_t otherNow) {
    value = v;
    tree = treeNow;
    other = otherNow;
  }
};

}  // namespace engine::ui
