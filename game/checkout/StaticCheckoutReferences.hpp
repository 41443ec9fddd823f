#pragma once
// Numbers the product shelves have already drawn during this run; kept for
// the whole process, so it is a class-wide list rather than scene data.
//
//   StaticCheckoutReferences::usedNumbers.push_back(3);

#include <cstdint>
#include <vector>

namespace Supermarket_Game {

class StaticCheckoutReferences {
 public:
  static inline std::vector<std::int32_t> usedNumbers;
};

}  // namespace Supermarket_Game
