#pragma once
// A grid of equal cells in its object's local space, for laying things out
// in rows and columns in the world (shelves, tiles): cell (x, y, z) starts
// at x·(size.x + gap.x) along each axis.
//
//   auto* grid = go->AddComponent<engine::ui::Grid>();
//   grid->cellSize = {1.15f, 1, 0};
//   grid->cellGap = {0.05f, 0, 0};
//   slot->transform()->SetLocalPosition(grid->CellToLocal({3, 0, 0}));
//
// Owned by its game object; it only computes, it moves nothing itself.

#include "engine/core/Component.hpp"
#include "engine/math/Vector.hpp"

namespace engine::ui {

struct GridCell {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const GridCell&) const = default;
};

class Grid final : public Component {
 public:
  Vec3 cellSize{1, 1, 0};
  Vec3 cellGap{0, 0, 0};

  // The cell's corner in the grid object's local space.
  Vec3 CellToLocal(GridCell cell) const;
  // The same corner in the world, through the grid object's transform.
  Vec3 CellToWorld(GridCell cell) const;
  // The cell that holds a local point; points in a gap belong to the cell
  // before it. An axis whose stride is zero always gives cell 0.
  GridCell LocalToCell(Vec3 local) const;
};

}  // namespace engine::ui
