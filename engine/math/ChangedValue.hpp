#pragma once
// Storing a value and telling whether it changed, for what is kept while its
// inputs hold (world placements, layouts, collected graphics). Values are
// compared bit for bit where the type allows: -0 and +0 count as different,
// which costs at most one recomputation more, and a NaN written again is no
// change.

#include <cstring>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
bool SameValue(const T& a, const T& b) {
  if constexpr (std::is_trivially_copyable_v<T>)
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  else
    return a == b;
}

// True when `field` took a different value.
template <class T>
bool StoreIfChanged(T& field, T value) {
  if (SameValue(field, value)) return false;
  field = std::move(value);
  return true;
}

}  // namespace engine
