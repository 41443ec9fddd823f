#pragma once
// How bought items lie where the child sees them, in the cart and in the
// checkout basket: each fitted to one size whatever its art, and spread in a
// pile of rows (the bottom row first, the next row resting in its gaps), so
// that no item hides another.
//
//   const auto slots = bought_items::PileSlots(n, 3, {1.22f, 1.05f});
//   bought_items::FitToSize(item, 1.15f);   // the larger side, world units
//
// Plain functions on the caller's objects; nothing is kept.

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/math/Vector.hpp"

namespace Supermarket_Game::bought_items {

// Offsets of `count` places, centred on x = 0, bottom row at y = 0: rows of
// `perRow` and `perRow - 1` in turn, each `pitch.y` above the last, the short
// rows shifted by half `pitch.x`. The z of each place puts lower rows in
// front (smaller z).
std::vector<engine::Vec3> PileSlots(int count, int perRow, engine::Vec2 pitch);

// The local scale that makes the larger side of the item's picture (its
// first sprite) `worldSize` world units under its current parent; 1 for an
// item without a picture.
float FitScale(const engine::GameObject& item, float worldSize);

// Makes the item's own hit area reach at least `worldRadius` world units
// from its centre at the item's current scale (a circle's radius, half a
// box's sides); a larger one stays as it is.
void EnsureHitRadius(engine::GameObject& item, float worldRadius);

}  // namespace Supermarket_Game::bought_items
