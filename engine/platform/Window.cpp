/*
 * Owns the SDL window and renderer, turns SDL events into the game's input, and draws and presents
 * frames. PumpEvents empties SDL's queue through Handle, which sends pointer and key events to the
 * input sink and focus and pause changes to their callbacks. Render then draws, saves a requested
 * screenshot, adds the timing overlay and presents. pointerDown_ ties press, move and release
 * together, so moves and a release are sent only after an accepted press.
 */
#include "engine/platform/Window.hpp"

#include <cstdio>
#include <ctime>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
#if defined(__GLIBC__)
  // Rasters and frame buffers are large and come and go with the scenes:
  // from this size each gets its own mapping, handed back to the system when
  // freed, rather than holding the heap at its highest mark.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // Each failed step below returns null with error set, and the destructor frees the parts already
  // made.
  std::unique_ptr<Window> w(new Window());
  w->video_ = SdlVideo::Acquire(SdlVideo::Driver::System, error);
  if (!w->video_) {
    error = "no display for a window (" + error + ")";
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int width = options.width > 0 ? options.width : Screen::kDefaultWidth;
  const int height = options.height > 0 ? options.height : Screen::kDefaultHeight;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 320, 180);
  const Uint32 sync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // SDL returns null when no video driver is current, and a string cannot be built from null.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (options.software || driver == "offscreen" || driver == "dummy") {
    // Nothing is shown: draw in software and keep the GPU (EGL) out of it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->sdl_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | sync);
  } else {
    w->sdl_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | sync);
  }
  // Second try: where no accelerated renderer can be made, the window is drawn in software.
  if (!w->sdl_) w->sdl_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | sync);
  if (!w->sdl_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->sdl_, &info);
  // Asks the renderer what it really got, since the option is only a request.
  w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // With a logical size set, SDL scales the drawing, adds letterbox bars and maps mouse event
  // positions, which ToScreen counts on.
  SDL_RenderSetLogicalSize(w->sdl_, Screen::width(), Screen::height());
  w->renderer_ = std::make_unique<SdlRenderer>(w->sdl_);
  w->screenshotFolder_ = options.screenshotFolder;
  Log::Info("Window: {}x{} on '{}' ({}, vsync {})", width, height, driver, info.name, w->vsync_ ? "on" : "off");
  return w;
}

Window::~Window() {
  // Destroying an SDL renderer frees its textures too, so the overlay texture has to go first.
  if (overlayTexture_) SDL_DestroyTexture(overlayTexture_);
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return !closed_;
}

Vec2 Window::ToScreen(int x, int y, bool clamp) const {
  // The renderer has already mapped window pixels to the logical screen.
  const int w = Screen::width(), h = Screen::height();
  if (clamp) {
    x = x < 0 ? 0 : (x >= w ? w - 1 : x);
    y = y < 0 ? 0 : (y >= h ? h - 1 : y);
  }
  // SDL counts y downwards from the top row, the game upwards from the bottom: at a height of 720,
  // row 0 becomes 719 and row 719 becomes 0.
  return {static_cast<float>(x), static_cast<float>(h - 1 - y)};
}

namespace {

Key KeyOf(SDL_Keycode sym) {
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) return Key::Back;
  // The offsets need Num0 to Num9 to be consecutive in Key: SDLK_7 is SDLK_0 + 7 and so gives
  // Num7.
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (sym - SDLK_0));
  // SDL places keypad 0 after keypad 9, so it cannot share the range below.
  if (sym == SDLK_KP_0) return Key::Num0;
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (sym - SDLK_KP_1));
  return Key::Other;
}

}  // namespace

void Window::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(e.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !pointerDown_) HandlePress(e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      // Movement without a press is dropped. Clamping holds a drag that strays onto the bars at
      // the nearest edge.
      if (pointerDown_) Emit(PointerMove{ToScreen(e.motion.x, e.motion.y, true)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
        pointerDown_ = false;
        Emit(PointerUp{ToScreen(e.button.x, e.button.y, true)});
      }
      break;
    default:
      break;
  }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (focus_) focus_(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A press whose release will never arrive would leave a drag hanging.
      if (pointerDown_) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        pointerDown_ = false;
        Emit(PointerUp{ToScreen(x, y, true)});
      }
      if (focus_) focus_(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimised_) {
        minimised_ = true;
        if (pause_) pause_(true);
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      // A shown event can also arrive for a window that was never minimised; the flag keeps the
      // pause calls in pairs of true and false.
      if (minimised_) {
        minimised_ = false;
        if (pause_) pause_(false);
      }
      break;
    default:
      break;
  }
}

