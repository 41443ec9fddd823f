/*
 * Checks measured text by ratios and bounds instead of exact sizes, so small differences in glyph
 * widths still pass.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderQueue.hpp"

namespace {

using engine::MeasureText;

TEST(MeasureText, GrowsWithTextSizeAndLines) {
  const engine::Vec2 one = MeasureText("Apple", 32);
  ASSERT_GT(one.x, 0);
  ASSERT_GT(one.y, 0);
  EXPECT_GT(MeasureText("Apple pie", 32).x, one.x);
  EXPECT_NEAR(MeasureText("Apple", 64).x, 2 * one.x, 0.15 * one.x);

  const engine::Vec2 two = MeasureText("Apple\nPear", 32);
  EXPECT_GT(two.y, 1.8f * one.y) << "a new line adds a line";
  const engine::Vec2 wrapped = MeasureText("Apple pear banana cherry", 32, engine::FontFace::Game, 150);
  EXPECT_LE(wrapped.x, 150);
  // More than 2.5 single-line heights means the 150 limit broke the four words over about three
  // lines or more.
  EXPECT_GT(wrapped.y, 2.5f * one.y);

  EXPECT_EQ(MeasureText("", 32), (engine::Vec2{0, 0}));
  EXPECT_GT(MeasureText("Apple", 32, engine::FontFace::Fallback).x, 0) << "DejaVu Sans";
}

}  // namespace
