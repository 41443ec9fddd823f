// BM_TripNull: one seeded trip played by the autoplay bot, start-up
// included, with the renderer that draws nothing: how much faster than real
// time a whole trip runs, and the logic cost of a frame. BM_TripSoftware: the
// start of the same trip drawn every frame by the software renderer
// offscreen at 1280x720: the cost of a frame a player sees.
//
// Counters: game_s_per_wall_s, frame_us (mean), p99_frame_us, peak_rss_mb.
// Output is JSON unless another --benchmark_format is given. Run with
// SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "JsonMain.hpp"
#include "app/Options.hpp"
#include "app/Session.hpp"
#include "app/Setup.hpp"
#include "engine/core/FrameStats.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/OffscreenCapture.hpp"
#include "engine/render/RenderBackend.hpp"

namespace {

// Splash, menu, a character, four stands, the checkout, paying, back to the
// menu: about 100 s of game for seed 1.
constexpr float kTripSeconds = 100.0f;
// Splash, menu, characters and the walk through the shop.
constexpr float kSoftwareSeconds = 20.0f;

struct TripResult {
  double gameSeconds = 0;
  std::vector<float> frameUs;
};

TripResult PlayTrip(float seconds, bool software) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "supermarket-trip-bench";
  std::filesystem::remove_all(data);  // every trip starts as a first launch
  app::Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 1;
  options.dataDir = data.string();
  engine::Log::SetEcho(false);
  TripResult result;
  app::BeginRun(options, true);
  {
    app::Session session(options);
    std::unique_ptr<engine::OffscreenCapture> capture;
    engine::NullRenderBackend nothing;
    if (software) {
      std::string error;
      capture = engine::OffscreenCapture::Open(error);
      if (!capture) {
        std::fprintf(stderr, "trip_bench: %s\n", error.c_str());
        std::exit(1);
      }
    }
    session.Start(options);
    auto& runtime = session.runtime();
    using Clock = std::chrono::steady_clock;
    while (engine::Time::time() + 1e-9 < seconds) {
      const auto begin = Clock::now();
      runtime.Step(options.step);
      if (capture) capture->renderer().DrawFrame();
      else nothing.DrawFrame();
      result.frameUs.push_back(std::chrono::duration<float, std::micro>(Clock::now() - begin).count());
    }
    result.gameSeconds = engine::Time::time();
  }
  app::EndRun();
  std::filesystem::remove_all(data);
  return result;
}

void Report(benchmark::State& state, double gameSeconds, double wallSeconds, std::vector<float> frameUs) {
  std::sort(frameUs.begin(), frameUs.end());
  double total = 0;
  for (float f : frameUs) total += f;
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["frame_us"] = frameUs.empty() ? 0 : total / static_cast<double>(frameUs.size());
  state.counters["p99_frame_us"] = frameUs.empty() ? 0 : frameUs[frameUs.size() * 99 / 100];
  state.counters["peak_rss_mb"] = static_cast<double>(engine::FrameStats::PeakResidentBytes()) / (1024.0 * 1024.0);
}

void Trip(benchmark::State& state, float seconds, bool software) {
  double game = 0, wall = 0;
  std::vector<float> frames;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    TripResult r = PlayTrip(seconds, software);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    game += r.gameSeconds;
    frames.insert(frames.end(), r.frameUs.begin(), r.frameUs.end());
  }
  Report(state, game, wall, std::move(frames));
}

void BM_TripNull(benchmark::State& state) { Trip(state, kTripSeconds, false); }
void BM_TripSoftware(benchmark::State& state) { Trip(state, kSoftwareSeconds, true); }

}  // namespace

BENCHMARK(BM_TripNull)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TripSoftware)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return bench::RunBenchmarksAsJson(argc, argv); }