void Window::HandleKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  // The shortcuts return before Emit, repeats included, so the input sink does not see them.
  if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt)) {
    if (!key.repeat) ToggleFullscreen();
    return;
  }
  if (sym == SDLK_F3) {
    if (!key.repeat && stats_) overlay_ = !overlay_;
    return;
  }
  if (sym == SDLK_F12) {
    if (!key.repeat) RequestScreenshot();
    return;
  }
  // F9 plays the system's low-memory warning, to try the game's reaction.
  if (sym == SDLK_F9) {
    if (!key.repeat) Device::RaiseLowMemory();
    return;
  }
  // A held key reaches the input sink once.
  if (!key.repeat) Emit(KeyDown{KeyOf(sym)});
}

void Window::HandlePress(int x, int y) {
  // Not clamped, or a press on the bars would count as one on the edge. For a refused press
  // pointerDown_ stays false, so its moves and release are ignored too.
  const Vec2 p = ToScreen(x, y, false);
  // Presses on the letterbox bars are not on the game's screen.
  if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) || p.y >= static_cast<float>(Screen::height())) return;
  pointerDown_ = true;
  Emit(PointerDown{p});
}

void Window::Render() {
  renderer_->DrawFrame();
  if (screenshotPending_) {
    // Cleared before writing, so a failed write is not tried again every frame. The overlay is
    // drawn later and so is not in the picture.
    screenshotPending_ = false;
    WriteScreenshot();
  }
  if (stats_) {
    // Drawing is batched until here; waiting for the display is not counted.
    SDL_RenderFlush(sdl_);
    stats_->EndFrame();
    if (overlay_) DrawOverlay();
  }
  SDL_RenderPresent(sdl_);
}

void Window::DrawOverlay() {
  // Remade twice a second: a text texture every frame would cost more than
  // the figures it shows.
  if (!overlayTexture_ || ++overlayFrame_ % 30 == 0) {
    // While there is no texture the counter stands still and this runs every frame.
    const FrameStats::Summary s = stats_->Recent(120);
    char line[160];
    // Microseconds become milliseconds: 16700 prints as 16.7.
    std::snprintf(line, sizeof line, "frame %.1f ms  p90 %.1f  p99 %.1f  max %.1f  %.0f MB", s.medianUs / 1000, s.p90Us / 1000,
                  s.p99Us / 1000, s.slowestUs / 1000, s.peakMegabytes);
    if (overlayTexture_) SDL_DestroyTexture(overlayTexture_);
    // Cleared so that a failed render below leaves no pointer to the destroyed texture.
    overlayTexture_ = nullptr;
    if (SDL_Surface* surface = Fonts::Render(line, FontFace::Fallback, 16, 0, TextAlign::Left, 0)) {
      overlayTexture_ = SDL_CreateTextureFromSurface(sdl_, surface);
      overlayW_ = surface->w;
      overlayH_ = surface->h;
      SDL_FreeSurface(surface);
    }
  }
  if (!overlayTexture_) return;
  // For a text of 100 by 20 the box is 108 by 24: a margin of 4 at the sides and 2 above and
  // below.
  const SDL_Rect back{4, 4, overlayW_ + 8, overlayH_ + 4};
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 160);
  SDL_RenderFillRect(sdl_, &back);
  SDL_SetTextureColorMod(overlayTexture_, 255, 255, 160);
  const SDL_Rect text{8, 6, overlayW_, overlayH_};
  SDL_RenderCopy(sdl_, overlayTexture_, nullptr, &text);
}

// SDL's desktop fullscreen flag contains this bit, so the test covers the mode ToggleFullscreen
// sets.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning("Window: cannot switch fullscreen: {}", SDL_GetError());
}

void Window::WriteScreenshot() {
  if (screenshotFolder_.empty()) {
    Log::Warning("Window: no folder for screenshots; F12 ignored");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(screenshotFolder_, ec);
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = screenshotFolder_ / (std::string("screenshot-") + stamp + ".png");
  // The stamp is only as fine as a second: further shots within it get -2, -3 and so on instead of
  // overwriting. An error while checking counts as not existing and ends the loop.
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = screenshotFolder_ / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
  if (SavePng(renderer_->ReadPixels(), file)) {
    lastScreenshot_ = file;
    Log::Info("Window: screenshot written to {}", file.string());
  }
}

}  // namespace engine
