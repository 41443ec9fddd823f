#pragma once
// Something that draws the frame's render queue. The SDL renderer draws
// pixels; the null backend (headless runs without a capture) draws nothing
// and only counts the world quads the draw list would hold, so a headless
// trip does not pay for sorting and placing pictures nobody sees.
//
//   std::unique_ptr<engine::RenderBackend> backend = std::make_unique<engine::NullRenderBackend>();
//   runtime.Step(dt); backend->DrawFrame();
//
// Call DrawFrame after the frame's Step, on the main thread.

#include <cstddef>

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws what the queue holds for the frame just stepped (no present).
  virtual void DrawFrame() = 0;
};

class NullRenderBackend final : public RenderBackend {
 public:
  void DrawFrame() override;
  // World quads in the last frame's list.
  std::size_t lastQuadCount() const { return lastQuads_; }

 private:
  std::size_t lastQuads_ = 0;
};

}  // namespace engine
