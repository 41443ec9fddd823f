/*
 * Makes random draws over lists that the caller owns and that are changed in place.
 * DrawListedProducts takes the listed kinds out of the caller's pool and returns a shared record
 * for each. NextListedIndex picks positions in such a list and keeps its cycle in usedNumbers.
 * Both index with integer Random::Range and so need its upper bound to be exclusive.
 */
#include "game/products/ShelfDraw.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"
#include "game/colorable/ColorableSprites.hpp"

namespace Supermarket_Game::shelf_draw {

std::int32_t DrawColorIndex(const SO_ColorableSprites& kind) {
  return engine::Random::Range(0, static_cast<int>(kind.sprites.size()) - 1);
}

std::vector<ProductRecord> DrawListedProducts(std::vector<const SO_ColorableSprites*>& kinds) {
  std::erase(kinds, nullptr);
  std::size_t count = kListedProducts;
  // Three kinds give a count of 2 and five give 4; either way one kind stays in the pool.
  if (kinds.size() < kListedProducts + 1) {
    count = kinds.empty() ? 0 : kinds.size() - 1;
    engine::Log::Error("Products: {} product kinds, but the list needs {} and the shelves one more; listing {}",
                       kinds.size(), kListedProducts, count);
  }
  std::vector<ProductRecord> listed;
  for (std::size_t i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())));
    const SO_ColorableSprites* kind = kinds[at];
    listed.push_back(std::make_shared<ProductData>(ProductData{kind, DrawColorIndex(*kind)}));
    // Erasing keeps a kind from being listed twice; count is below the starting size, so the draw
    // above never meets an empty pool.
    kinds.erase(kinds.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return listed;
}

std::optional<std::size_t> NextListedIndex(std::vector<std::int32_t>& usedNumbers, std::size_t remaining) {
  if (remaining == 0) return std::nullopt;
  const auto n = static_cast<std::int32_t>(remaining);
  // Indices of a longer list, from an earlier visit or before products were
  // collected, can never be drawn again; a repeat adds nothing.
  std::vector<std::int32_t> valid;
  for (std::int32_t i : usedNumbers)
    if (i >= 0 && i < n && std::find(valid.begin(), valid.end(), i) == valid.end()) valid.push_back(i);
  usedNumbers = std::move(valid);
  // Used {0, 1, 2} with a list shrunk to 2 becomes {0, 1}, which is full; without this reset free
  // would be empty.
  if (usedNumbers.size() >= remaining) usedNumbers.clear();
  std::vector<std::int32_t> free;
  for (std::int32_t i = 0; i < n; ++i)
    if (std::find(usedNumbers.begin(), usedNumbers.end(), i) == usedNumbers.end()) free.push_back(i);
  const std::int32_t index = free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
  usedNumbers.push_back(index);
  if (usedNumbers.size() >= remaining) usedNumbers.clear();
  return static_cast<std::size_t>(index);
}

}  // namespace Supermarket_Game::shelf_draw
