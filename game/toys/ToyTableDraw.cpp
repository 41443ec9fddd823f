/*
 * Picks the toys for the table and then the list lines out of those toys, so a listed kind is one
 * that was laid.
 */
#include "game/toys/ToyTableDraw.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"

namespace Supermarket_Game {
namespace {

// Draws without putting back, which keeps the picks distinct as long as the input has no
// duplicates. The list must not be empty.
const SO_ColorableSprites* TakeRandom(ToyKinds& from) {
  const int at = engine::Random::Range(0, static_cast<int>(from.size()));
  const SO_ColorableSprites* taken = from[static_cast<std::size_t>(at)];
  from.erase(from.begin() + at);
  return taken;
}

}  // namespace

ToyTableDraw DrawToyTable(std::int32_t quantity, ToyKinds& kinds) {
  ToyTableDraw draw;
  quantity = std::max(quantity, 0);
  if (quantity < kToyListLines || static_cast<std::int32_t>(kinds.size()) < quantity)
    engine::Log::Error("Toy stand: {} toys to lay and {} toy kinds (needs at least three toys and a kind for each); "
                       "laying what the content allows",
                       quantity, kinds.size());
  // Asking for 10 with 4 kinds lays 4 and lists 3; asking for 2 with 4 kinds lays 2 and lists
  // both.
  for (std::int32_t i = 0; i < quantity && !kinds.empty(); ++i) draw.laid.push_back(TakeRandom(kinds));
  ToyKinds choosable = draw.laid;
  for (int line = 0; line < kToyListLines && !choosable.empty(); ++line) draw.listed.push_back(TakeRandom(choosable));
  return draw;
}

}  // namespace Supermarket_Game
