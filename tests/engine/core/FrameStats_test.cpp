#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Probe.hpp"
#include "engine/core/FrameStats.hpp"

// Frames that switch scenes are counted apart from the others, and the
// summary names the slowest one's scene; the figures themselves are wall
// time and are not checked here.
class FrameStatsTest : public test::EngineTest {};

TEST_F(FrameStatsTest, LoadsAreKeptApartAndNamedInTheSummary) {
  engine::SceneManager::AddToBuild("quote\"d", [](engine::Scene&) { engine::GameObject::Create("x"); });
  engine::FrameStats stats;
  stats.WatchScenes();
  auto frame = [&] {
    stats.BeginFrame();
    Frame();
    stats.EndFrame();
  };
  frame();
  engine::SceneManager::LoadScene("quote\"d");
  for (int i = 0; i < 4; ++i) frame();

  const engine::FrameStats::Summary s = stats.Summarise();
  EXPECT_EQ(s.frames, 5u);
  EXPECT_EQ(s.slowestLoadScene, "quote\"d");
  EXPECT_GT(s.peakMegabytes, 0);
  EXPECT_NE(s.Text().find("slowest load"), std::string::npos);
  const auto json = nlohmann::json::parse("{" + s.JsonMembers() + "}");
  EXPECT_EQ(json["frames"], 5);
  EXPECT_EQ(json["slowest_load_scene"], "quote\"d");
  for (const char* key : {"game_s", "wall_s", "speed", "median_us", "p90_us", "p99_us", "slowest_us", "slowest_load_ms",
                          "after_load_ms", "first_frame_ms", "peak_mb"})
    EXPECT_TRUE(json[key].is_number()) << key;
}
