#pragma once
// The toy stand's random set-up, apart from the scene so that what the
// content allows can be checked on its own.
//
//   auto draw = DrawToyTable(ToysQuantity, ToysData);   // ToysData loses the laid kinds
//
// Fewer kinds than toys to lay, or fewer than three toys to lay, gets one
// error line and a smaller table (and fewer lines), never a hang.

#include <cstdint>
#include <vector>

namespace Supermarket_Game {

class SO_ColorableSprites;
using ToyKinds = std::vector<const SO_ColorableSprites*>;

struct ToyTableDraw {
  ToyKinds laid;    // distinct, in laying order
  ToyKinds listed;  // distinct laid kinds, one list line each
};

inline constexpr int kToyListLines = 3;

ToyTableDraw DrawToyTable(std::int32_t quantity, ToyKinds& kinds);

}  // namespace Supermarket_Game
