#pragma once
// The real-time driver of a windowed run: pumps window events into the
// input sink, steps the runtime with the real time of each frame, draws and
// presents (vsync'd; throttled to about 60 frames a second without vsync).
//
//   engine::WindowedRun run;
//   run.window.screenshotFolder = engine::DataDir::Path();
//   run.onQuit = [] { engine::Settings::Save(); };
//   return engine::RunWindowed(runtime, run);
//
// Blocks until the window is closed (or `maxFrames` have run), then calls
// onQuit once. Main thread only.

#include <functional>
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/platform/Window.hpp"

namespace engine {

struct WindowedRun {
  WindowOptions window;
  std::function<void(const InputEvent&)> onInput;
  std::function<void()> onQuit;
  std::function<void(bool focused)> onFocus;
  std::function<void(bool paused)> onPause;
  // Runs once the window is open, before the first frame.
  std::function<void(Window&)> onOpen;
  // Added to the error line when no window opens, e.g. how to run without one.
  std::string noWindowHint{};
  // Times every frame when set (see Window::SetStats).
  FrameStats* stats = nullptr;
  int maxFrames = 0;     // 0: until the window closes
  float maxStep = 0.1f;  // a stalled frame advances the game by at most this
};

// 0 after a clean quit; 3 when no window could be opened (one error line,
// with the hint).
int RunWindowed(Runtime& runtime, const WindowedRun& run);

}  // namespace engine
