/*
 * Builds SDL video, a hidden window, a software renderer and the engine's renderer on top, each
 * needing the one before, then draws and reads back frames on request.
 */
#include "engine/platform/OffscreenCapture.hpp"

#include <SDL.h>

#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

std::unique_ptr<OffscreenCapture> OffscreenCapture::Open(std::string& error) {
  // From here on an early return destroys the half-built object, and the destructor frees just the
  // parts that exist.
  std::unique_ptr<OffscreenCapture> c(new OffscreenCapture());
  c->video_ = SdlVideo::Acquire(SdlVideo::Driver::Offscreen, error);
  if (!c->video_) {
    error = "offscreen video cannot start: " + error;
    return nullptr;
  }
  c->window_ = SDL_CreateWindow("capture", 0, 0, Screen::width(), Screen::height(), SDL_WINDOW_HIDDEN);
  if (!c->window_) {
    error = std::string("cannot make the offscreen window: ") + SDL_GetError();
    return nullptr;
  }
  c->sdl_ = SDL_CreateRenderer(c->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!c->sdl_) {
    error = std::string("cannot make the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RenderSetLogicalSize(c->sdl_, Screen::width(), Screen::height());
  c->renderer_ = std::make_unique<SdlRenderer>(c->sdl_);
  // Optional: without a current runtime the capture still opens, but has no sprite hook.
  if (Runtime::HasCurrent()) c->hook_ = std::make_unique<SpriteRenderHook>();
  return c;
}

OffscreenCapture::~OffscreenCapture() {
  hook_.reset();
  // The wrapper goes before the SDL renderer it was given. video_ is a member and is released
  // after this body, so SDL video outlasts the window.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
}

Image OffscreenCapture::Capture() {
  renderer_->DrawFrame();
  return renderer_->ReadPixels();
}

bool OffscreenCapture::WritePng(const std::filesystem::path& file) {
  const Image frame = Capture();
  if (frame.empty()) {
    Log::Error("Capture: no frame to write to {}", file.string());
    return false;
  }
  return SavePng(frame, file);
}

}  // namespace engine
