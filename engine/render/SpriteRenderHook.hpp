#pragma once
// Feeds the render queue with what the main camera sees: on every Render
// phase it takes the enabled sprite renderers and masks, culls renderers
// outside the camera and submits the rest with their world placement.
//
//   engine::Runtime runtime;
//   engine::SpriteRenderHook sprites;   // for as long as the game draws
//
// Lives inside the lifetime of the runtime it was made with; removes its hook
// when destroyed. Several may exist (the window's, a capture's): only the
// oldest one alive collects, so nothing is submitted twice.

#include <vector>

#include "engine/core/Runtime.hpp"

namespace engine {

class SpriteRenderHook {
 public:
  SpriteRenderHook();
  ~SpriteRenderHook();
  SpriteRenderHook(const SpriteRenderHook&) = delete;
  SpriteRenderHook& operator=(const SpriteRenderHook&) = delete;

  // What the hook does each frame (benchmarks and tests call it directly).
  static void Collect();

 private:
  static std::vector<SpriteRenderHook*>& alive();
  Runtime* runtime_;
  Runtime::HookId hook_;
};

}  // namespace engine
