#pragma once
// Renders frames without a display, with the same renderer as the window:
// SDL's offscreen video driver and its software renderer, at the logical
// screen size. Used by `--headless --screenshot FILE` and by render tests.
//
//   std::string error;
//   auto capture = engine::OffscreenCapture::Open(error);
//   runtime.Step(dt);                     // the frame to capture
//   capture->WritePng("frame.png");
//
// Owns its hidden window and renderers. Made while a runtime exists, it
// feeds that runtime's frames with sprites (SpriteRenderHook); destroy it
// before the runtime.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/SdlVideo.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/SdlRenderer.hpp"
#include "engine/render/SpriteRenderHook.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class OffscreenCapture {
 public:
  static std::unique_ptr<OffscreenCapture> Open(std::string& error);
  ~OffscreenCapture();
  OffscreenCapture(const OffscreenCapture&) = delete;
  OffscreenCapture& operator=(const OffscreenCapture&) = delete;

  // Draws the frame just stepped and returns its pixels.
  Image Capture();
  // Draws the frame just stepped and writes it as PNG. False (one error
  // line) when it cannot be written.
  bool WritePng(const std::filesystem::path& file);

  SdlRenderer& renderer() { return *renderer_; }
  SDL_Renderer* sdl() const { return sdl_; }

 private:
  OffscreenCapture() = default;
  std::shared_ptr<SdlVideo> video_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SpriteRenderHook> hook_;
};

}  // namespace engine
