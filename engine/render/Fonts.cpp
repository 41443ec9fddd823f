/*
 * Opens fonts on demand, renders text to SDL surfaces and measures it. Measuring goes through
 * Render and rendering through Get, which starts SDL_ttf when needed and remembers each outcome,
 * failures included. The handles live in one static Library, which closes them when the program
 * ends.
 */
#include "engine/render/Fonts.hpp"

#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

constexpr std::array kGameFonts{
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
    "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
};
constexpr std::array kFallbackFonts{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

struct Library {
  // Keyed by face, pixel size and outline. A null value records a failure, so that key is not
  // tried again.
  std::map<std::tuple<int, int, int>, TTF_Font*> open;
  // Set only when Get itself started SDL_ttf, so the destructor does not shut down a library
  // started elsewhere.
  bool ttfStarted = false;
  bool reportedGame = false;
  bool reportedNone = false;
  ~Library() {
    // Fonts have to be closed before TTF_Quit ends the library they belong to.
    for (auto& [key, font] : open)
      if (font) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
  }
};

Library& library() {
  static Library lib;
  return lib;
}

template <std::size_t N>
TTF_Font* OpenFirst(const std::array<const char*, N>& paths, int size) {
  for (const char* p : paths) {
    // With an error code, exists() does not throw; a path that cannot be checked counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) continue;
    if (TTF_Font* f = TTF_OpenFont(p, size)) return f;
  }
  return nullptr;
}

}  // namespace

int Fonts::PixelSize(float size) {
  // Negated so NaN also gives 1. Results stay within 1..1000: 0.4 gives 1, 31.5 gives 32.
  if (!(size >= 1)) return 1;
  return size > 1000 ? 1000 : static_cast<int>(std::lround(size));
}

TTF_Font* Fonts::Get(FontFace face, int pixelSize, int outline) {
  auto& lib = library();
  // The outline is part of the key because it is set on the font itself; a shared handle would
  // change for its other users.
  const auto key = std::make_tuple(static_cast<int>(face), pixelSize, outline);
  if (auto it = lib.open.find(key); it != lib.open.end()) return it->second;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      if (!lib.reportedNone) Log::Error("Fonts: SDL_ttf cannot start: {}", TTF_GetError());
      lib.reportedNone = true;
      lib.open[key] = nullptr;
      return nullptr;
    }
    lib.ttfStarted = true;
  }
  TTF_Font* font = nullptr;
  if (face == FontFace::Game) {
    font = OpenFirst(kGameFonts, pixelSize);
    if (!font && !lib.reportedGame) {
      Log::Warning("Fonts: Comic Neue Bold not found (install fonts-comic-neue); using DejaVu Sans");
      lib.reportedGame = true;
    }
  }
  // Reached for the fallback face and for a game face whose files all failed.
  if (!font) font = OpenFirst(kFallbackFonts, pixelSize);
  if (!font && !lib.reportedNone) {
    Log::Error("Fonts: no font could be opened (install fonts-dejavu-core); texts are not drawn");
    lib.reportedNone = true;
  }
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  lib.open[key] = font;
  return font;
}

SDL_Surface* Fonts::Render(std::string_view text, FontFace face, int pixelSize, int outline, TextAlign align, int wrapWidth) {
  if (text.empty()) return nullptr;
  TTF_Font* font = Get(face, pixelSize, outline);
  if (!font) return nullptr;
  // Alignment is state on the cached font and not in its key, so it is set again before each
  // render.
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
  // A string_view need not end in a null character, which the C call requires.
  const std::string s(text);
  const SDL_Color white{255, 255, 255, 255};
  // Clamped because a negative width would become a huge unsigned one; at 0 lines break only at
  // newlines.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!surface) Log::Warning("Fonts: cannot draw text '{}': {}", s, TTF_GetError());
  return surface;
}

Vec2 MeasureText(std::string_view text, float size, FontFace font, float maxWidth) {
  if (text.empty()) return {};
  // Cached: layouts ask for the same few strings every frame.
  static std::map<std::tuple<std::string, int, int, int>, Vec2, std::less<>> cache;
  const int px = Fonts::PixelSize(size);
  const int wrap = maxWidth > 0 ? static_cast<int>(maxWidth) : 0;
  auto key = std::make_tuple(std::string(text), px, static_cast<int>(font), wrap);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  Vec2 result;
  // If rendering fails, the estimate counts bytes: 10 bytes at 20 px give 110 by 24.
  if (SDL_Surface* s = Fonts::Render(text, font, px, 0, TextAlign::Left, wrap)) {
    result = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
  } else {
    // No font: a rough box so layouts still work.
    result = {0.55f * static_cast<float>(px) * static_cast<float>(text.size()), 1.2f * static_cast<float>(px)};
  }
  // Checked before inserting, so the cache holds at most 4097 entries; dropped strings are simply
  // measured again.
  if (cache.size() > 4096) cache.clear();
  cache.emplace(std::move(key), result);
  return result;
}

}  // namespace engine
