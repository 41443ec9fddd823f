#pragma once
// The aisle's draws: which products the list asks for, and which listed
// product a shelf spot shows next. Kept apart from the scene objects so the
// rules can be checked on their own.
//
//   auto listed = shelf_draw::DrawListedProducts(kinds);   // kinds lose the listed ones
//   if (auto i = shelf_draw::NextListedIndex(StaticCheckoutReferences::usedNumbers, listed.size())) ...

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/products/ProductData.hpp"

namespace Supermarket_Game {

class SO_ColorableSprites;

namespace shelf_draw {

inline constexpr std::size_t kListedProducts = 4;

// A colour index for a new record of `kind`: from 0 up to, not including,
// its number of sprites less one.
std::int32_t DrawColorIndex(const SO_ColorableSprites& kind);

// Draws the list: four records, each of a kind drawn from `kinds` and then
// removed from it, so a listed kind reaches a shelf only through its record.
// At least one kind is kept for the ordinary spots: with fewer than five
// kinds the list is shorter, and one error line says so.
std::vector<ProductRecord> DrawListedProducts(std::vector<const SO_ColorableSprites*>& kinds);

// The index into the `remaining` listed products that the next listed spot
// shows. `usedNumbers` holds the indices already given out in this cycle and
// lives across visits, so listed products reach the shelves in turn, in
// random order, before any repeats. Indices no longer valid (the list is
// shorter now) are dropped first and a cycle with every valid index given
// out starts again, so the draw always has a free index. Nothing when no
// listed product remains.
std::optional<std::size_t> NextListedIndex(std::vector<std::int32_t>& usedNumbers, std::size_t remaining);

}  // namespace shelf_draw
}  // namespace Supermarket_Game
