#pragma once
// The game's logical screen: every screen coordinate of the engine is a pixel
// of it (origin bottom-left, y up). The window scales and letterboxes it.
//
//   float across = engine::Screen::width();
//
// Process-wide; the app may change the size before the first frame.

namespace engine {

class Screen {
 public:
  static int width() { return size().w; }
  static int height() { return size().h; }
  static float aspect() { return static_cast<float>(size().w) / static_cast<float>(size().h); }
  // Sizes below 1 pixel are refused (one warning, size kept).
  static void SetLogicalSize(int width, int height);

  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

 private:
  struct Size {
    int w = kDefaultWidth, h = kDefaultHeight;
  };
  static Size& size();
};

}  // namespace engine
