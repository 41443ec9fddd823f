#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/platform/OffscreenCapture.hpp"
#include "engine/platform/SdlVideo.hpp"
#include "engine/render/SdlRenderer.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "Fixture.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SM_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SM_TEST_ASAN)
#include <sanitizer/lsan_interface.h>
// GPU drivers keep allocations for the life of the process; the leak checker
// is told to look away from what is made while the GPU renderer lives (our
// renderer's own leaks show in the software tests).
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct DriverAllocations {};
#endif

// The window draws with the GPU where there is one, captures and --software
// with the software renderer: one scene of tints, flips and a mask must look
// the same through both. Skipped where no GPU renderer exists (offscreen).
class RenderersTest : public test::RenderTest {};

TEST_F(RenderersTest, TheGpuRendererDrawsMasksTintsAndFlipsAsTheSoftwareOneDoes) {
  [[maybe_unused]] DriverAllocations driver;
  std::string error;
  auto video = engine::SdlVideo::Acquire(engine::SdlVideo::Driver::System, error);
  if (!video) GTEST_SKIP() << "no display: " << error;
  SDL_Window* window = SDL_CreateWindow("gpu", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
  SDL_Renderer* gpu = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  if (gpu) SDL_GetRendererInfo(gpu, &info);
  if (!gpu || std::string(info.name) == "software") {
    if (gpu) SDL_DestroyRenderer(gpu);
    if (window) SDL_DestroyWindow(window);
    GTEST_SKIP() << "no GPU renderer here";
  }
  SDL_RenderSetLogicalSize(gpu, 1280, 720);
  auto capture = engine::OffscreenCapture::Open(error);
  ASSERT_TRUE(capture) << error;

  engine::Image arrow = engine::Image::Filled(40, 20, 0xFFFFFFFF);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 10; ++x) arrow.pixels[static_cast<std::size_t>(y * 40 + x)] = 0xFF202020;  // a dark left end
  const engine::Sprite* picture = engine::Sprites::Add("arrow", arrow, {0.5f, 0.5f}, 10);
  auto* tinted = Sprite("tinted", picture, {-4, 2, 0})->GetComponent<engine::SpriteRenderer>();
  tinted->SetColor(engine::Color::FromBytes(230, 60, 50));
  auto* flipped = Sprite("flipped", picture, {4, 2, 0})->GetComponent<engine::SpriteRenderer>();
  flipped->SetFlipX(true);
  flipped->SetFlipY(true);
  auto* masked = Sprite("masked", engine::Sprites::Add("green", engine::Image::Filled(400, 200, 0xFF30C040)), {0, -2, 0})
                     ->GetComponent<engine::SpriteRenderer>();
  masked->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  auto* mask = engine::GameObject::Create("mask");
  mask->transform()->SetPosition({0, -2, 0});
  mask->transform()->SetLocalScale({2, 2, 1});
  mask->AddComponent<engine::SpriteMask>()->SetSprite(
      engine::Sprites::AddSvg("disc", dir.Write("disc.svg", test::SvgRects(100, 100, "<circle cx='50' cy='50' r='50' fill='#fff'/>"))));

  Frame();
  const engine::Image soft = capture->Capture();
  engine::Image hard;
  {
    engine::SdlRenderer renderer(gpu);
    renderer.DrawFrame();
    hard = renderer.ReadPixels();
  }
  SDL_DestroyRenderer(gpu);
  SDL_DestroyWindow(window);
  ASSERT_EQ(hard.width, soft.width);
  ASSERT_EQ(hard.height, soft.height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < soft.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((soft.pixels[i] >> shift) & 0xFF) - static_cast<int>((hard.pixels[i] >> shift) & 0xFF)) > 24) {
        ++differing;
        break;
      }
  // Filtering and rounding differ along edges; a wrong tint, flip or mask differs in whole areas.
  EXPECT_LT(differing, soft.pixels.size() / 200) << info.name;
}
