#pragma once
// The bot's way of sending a picked thing (a fruit, a toy) as a child does:
// a tap on it, or a drag from it to somewhere.

#include "engine/core/GameObject.hpp"
#include "engine/math/Vector.hpp"

namespace Supermarket_Game {
namespace bot {
class Autoplay;
}

// Presses where `thing`'s own hit area is on top (things overlap), then
// taps or drags to `to`.
void SendThing(bot::Autoplay& b, engine::GameObject* thing, engine::Vec3 to);

}  // namespace Supermarket_Game
