#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Grid.hpp"

using engine::Vec3;
using engine::ui::Grid;
using engine::ui::GridCell;

namespace {

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

}  // namespace

TEST(Grid, CellsStepBySizePlusGapBothWaysFromTheOrigin) {
  engine::Runtime runtime;
  Grid* grid = engine::GameObject::Create("Grid")->AddComponent<Grid>();
  grid->cellSize = {1.5f, 2, 0};
  grid->cellGap = {0.5f, 0.25f, 0};
  struct Case {
    GridCell cell;
    Vec3 local;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{1, 0, 0}, {2, 0, 0}},
      {{3, 2, 0}, {6, 4.5f, 0}},
      {{-2, -1, 0}, {-4, -2.25f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
    ExpectNear(grid->CellToLocal(c.cell), c.local);
    EXPECT_EQ(grid->LocalToCell(c.local), c.cell);
    // Anywhere inside the cell, or in the gap after it, is still the cell.
    EXPECT_EQ(grid->LocalToCell(c.local + Vec3{1.9f, 2.2f, 0}), c.cell);
  }
  // A flat grid has one layer: depth never picks another cell.
  EXPECT_EQ(grid->LocalToCell({0, 0, 7}).z, 0);
}

TEST(Grid, WorldCornersFollowTheGridsPlaceAndScale) {
  engine::Runtime runtime;
  engine::GameObject* go = engine::GameObject::Create("Grid");
  go->transform()->SetPosition({10, -1, 0});
  go->transform()->SetLocalScale({2, 2, 1});
  Grid* grid = go->AddComponent<Grid>();
  grid->cellGap = {0.25f, 0, 0};
  ExpectNear(grid->CellToWorld({2, 1, 0}), {15, 1, 0});
  // A child put at a cell's local corner lands on its world corner.
  engine::GameObject* child = engine::GameObject::Create("Slot", go->transform());
  child->transform()->SetLocalPosition(grid->CellToLocal({3, 0, 0}));
  ExpectNear(child->transform()->position(), grid->CellToWorld({3, 0, 0}));
}
