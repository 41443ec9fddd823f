#pragma once
// The game's window: resizable, 16:9 letterboxed around the logical screen,
// vsync'd. F11 and Alt+Enter toggle fullscreen (the Enter does not reach the
// game), F12 writes a screenshot PNG into the given folder, F3 shows frame
// times when the window times its frames. Pointer and key
// events go to the input sink as InputEvents: the left mouse button is one
// finger, Escape is Key::Back, the number keys are Key::NumN.
//
//   std::string error;
//   auto window = engine::Window::Open({.screenshotFolder = engine::DataDir::Path()}, error);
//   while (window->PumpEvents()) { runtime.Step(dt); window->Render(); }
//
// Owns the SDL window, its renderer and the engine renderer on top; all go
// when it is destroyed. Main thread only.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FrameStats.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/platform/SdlVideo.hpp"
#include "engine/render/SdlRenderer.hpp"

namespace engine {

struct WindowOptions {
  std::string title{};
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool software = false;  // the software renderer even where a GPU one exists
  std::filesystem::path screenshotFolder;  // F12 is ignored (one warning) when empty
};

class Window {
 public:
  // Null, with `error` set, when no window can be opened (no display).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetInputSink(std::function<void(const InputEvent&)> sink) { input_ = std::move(sink); }
  // true when the window gains focus, false when it loses it.
  void SetFocusCallback(std::function<void(bool focused)> f) { focus_ = std::move(f); }
  // true when minimised (the game should pause), false when restored.
  void SetPauseCallback(std::function<void(bool paused)> f) { pause_ = std::move(f); }

  // Handles every pending event. False once the user has closed the window.
  bool PumpEvents();
  // Draws the frame just stepped, writes a requested screenshot, presents.
  void Render();

  void ToggleFullscreen();
  bool fullscreen() const;
  // Written during the next Render; the path lands in lastScreenshot().
  void RequestScreenshot() { screenshotPending_ = true; }
  const std::filesystem::path& lastScreenshot() const { return lastScreenshot_; }
  bool closed() const { return closed_; }
  bool vsync() const { return vsync_; }

  // Frames are timed into `stats` (drawing included, waiting for the display
  // not), and F3 shows a small frame-time overlay. Null: neither.
  void SetStats(FrameStats* stats) { stats_ = stats; }

  SdlRenderer& renderer() { return *renderer_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  void Handle(const SDL_Event& e);
  void HandleWindowEvent(const SDL_WindowEvent& w);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  // A left press at window pixel (x, y).
  void HandlePress(int x, int y);
  void Emit(const InputEvent& e) {
    if (input_) input_(e);
  }
  Vec2 ToScreen(int x, int y, bool clamp) const;
  void WriteScreenshot();
  void DrawOverlay();

  std::shared_ptr<SdlVideo> video_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::filesystem::path screenshotFolder_, lastScreenshot_;
  std::function<void(const InputEvent&)> input_;
  std::function<void(bool)> focus_, pause_;
  bool closed_ = false;
  bool pointerDown_ = false;
  bool minimised_ = false;
  bool screenshotPending_ = false;
  bool vsync_ = false;
  FrameStats* stats_ = nullptr;
  bool overlay_ = false;
  std::string overlayText_;
  SDL_Texture* overlayTexture_ = nullptr;
  int overlayW_ = 0, overlayH_ = 0;
  std::uint64_t overlayFrame_ = 0;
};

}  // namespace engine
