#pragma once
// The fruit stand's random set-ups, apart from the scene so that what the
// content allows can be checked on its own: which kinds go in the boxes and
// on the list lines, and which kind each scale button shows.
//
//   auto draw = DrawFruitStand(boxes.size(), FruitsData);   // FruitsData loses the boxed kinds
//   for (auto& line : draw.lines) ... line.kind, line.quantity
//
// Content that cannot give what the stand asks (fewer than three boxes,
// fewer kinds than boxes, fewer buttons than picked kinds, too few kinds for
// distinct buttons) gets one error line and a smaller draw, never a hang.

#include <cstdint>
#include <vector>

namespace Supermarket_Game {

class SO_ColorableSprites;
using FruitKinds = std::vector<const SO_ColorableSprites*>;

struct FruitListLine {
  const SO_ColorableSprites* kind = nullptr;
  std::int32_t quantity = 1;
};

struct FruitStandDraw {
  FruitKinds boxed;                  // one kind per box, in box order
  std::vector<FruitListLine> lines;  // distinct boxed kinds, 1 to 3 of each
};

inline constexpr int kFruitListLines = 3;

// Each box takes a kind drawn (and removed) from `kinds`; then three lines
// draw distinct boxed kinds with a quantity of 1 to 3. With fewer kinds than
// boxes the last boxes stay empty; with fewer than three boxed kinds there
// are fewer lines.
FruitStandDraw DrawFruitStand(int boxCount, FruitKinds& kinds);

// One kind per button: every picked kind on a random button of its own, the
// other buttons other kinds of `all`, no two alike. A button left without a
// kind (the content ran out) is null; picked kinds beyond the button count
// are left off.
FruitKinds DrawButtonKinds(int buttonCount, const FruitKinds& picked, const FruitKinds& all);

}  // namespace Supermarket_Game
