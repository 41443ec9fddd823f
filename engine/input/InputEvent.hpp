#pragma once
// Raw input as the platform (the SDL window) or a script delivers it, in
// screen pixels of the game's logical screen (origin bottom-left, y up).
// The pointer system turns these into press, click and drag events.

#include <cstdint>
#include <variant>

#include "engine/math/Vector.hpp"

namespace engine {

struct PointerDown {
  Vec2 position;
};
struct PointerMove {
  Vec2 position;
};
struct PointerUp {
  Vec2 position;
};

enum class Key : std::uint8_t { Back, Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Other };

struct KeyDown {
  Key key;
};

using InputEvent = std::variant<PointerDown, PointerMove, PointerUp, KeyDown>;

}  // namespace engine
