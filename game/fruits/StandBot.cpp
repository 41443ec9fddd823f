/*
 * Looks for a spot on a thing that a press would really reach, then picks at random between
 * tapping it and dragging it from there.
 */
#include "game/fruits/StandBot.hpp"

#include <cmath>

#include "engine/input/Collider2D.hpp"
#include "game/bot/Autoplay.hpp"

namespace Supermarket_Game {
namespace {

// A point of the thing's hit area where nothing else lies on top of it.
engine::Vec2 PressPoint(engine::GameObject* thing) {
  auto* hit = thing->GetComponent<engine::Collider2D>();
  const engine::Vec2 centre = hit ? hit->worldCenter() : thing->transform()->position().xy();
  if (!hit) return centre;
  const engine::Rect box = hit->bounds();
  // Tries the centre, then eight points 45 degrees apart on each of two rings. For a box 2 by 1,
  // `r` is 0.4 and the rings lie at 0.2 and 0.4, inside the box.
  const float r = 0.4f * std::min(box.width, box.height);
  for (int ring = 0; ring <= 2; ++ring)
    for (int k = 0; k < (ring == 0 ? 1 : 8); ++k) {
      const float a = static_cast<float>(k) * 0.785398f;
      const engine::Vec2 p{centre.x + r * 0.5f * static_cast<float>(ring) * std::cos(a),
                           centre.y + r * 0.5f * static_cast<float>(ring) * std::sin(a)};
      if (engine::Collider2D::TopAt(p) == hit) return p;
    }
  // Covered at all the tried points: the press goes to the centre anyway and may land on whatever
  // is on top.
  return centre;
}

}  // namespace

void SendThing(bot::Autoplay& b, engine::GameObject* thing, engine::Vec3 to) {
  const engine::Vec2 at = PressPoint(thing);
  if (b.Chance(0.4f)) {
    b.TapWorld({at.x, at.y, 0});
  } else {
    b.DragWorld({at.x, at.y, 0}, to, 0.5f + 0.4f * b.Value());
  }
}

}  // namespace Supermarket_Game
