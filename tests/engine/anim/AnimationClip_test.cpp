/*
 * Checks key sampling and JSON reading on clips alone, with no scene object. One test chains Key
 * calls on a track and samples it; the other parses a document with differently shaped values and
 * inspects the keys, the length and the log.
 */
#include <nlohmann/json.hpp>

#include "AnimTest.hpp"
#include "engine/anim/AnimationClip.hpp"

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Ease;

namespace {

TEST(AnimationClipTrack, SamplesHoldTheEndsAndFollowEachSegmentsEase) {
  AnimationClip clip("c");
  // Added out of order; the key at 1 is replaced.
  auto& track = clip.AddTrack("", AnimProperty::Rotation).Key(2, 30, Ease::OutQuad).Key(1, 99).Key(0, 0).Key(1, 10);
  ASSERT_EQ(track.keys.size(), 3u);
  struct Case {
    float time, value;
  } cases[] = {
      {-1, 0}, {0, 0}, {0.5f, 5}, {1, 10},
      {1.5f, 25},  // OutQuad at half way: 10 + 20 * 0.75
      {2, 30}, {9, 30},
  };
  // An ease belongs to the key that ends a segment: OutQuad on the key at 2 bends the stretch from
  // 1 to 2, while 0 to 1 stays linear and gives 5 at 0.5.
  for (const Case& c : cases) EXPECT_NEAR(track.Sample(c.time)[0], c.value, 1e-4f) << "at " << c.time;
  EXPECT_FLOAT_EQ(clip.length(), 2);
  // Length covers events too, so one placed after the last key extends the clip.
  clip.AddEvent(2.5f, "late");
  EXPECT_FLOAT_EQ(clip.length(), 2.5f);
}

TEST(AnimationClipJson, ReadsValuesOfEveryShape) {
  const auto json = nlohmann::json::parse(R"({"name": "all", "loop": true, "tracks": [
      {"path": "a/b", "property": "position", "keys": [{"time": 0, "value": [1, 2]}]},
      {"property": "scale", "keys": [{"time": 0, "value": 2}]},
      {"property": "color", "keys": [{"time": 0, "value": [1, 0.5, 0]}]},
      {"property": "alpha", "keys": [{"time": 0.5, "value": 0.25, "ease": "InOutSine"}]}],
      "events": [{"time": 0.75, "function": "Ding"}]})");
  engine::LogCapture log;
  auto clip = AnimationClip::FromJson(json, "all.json");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->loop());
  ASSERT_EQ(clip->tracks().size(), 4u);
  EXPECT_EQ(clip->tracks()[0].path, "a/b");
  EXPECT_EQ(clip->tracks()[0].keys[0].value, (engine::AnimValue{1, 2, 0, 1}));
  // A lone number fills all four components, whereas the two-number position above got 0 and 1 for
  // the rest.
  EXPECT_EQ(clip->tracks()[1].keys[0].value, (engine::AnimValue{2, 2, 2, 2}));
  EXPECT_EQ(clip->tracks()[2].keys[0].value, (engine::AnimValue{1, 0.5f, 0, 1}));  // alpha defaults to opaque
  EXPECT_EQ(clip->tracks()[3].keys[0].ease, Ease::InOutSine);
  EXPECT_FLOAT_EQ(clip->length(), 0.75f);
  EXPECT_EQ(log.lines.size(), 0u);
}

}  // namespace
