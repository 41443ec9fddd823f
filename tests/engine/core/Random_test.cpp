/*
 * Checks the bounds and repeatability of random draws, and that the UTC clock can be swapped and
 * restored.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"

using engine::Random;

TEST(RandomTest, BoundsFollowTheConventionsAndSeedsRepeat) {
  Random::InitState(42);
  std::set<int> ints;
  // Start at the opposite ends, so draws within 0 to 1 pull both inwards.
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    ints.insert(Random::Range(0, 4));
    const float f = Random::Range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    const engine::Vec2 p = Random::insideUnitCircle();
    ASSERT_LE(p.Length(), 1.0f + 1e-6f);
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));  // the upper bound is never drawn
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives back the first bound.
  EXPECT_EQ(Random::Range(5, 2), 5);

  // Reseeds before drawing, so the eight numbers depend on the seed alone and not on earlier
  // draws.
  auto draw = [](std::uint64_t seed) {
    Random::InitState(seed);
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(Random::Range(0, 1000));
    return v;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
}

TEST(ClockTest, TheUtcSourceCanBeReplaced) {
  const auto fixed = engine::Clock::TimePoint(std::chrono::hours(24 * 365));
  engine::Clock::SetSource([fixed] { return fixed; });
  EXPECT_EQ(engine::Clock::UtcNow(), fixed);
  // The source is shared state; left in place, it would freeze the time for later tests.
  engine::Clock::ResetSource();
  EXPECT_NE(engine::Clock::UtcNow(), fixed);
}
