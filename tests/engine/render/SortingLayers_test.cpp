/*
 * Checks how layer names turn into ids, where an id is the name's position in the current static
 * list. A renderer keeps the name it was given, so its id can change whenever the list is set
 * again.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "Fixture.hpp"

namespace {

class SortingLayersTest : public test::RenderTest {};

TEST_F(SortingLayersTest, UnknownNamesFallBackToDefaultWithOneError) {
  engine::SortingLayers::Set({"Background", "Default", "Dragging"});
  engine::LogCapture log;
  auto* r = Sprite("r", nullptr, {})->GetComponent<engine::SpriteRenderer>();
  r->SetSortingLayerName("Nope");
  // The fallback is the position of "Default", here 1, not simply the first layer. Repeated
  // lookups must not add further errors.
  EXPECT_EQ(r->sortingLayerID(), 1);
  EXPECT_EQ(r->sortingLayerID(), 1);
  EXPECT_EQ(engine::SortingLayers::Resolve("Nope"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(r->sortingLayerName(), "Nope");
}

TEST_F(SortingLayersTest, RenderersFollowAChangedList) {
  engine::SortingLayers::Set({"Default", "Dragging"});
  auto* r = Sprite("r", nullptr, {})->GetComponent<engine::SpriteRenderer>();
  r->SetSortingLayerName("Dragging");
  EXPECT_EQ(r->sortingLayerID(), 1);
  engine::SortingLayers::Set({"Background", "Default", "Gameplay", "Dragging"});
  EXPECT_EQ(r->sortingLayerID(), 3);
  r->SetSortingLayerID(0);
  EXPECT_EQ(r->sortingLayerName(), "Background");
}

TEST_F(SortingLayersTest, DuplicatesAndEmptiesAreDropped) {
  engine::LogCapture log;
  // The empty name and the second "A" cost one warning each. A list left with no names becomes
  // just "Default".
  engine::SortingLayers::Set({"A", "", "B", "A"});
  EXPECT_EQ(engine::SortingLayers::All(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  engine::SortingLayers::Set({});
  EXPECT_EQ(engine::SortingLayers::All(), (std::vector<std::string>{"Default"}));
}

}  // namespace
