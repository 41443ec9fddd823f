// BM_RenderSprites: 5,000 small tinted sprites (half flipped) on mixed sorting
// layers and orders, through the sprite hook, the draw list (sorting and
// world-to-screen) and the SDL renderer. BM_RawSDLCopy: the same textures,
// tints, flips and rectangles through a bare SDL_RenderCopyEx loop on the same
// software renderer and window. Both end with a present.
//
// Output is JSON unless another --benchmark_format is given. Counters on
// BM_RenderSprites: first_frame_ms (process start to the first presented
// frame) and peak_rss_mb.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "JsonMain.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/OffscreenCapture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderHook.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();

// One scene shared by both benchmarks, made on first use.
struct Scene {
  engine::Runtime runtime;
  std::unique_ptr<engine::OffscreenCapture> capture;
  std::vector<const engine::Sprite*> sprites;
  double firstFrameMs = 0;
  int count = 0;

  struct RawCopy {
    SDL_Texture* texture;
    SDL_FRect dst;
    Uint8 r, g, b, a;
    SDL_RendererFlip flip;
  };
  std::vector<RawCopy> raw;

  void Build(int n) {
    if (count == n) return;
    std::string error;
    if (!capture) capture = engine::OffscreenCapture::Open(error);
    if (!capture) {
      std::fprintf(stderr, "render_bench: %s\n", error.c_str());
      std::exit(1);
    }
    engine::SortingLayers::Set({"Background", "Default", "Gameplay", "Dragging"});
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    // 16x16 pixels on screen: 72 screen pixels per unit, so 72 sprite pixels per unit.
    for (int i = 0; i < 8; ++i) {
      engine::Image img = engine::Image::Filled(16, 16, 0);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const int dx = 2 * x - 15, dy = 2 * y - 15;
          if (dx * dx + dy * dy < 15 * 15 + i * 8) img.pixels[static_cast<std::size_t>(y * 16 + x)] = 0xFFFFFFFF - static_cast<std::uint32_t>(x * 0x0A0A0A);
        }
      sprites.push_back(engine::Sprites::Add("bench_" + std::to_string(i), std::move(img), {0.5f, 0.5f}, 72));
    }
    engine::Random::InitState(7);
    for (int i = 0; i < n; ++i) {
      auto* go = engine::GameObject::Create("s");
      go->transform()->SetPosition({engine::Random::Range(-8.5f, 8.5f), engine::Random::Range(-4.7f, 4.7f), engine::Random::Range(-5.0f, 5.0f)});
      auto* r = go->AddComponent<engine::SpriteRenderer>();
      r->SetSprite(sprites[static_cast<std::size_t>(i % 8)]);
      r->SetColor({engine::Random::Range(0.3f, 1.0f), engine::Random::Range(0.3f, 1.0f), engine::Random::Range(0.3f, 1.0f), 1});
      r->SetFlipX(i % 2 == 1);
      r->SetSortingLayerName(engine::SortingLayers::NameOf(engine::Random::Range(0, 4)));
      r->SetSortingOrder(engine::Random::Range(-10, 10));
    }
    count = n;
    // The first frame rasterises the sprites into textures.
    DrawOurs();
    firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();

    // The raw loop replays exactly what our renderer decided to draw.
    engine::RenderQueue::Get().Clear();
    engine::SpriteRenderHook::Collect();
    const engine::DrawList list = engine::DrawList::Build(engine::RenderQueue::Get(), 1280, 720);
    raw.clear();
    for (const auto& cmd : list.commands) {
      const engine::DrawQuad& q = list.quads[static_cast<std::size_t>(cmd.index)];
      auto byte = [](float v) { return static_cast<Uint8>(v * 255 + 0.5f); };
      raw.push_back({capture->renderer().SpriteTexture(q.sprite, q.rasterScale),
                     {q.cx - q.w * 0.5f, q.cy - q.h * 0.5f, q.w, q.h},
                     byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a),
                     q.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
    }
  }

  void DrawOurs() {
    engine::RenderQueue::Get().Clear();
    engine::SpriteRenderHook::Collect();
    capture->renderer().DrawFrame();
    SDL_RenderPresent(capture->sdl());
  }

  void DrawRaw() {
    SDL_Renderer* r = capture->sdl();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const RawCopy& c : raw) {
      SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(c.texture, c.a);
      SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, 0, nullptr, c.flip);
    }
    SDL_RenderPresent(r);
  }
};

// Ended in main, before static destruction takes the engine's tables away.
std::unique_ptr<Scene>& SceneSlot() {
  static std::unique_ptr<Scene> scene;
  return scene;
}

Scene& TheScene() {
  if (!SceneSlot()) SceneSlot() = std::make_unique<Scene>();
  return *SceneSlot();
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RenderSprites(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.Build(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.DrawOurs();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["first_frame_ms"] = scene.firstFrameMs;
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_RenderSprites)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSDLCopy(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.Build(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.DrawRaw();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawSDLCopy)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Before SDL starts: no display needed, and batching kept on although the
  // software renderer is asked for by name.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_RENDER_BATCHING", "1", 1);
  const int result = bench::RunBenchmarksAsJson(argc, argv);
  SceneSlot().reset();
  return result;
}
