#include "engine/platform/SdlVideo.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/Log.hpp"

namespace engine {
namespace {
std::weak_ptr<SdlVideo>& shared() {
  static std::weak_ptr<SdlVideo> video;
  return video;
}
}  // namespace

void SetRenderHints() {
  // SDL turns batching off whenever a render driver is named unless told.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

std::shared_ptr<SdlVideo> SdlVideo::Acquire(Driver driver, std::string& error) {
  if (auto existing = shared().lock()) {
    if (existing->driver_ != driver) Log::Warning("SdlVideo: video already runs on another driver; sharing it");
    return existing;
  }
  SetRenderHints();
  if (driver == Driver::Offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Otherwise SDL backs the software renderer's window with a GL texture
    // (loading EGL): captures must be pure software and need no GPU.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Warning("SdlVideo: PNG support missing: {}", IMG_GetError());
  std::shared_ptr<SdlVideo> video(new SdlVideo(driver));
  shared() = video;
  return video;
}

SdlVideo::~SdlVideo() {
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine
