#pragma once
// Draws the render queue with an SDL renderer (the window's, or the software
// renderer of offscreen captures). Sprites are rasterised when first drawn,
// at the scale they appear on screen (in output pixels: a larger window gets
// sharper rasters), and kept as textures up to a budget, past which the
// longest unused go; text runs are kept as textures while they are in use.
//
//   engine::SdlRenderer renderer(sdlRenderer);
//   runtime.Step(dt); renderer.DrawFrame(); SDL_RenderPresent(sdlRenderer);
//
// Does not own the SDL_Renderer, which must outlive it; its textures are
// released when it is destroyed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <SDL_rect.h>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/RenderBackend.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderer final : public RenderBackend {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears to the camera's background and draws world, then screen items.
  void DrawFrame() override;
  // Draws an already built list (benchmarks).
  void Draw(const DrawList& list);

  // The logical screen as pixels, read back from the current frame.
  Image ReadPixels();

  SDL_Renderer* sdl() const { return renderer_; }

  struct Stats {
    std::size_t spriteTextures = 0;
    std::size_t textTextures = 0;
    std::size_t textureBytes = 0;
  };
  Stats stats() const;

  // The texture for `sprite` drawn at `rasterScale`; made or remade larger
  // when needed. Never null (a failed sprite gets the placeholder's pixels).
  SDL_Texture* SpriteTexture(const Sprite* sprite, float rasterScale);

 private:
  struct SpriteTex {
    SDL_Texture* texture = nullptr;
    float scale = 0;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  struct TextTex {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, int, int, int, int>;  // text, face, px, outline, align, wrap

  struct MaskPlacement {
    SDL_Texture* texture;
    float cx, cy, w, h;
    double angle;
    int flip;
    bool operator==(const MaskPlacement&) const = default;
  };
  // What a masked group's masks covered in the frame it was last drawn.
  struct MaskCoverage {
    SDL_Rect area{};
    std::vector<MaskPlacement> placements;
    std::vector<std::uint32_t> pixels;
    std::uint64_t lastUsed = 0;
  };

  void DrawQuad(const engine::DrawQuad& q);
  void DrawMaskedGroup(const DrawList& list, const DrawList::MaskedGroup& group);
  void DrawText(const ScreenText& text);
  void SetClip(const DrawList& list, int clip);
  SDL_Texture* MaskTexture(const Sprite* sprite, float rasterScale, float cutoff);
  TextTex* TextTexture(const TextKey& key);
  SDL_Texture* MakeTexture(const Image& image);
  void EnsureTargets();
  void DropUnusedText();
  void DropUnusedSprites();
  void Store(SpriteTex& entry, SDL_Texture* texture, float scale, int w, int h);

  SDL_Renderer* renderer_;
  int width_, height_;
  std::map<const Sprite*, SpriteTex> sprites_;
  std::map<std::pair<const Sprite*, int>, SpriteTex> masks_;
  std::map<TextKey, TextTex> texts_;
  std::uint64_t frame_ = 0;
  SDL_Texture* white_ = nullptr;
  SDL_Texture* groupTarget_ = nullptr;
  SDL_Texture* maskTarget_ = nullptr;
  SDL_Texture* composite_ = nullptr;
  std::vector<std::uint32_t> groupPixels_, maskPixels_;
  std::vector<MaskCoverage> coverage_;
  int currentClip_ = -2;
  float pixelScale_ = 1;          // output pixels per logical pixel
  std::size_t cachedBytes_ = 0;   // sprite and mask textures
};

}  // namespace engine
