#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/products/ShelfDraw.hpp"

using namespace Supermarket_Game;

namespace {

// `n` kinds of four layers each: colour indices 0 to 2.
std::vector<SO_ColorableSprites> Kinds(int n) {
  std::vector<SO_ColorableSprites> kinds(static_cast<std::size_t>(n));
  for (auto& k : kinds) k.sprites.assign(4, nullptr);
  return kinds;
}

std::vector<const SO_ColorableSprites*> Pointers(const std::vector<SO_ColorableSprites>& kinds) {
  std::vector<const SO_ColorableSprites*> out;
  for (const auto& k : kinds) out.push_back(&k);
  return out;
}

}  // namespace

TEST(ShelfDraw, TheListTakesFourKindsAndLeavesTheRestForTheShelves) {
  struct Case {
    int kinds;
    std::size_t listed;
    bool error;
  };
  const Case cases[] = {{9, 4, false}, {5, 4, false}, {4, 3, true}, {1, 0, true}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    engine::Random::InitState(static_cast<std::uint64_t>(c.kinds) + 1);
    const auto owned = Kinds(c.kinds);
    auto shelves = Pointers(owned);
    engine::LogCapture log;
    const auto listed = shelf_draw::DrawListedProducts(shelves);
    ASSERT_EQ(listed.size(), c.listed);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1 : 0);
    EXPECT_EQ(shelves.size() + listed.size(), owned.size());
    std::set<const SO_ColorableSprites*> listedKinds;
    for (const auto& record : listed) {
      listedKinds.insert(record->ColorableSprites);
      // A listed kind can reach a shelf only through its record.
      EXPECT_EQ(std::count(shelves.begin(), shelves.end(), record->ColorableSprites), 0);
      EXPECT_GE(record->ColorIndex, 0);
      EXPECT_LT(record->ColorIndex, 3);
    }
    EXPECT_EQ(listedKinds.size(), listed.size()) << "a kind was listed twice";
  }
}

TEST(ShelfDraw, ListedProductsComeInTurnAndTheCycleLivesOn) {
  engine::Random::InitState(7);
  std::vector<std::int32_t> used;
  // Three whole cycles: each gives every index once, then the set is empty.
  for (int cycle = 0; cycle < 3; ++cycle) {
    std::set<std::size_t> seen;
    for (int i = 0; i < 4; ++i) seen.insert(*shelf_draw::NextListedIndex(used, 4));
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(used.empty());
  }
  // A cycle begun on an earlier visit carries on: what it gave out waits.
  used = {2, 0};
  std::set<std::size_t> rest;
  for (int i = 0; i < 2; ++i) rest.insert(*shelf_draw::NextListedIndex(used, 4));
  EXPECT_EQ(rest, (std::set<std::size_t>{1, 3}));
  EXPECT_TRUE(used.empty());
}

TEST(ShelfDraw, AShorterListNeverTrapsTheDraw) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> used;
    std::size_t remaining;
    std::set<std::size_t> allowed;
  };
  const Case cases[] = {
      // Every index still valid was given out, yet the set is not full.
      {"two left, {0, 1, 3} given out", {0, 1, 3}, 2, {0, 1}},
      {"one left, {0} given out", {0}, 1, {0}},
      {"two left, {3} from a longer list", {3}, 2, {0, 1}},
      {"three left, {1, 1} repeated", {1, 1}, 3, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Random::InitState(3);
    std::vector<std::int32_t> used = c.used;
    const auto index = shelf_draw::NextListedIndex(used, c.remaining);
    ASSERT_TRUE(index.has_value());
    EXPECT_TRUE(c.allowed.count(*index)) << *index;
    for (std::int32_t i : used) EXPECT_LT(i, static_cast<std::int32_t>(c.remaining));
  }
  // With nothing left to pick, the spot takes an ordinary product.
  std::vector<std::int32_t> used = {0, 2};
  EXPECT_FALSE(shelf_draw::NextListedIndex(used, 0).has_value());
}
