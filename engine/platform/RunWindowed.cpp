/*
 * Opens the window, wires its callbacks and then repeats pump, step and draw until the window
 * closes or the frame limit is reached. The time between two pumps, held between 0 and maxStep, is
 * what the runtime advances by.
 */
#include "engine/platform/RunWindowed.hpp"

#include <SDL.h>

#include "engine/log/Log.hpp"
#include "engine/render/SpriteRenderHook.hpp"

namespace engine {

int RunWindowed(Runtime& runtime, const WindowedRun& run) {
  std::string error;
  auto window = Window::Open(run.window, error);
  if (!window) {
    if (run.noWindowHint.empty()) {
      Log::Error("Cannot open the game window: {}.", error);
    } else {
      Log::Error("Cannot open the game window: {}. {}", error, run.noWindowHint);
    }
    return 3;
  }
  window->SetInputSink(run.onInput);
  window->SetFocusCallback(run.onFocus);
  window->SetPauseCallback(run.onPause);
  window->SetStats(run.stats);
  if (run.onOpen) run.onOpen(*window);
  // Declared after the window, so it is destroyed before it.
  SpriteRenderHook sprites;

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 0; run.maxFrames <= 0 || frame < run.maxFrames; ++frame) {
    if (run.stats) run.stats->BeginFrame();
    if (!window->PumpEvents()) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    // With the default maxStep a stall of 0.25 s advances the game by 0.1 s; the rest is dropped,
    // not caught up later.
    if (dt > run.maxStep) dt = run.maxStep;
    if (dt < 0) dt = 0;
    runtime.Step(dt);
    window->Render();
    // Without vsync (or when the driver claims it but returns at once) keep
    // to about 60 frames a second instead of spinning.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (!window->vsync() || spent < 1.0 / 240) {
      // A frame that took 5 ms without vsync waits 11 ms, the fraction being cut off.
      if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
  }
  if (run.onQuit) run.onQuit();
  return 0;
}

}  // namespace engine
