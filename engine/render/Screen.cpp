/*
 * Keeps the logical size in a function-local static, made on first use.
 */
#include "engine/render/Screen.hpp"

#include "engine/log/Log.hpp"

namespace engine {

Screen::Size& Screen::size() {
  static Size s;
  return s;
}

void Screen::SetLogicalSize(int width, int height) {
  // Keeps the height above zero, which aspect() divides by.
  if (width < 1 || height < 1) {
    Log::Warning("Screen: ignoring logical size {}x{}", width, height);
    return;
  }
  size() = {width, height};
}

}  // namespace engine
