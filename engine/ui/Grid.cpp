/*
 * Converts between cell indices and points one axis at a time, with cell size plus gap as the
 * stride.
 */
#include "engine/ui/Grid.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine::ui {
namespace {

int CellAlong(float at, float stride) {
  if (!(stride > 0)) return 0;
  // Rounding down instead of towards zero keeps negative points out of cell 0: -0.1 with a stride
  // of 1.2 gives -1.
  return static_cast<int>(std::floor(at / stride));
}

}  // namespace

Vec3 Grid::CellToLocal(GridCell cell) const {
  return {static_cast<float>(cell.x) * (cellSize.x + cellGap.x), static_cast<float>(cell.y) * (cellSize.y + cellGap.y),
          static_cast<float>(cell.z) * (cellSize.z + cellGap.z)};
}

Vec3 Grid::CellToWorld(GridCell cell) const { return transform()->TransformPoint(CellToLocal(cell)); }

GridCell Grid::LocalToCell(Vec3 local) const {
  return {CellAlong(local.x, cellSize.x + cellGap.x), CellAlong(local.y, cellSize.y + cellGap.y),
          CellAlong(local.z, cellSize.z + cellGap.z)};
}

}  // namespace engine::ui
