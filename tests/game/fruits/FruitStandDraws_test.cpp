/*
 * Runs the three draw functions for the fruit stand, the scale buttons and the toy table against
 * rows of amounts that go from ample to too small. The draws are random, so each row is repeated
 * with twenty seeds and judged by sizes, distinctness and membership instead of by exact picks.
 * Kinds are pointers into a pool the fixture owns and are compared by address. Too little content
 * must still give a reduced result with a single logged error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/fruits/FruitStandDraws.hpp"
#include "game/toys/ToyTableDraw.hpp"

using namespace Supermarket_Game;

namespace {

using Kind = const SO_ColorableSprites*;

// A handful of kinds with no pictures: only their identity matters here.
class Draws : public ::testing::Test {
 protected:
  // Hands out the addresses of the first n pool elements, so repeated calls return the same
  // pointers. n may not exceed the 16 elements of the pool; the largest row asks for 14.
  std::vector<Kind> Kinds(int n) {
    std::vector<Kind> out;
    for (int i = 0; i < n; ++i) out.push_back(&pool_[static_cast<std::size_t>(i)]);
    return out;
  }
  // The set drops repeated pointers, so the sizes agree only when no kind occurs twice. An empty
  // vector passes.
  static bool Distinct(const std::vector<Kind>& kinds) { return std::set<Kind>(kinds.begin(), kinds.end()).size() == kinds.size(); }
  // Order and repeats are ignored, and an empty part passes, which the rows that expect nothing
  // rely on.
  static bool Within(const std::vector<Kind>& part, const std::vector<Kind>& whole) {
    return std::all_of(part.begin(), part.end(), [&](Kind k) { return std::find(whole.begin(), whole.end(), k) != whole.end(); });
  }

 private:
  SO_ColorableSprites pool_[16];
};

}  // namespace

TEST_F(Draws, TheFruitStandFillsWhatTheContentAllows) {
  struct Case {
    int boxes, kinds;
    // boxed is the smaller of boxes and kinds, and lines is boxed capped at three: 6 boxes with 4
    // kinds give 4 boxed and 3 lines.
    std::size_t boxed, lines;
    bool error;
  } cases[] = {
      {6, 12, 6, 3, false}, {3, 3, 3, 3, false},  // enough: every box, three lines
      {2, 8, 2, 2, true},   {0, 8, 0, 0, true},   // fewer than three boxes
      {6, 4, 4, 3, true},   {6, 2, 2, 2, true},   // fewer kinds than boxes
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.boxes << " boxes, " << k.kinds << " kinds");
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random::InitState(seed);
      engine::LogCapture log;
      auto kinds = Kinds(k.kinds);
      // Copied before the draw, because the draw takes the boxed kinds out of the vector it is
      // given. With 12 kinds and 6 boxes, 6 stay behind.
      const auto all = kinds;
      const FruitStandDraw draw = DrawFruitStand(k.boxes, kinds);
      ASSERT_EQ(draw.boxed.size(), k.boxed);
      EXPECT_TRUE(Distinct(draw.boxed));
      EXPECT_TRUE(Within(draw.boxed, all));
      EXPECT_EQ(kinds.size(), all.size() - k.boxed) << "boxed kinds leave the pool";
      ASSERT_EQ(draw.lines.size(), k.lines);
      std::vector<Kind> listed;
      for (const auto& line : draw.lines) {
        listed.push_back(line.kind);
        EXPECT_GE(line.quantity, 1);
        EXPECT_LE(line.quantity, 3);
      }
      EXPECT_TRUE(Distinct(listed));
      EXPECT_TRUE(Within(listed, draw.boxed));
      // The row with 6 boxes and 2 kinds falls short of both the boxes and the three lines, and
      // still logs one error.
      EXPECT_EQ(log.Count(engine::LogLevel::Error), k.error ? 1 : 0);
    }
  }
}

TEST_F(Draws, ScaleButtonsShowEveryPickedKindOnceAndNoTwoAlike) {
  struct Case {
    int buttons, picked, kinds;  // the picked kinds are the first of the kinds
    // placed is the smaller of buttons and picked, filled the smaller of buttons and kinds: 6
    // buttons, 3 picked and 4 kinds give 3 placed and 4 filled.
    std::size_t placed, filled;
    bool error;
  } cases[] = {
      {6, 3, 12, 3, 6, false}, {6, 1, 12, 1, 6, false}, {3, 3, 3, 3, 3, false},
      {2, 3, 12, 2, 2, true},   // fewer buttons than picked kinds: one kind gets no button
      {6, 3, 4, 3, 4, true},    // too few kinds for six different buttons
      {0, 2, 12, 0, 0, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.buttons << " buttons, " << k.picked << " picked, " << k.kinds << " kinds");
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random::InitState(seed);
      engine::LogCapture log;
      const auto all = Kinds(k.kinds);
      const std::vector<Kind> picked(all.begin(), all.begin() + k.picked);
      const auto buttons = DrawButtonKinds(k.buttons, picked, all);
      // The result keeps one slot per button even when the kinds run out. Slots without a kind are
      // null and are left out below, since two nulls would count as a repeat.
      ASSERT_EQ(buttons.size(), static_cast<std::size_t>(k.buttons));
      std::vector<Kind> shown;
      for (Kind b : buttons)
        if (b) shown.push_back(b);
      EXPECT_EQ(shown.size(), k.filled);
      EXPECT_TRUE(Distinct(shown));
      std::size_t placed = 0;
      for (Kind p : picked) placed += static_cast<std::size_t>(std::count(shown.begin(), shown.end(), p));
      EXPECT_EQ(placed, k.placed);
      EXPECT_EQ(log.Count(engine::LogLevel::Error), k.error ? 1 : 0);
    }
  }
}

TEST_F(Draws, TheToyTableLaysWhatTheContentAllows) {
  struct Case {
    int quantity, kinds;
    // laid is the smaller of quantity and kinds, with a negative quantity counting as zero; listed
    // is laid capped at three. 10 toys with 6 kinds lay 6 and list 3.
    std::size_t laid, listed;
    bool error;
  } cases[] = {
      {10, 14, 10, 3, false}, {3, 3, 3, 3, false},
      {10, 6, 6, 3, true},    // fewer kinds than toys to lay
      {10, 2, 2, 2, true},
      {2, 14, 2, 2, true},    // fewer than three toys to lay
      {0, 14, 0, 0, true},  {-4, 14, 0, 0, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.quantity << " toys, " << k.kinds << " kinds");
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random::InitState(seed);
      engine::LogCapture log;
      auto kinds = Kinds(k.kinds);
      const auto all = kinds;
      const ToyTableDraw draw = DrawToyTable(k.quantity, kinds);
      ASSERT_EQ(draw.laid.size(), k.laid);
      ASSERT_EQ(draw.listed.size(), k.listed);
      EXPECT_TRUE(Distinct(draw.laid));
      EXPECT_TRUE(Within(draw.laid, all));
      EXPECT_TRUE(Distinct(draw.listed));
      EXPECT_TRUE(Within(draw.listed, draw.laid));
      EXPECT_EQ(log.Count(engine::LogLevel::Error), k.error ? 1 : 0);
    }
  }
}
