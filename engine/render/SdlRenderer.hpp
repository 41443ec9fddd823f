#pragma once
// Draws the render queue with an SDL renderer (the window's, or the software
// renderer of offscreen captures). Sprites are rasterised when first drawn,
// at the size they cover on screen (in output pixels: a larger window gets
// sharper rasters), so most copies are pixel for pixel, which the software
// renderer does many times faster than a scaled one. A sprite drawn at a new
// size for a few frames gets a raster of that size; while it changes size it
// is drawn from a raster at least as large. Rasters are kept up to a budget,
// past which the longest unused go; text runs are kept as textures while
// they are in use. On the software renderer turned pictures are turned by
// TurnPixels and masked groups keep what has not moved since the frame
// before (see DrawMaskedGroup).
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
  // The sizes `sprite` is kept rasterised at, in output pixels (tests).
  std::vector<std::pair<int, int>> RasterSizes(const Sprite* sprite) const;

  // The texture drawn for `sprite` at `rasterScale` screen pixels per sprite
  // pixel (or, with a size, for a quad of that many screen pixels); made
  // when needed. Never null (a failed sprite gets the placeholder's pixels).
  SDL_Texture* SpriteTexture(const Sprite* sprite, float rasterScale);
  SDL_Texture* SpriteTexture(const Sprite* sprite, float width, float height);

 private:
  struct Raster {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool opaque = false;
    bool solid = false;        // every pixel this one colour: drawn unturned, a fill
    std::uint32_t colour = 0;
    std::uint64_t made = 0, lastUsed = 0;
  };
  // A size a sprite was drawn at, and the first frame of its unbroken run.
  struct Asked {
    int w = 0, h = 0;
    std::uint64_t since = 0, last = 0;
  };
  struct SpriteRasters {
    std::vector<Raster> rasters;
    std::vector<Asked> asked;
    bool fixed = false;  // in-memory pixels and placeholders: one raster at their own size
  };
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
    std::vector<std::uint8_t> cover;  // the masks' alpha, per pixel of the area
    std::uint64_t lastUsed = 0;
    bool valid = false;  // false: only its buffer is kept
  };

  void DrawQuad(const engine::DrawQuad& q);
  void FillQuad(const engine::DrawQuad& q);
  Raster& QuadRaster(const engine::DrawQuad& q);
  bool CoversScreen(const engine::DrawQuad& q);
  std::size_t FirstShown(const DrawList& list);
  void PrepareHidden(const DrawList& list, std::size_t end);
  // The software renderer's turned copy, through our own turn into a kept
  // texture; false when it cannot (the caller copies through SDL).
  bool TurnCopy(SDL_Texture* tex, const SDL_Rect* srcp, const SDL_FRect& dst, double angle, int flip, bool smooth);
  Raster& SpriteRaster(const Sprite* sprite, int w, int h);
  Raster& MakeRaster(SpriteRasters& set, const Sprite* sprite, int w, int h);
  void Release(Raster& r);
  void OutputPixels(float w, float h, int& ow, int& oh) const;
  // What a masked group drew in the frame it was last drawn: its quads, the
  // rasters they came from, and the pixels read back (in groupPixels_).
  struct GroupPixels {
    SDL_Rect area{};
    std::vector<engine::DrawQuad> quads;
    std::vector<SDL_Texture*> textures;
    bool valid = false;
  };
  void DrawMaskedGroup(const DrawList& list, const DrawList::MaskedGroup& group);
  void DrawCoverage(MaskCoverage& slot);
  bool ScaleCoverage(MaskCoverage& slot);
  void Composite(const MaskCoverage& coverage, bool inside, SDL_Texture* composite);
  void DrawText(const ScreenText& text);
  void SetClip(const DrawList& list, int clip);
  SDL_Texture* MaskTexture(const Sprite* sprite, float rasterScale, float cutoff);
  TextTex* TextTexture(const TextKey& key);
  SDL_Texture* MakeTexture(const Image& image);
  void EnsureTargets();
  void DestroyTargets();
  void DropIdleTargets();
  void Forget(const SDL_Texture* texture);
  void DropUnusedText();
  void DropUnusedSprites();
  void Store(SpriteTex& entry, SDL_Texture* texture, float scale, int w, int h);

  SDL_Renderer* renderer_;
  int width_, height_;
  std::map<const Sprite*, SpriteRasters> sprites_;
  std::map<std::pair<const Sprite*, int>, SpriteTex> masks_;
  std::map<TextKey, TextTex> texts_;
  std::uint64_t frame_ = 0;
  SDL_Texture* white_ = nullptr;
  SDL_Texture* groupTarget_ = nullptr;
  SDL_Texture* composite_ = nullptr;
  bool software_ = false;
  std::vector<std::uint32_t> groupPixels_, maskPixels_;
  std::vector<MaskCoverage> coverage_;
  GroupPixels kept_;
  // The composite texture holds the last group cut by this coverage.
  bool composited_ = false, compositeInside_ = false;
  SDL_Rect compositeArea_{};
  std::vector<MaskPlacement> compositeCover_;
  std::uint64_t lastMasked_ = 0;  // the frame a masked group was last drawn
  SDL_Texture* turnScratch_ = nullptr;  // turned pictures, one at a time
  int turnW_ = 0, turnH_ = 0;
  std::vector<std::uint32_t> shrunk_;  // a turned picture shrunk to its drawn size
  std::uint64_t lastTurned_ = 0;
  int currentClip_ = -2;
  float pixelScale_ = 1;          // output pixels per logical pixel
  float scaleX_ = 1, scaleY_ = 1;  // the SDL renderer's own, logical to output
  double refineMs_ = 0;           // spent this frame on rasters of a settled new size
  std::size_t cachedBytes_ = 0;   // sprite and mask textures
  std::uint64_t seenLoads_ = 0;   // the runtime's scene switches at the last frame
};

}  // namespace engine
