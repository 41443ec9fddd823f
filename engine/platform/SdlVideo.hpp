#pragma once
// Starts SDL's video, PNG and font parts for windows and offscreen captures,
// with the hints the renderer relies on (render batching stays on even when
// a render driver is named).
//
//   std::string error;
//   auto video = engine::SdlVideo::Acquire(engine::SdlVideo::Driver::Offscreen, error);
//
// Shared: SDL video stops when the last holder lets go. Main thread only.

#include <memory>
#include <string>

namespace engine {

class SdlVideo {
 public:
  enum class Driver { System, Offscreen };

  // Null, with `error` set, when video cannot start (no display, say). The
  // driver of the first holder wins while it is held.
  static std::shared_ptr<SdlVideo> Acquire(Driver driver, std::string& error);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  Driver driver() const { return driver_; }

 private:
  explicit SdlVideo(Driver driver) : driver_(driver) {}
  Driver driver_;
};

// Sets the hints every SDL renderer of the game is made with. Acquire calls
// it; call it yourself before a renderer made some other way.
void SetRenderHints();

}  // namespace engine
