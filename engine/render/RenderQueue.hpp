#pragma once
// One frame's list of things to draw, shared by world sprites and the UI.
// World items are drawn first, sorted by layer, order and depth; screen items
// (canvases, text) are drawn after them in the order they were submitted.
//
//   auto& q = engine::RenderQueue::Get();
//   q.Quad({.sprite = engine::Sprites::Find("button"), .rect = {40, 40, 200, 80}});
//   q.PushClip({0, 0, 640, 720}); q.Text({.text = "3", .position = {320, 360}}); q.PopClip();
//
// Submit during the Render phase of a frame. The queue empties itself at the
// start of every frame of the current runtime (and when a new runtime
// appears), so nothing outlives its frame.
// Items keep `const Sprite*` from the Sprites registry, which lives as long as
// the program; nothing else is referenced past the call.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

class Sprite;

// Screen items use the logical screen (see Screen): pixels, origin at the
// bottom-left, y up.
struct ScreenQuad {
  const Sprite* sprite = nullptr;  // null draws a solid rectangle in `color`
  Rect rect{};                     // before rotation
  Rect uv{0, 0, 1, 1};             // part of the sprite, normalised, (0,0) bottom-left
  Color color = Color::White();    // multiplies the sprite's pixels
  bool flipX = false;
  bool flipY = false;
  float rotation = 0;              // degrees counter-clockwise about `pivot`
  Vec2 pivot{0.5f, 0.5f};          // normalised within `rect`
};

enum class FontFace : std::uint8_t { Game, Fallback };
enum class TextAlign : std::uint8_t { Left, Center, Right };

struct ScreenText {
  std::string text{};              // UTF-8; '\n' starts a new line
  Vec2 position{};                 // where `pivot` of the text block lands
  float size = 32;                 // font size in screen pixels
  Color color = Color::White();
  TextAlign align = TextAlign::Center;  // of each line within the block
  Vec2 pivot{0.5f, 0.5f};          // normalised within the text block, (0,0) bottom-left
  float maxWidth = 0;              // > 0 wraps words at this width
  float rotation = 0;              // degrees counter-clockwise about `position`
  float outline = 0;               // outline thickness in pixels, 0 for none
  Color outlineColor = Color::Black();
  FontFace font = FontFace::Game;
};

// Size in screen pixels of `text` drawn as ScreenText would draw it. Works
// without a window (headless layout uses it too).
Vec2 MeasureText(std::string_view text, float size, FontFace font = FontFace::Game, float maxWidth = 0);

enum class SpriteMaskInteraction : std::uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

// A world sprite as the sprite renderers submit it; a..ty map the sprite's
// local units (pivot at the origin) to world units.
struct WorldSprite {
  const Sprite* sprite = nullptr;
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // columns (a, b) and (c, d)
  float z = 0;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int layer = 0;   // index into SortingLayers
  int order = 0;
  SpriteMaskInteraction mask = SpriteMaskInteraction::None;
  std::uint32_t sequence = 0;  // tie-breaker after depth; equal ones keep submission order
};

// A mask: where its sprite's alpha exceeds `alphaCutoff` it lets masked
// renderers inside its range show (or hide, for VisibleOutsideMask).
struct WorldMask {
  const Sprite* sprite = nullptr;
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  float alphaCutoff = 0.2f;
  bool customRange = false;   // when false the mask applies to every layer
  int backLayer = 0, backOrder = 0;    // range start, exclusive
  int frontLayer = 0, frontOrder = 0;  // range end, inclusive
};

// What the main camera sees this frame, set by the sprite renderer hook.
struct WorldView {
  bool present = false;  // false: no camera, world items are not drawn
  Vec2 center;
  float orthographicSize = 5;  // half the visible height, world units
  Color background = Color::Black();
};

class RenderQueue {
 public:
  static RenderQueue& Get();

  // Screen space, drawn after the world in this order.
  void Quad(const ScreenQuad& quad);
  void Text(ScreenText text);
  // Clips following screen items to `rect`, intersected with the current clip.
  void PushClip(Rect rect);
  void PopClip();

  // World space, filled by the sprite renderer hook.
  void SubmitSprite(const WorldSprite& sprite) {
    Touch();
    sprites_.push_back(sprite);
  }
  void SubmitMask(const WorldMask& mask);
  void SetView(const WorldView& view);

  struct ScreenItem {
    enum class Kind : std::uint8_t { Quad, Text } kind;
    int clip;  // index into clips(), -1 for none
    ScreenQuad quad;
    ScreenText text;
  };
  const std::vector<ScreenItem>& screenItems();
  const std::vector<Rect>& clips();
  const std::vector<WorldSprite>& worldSprites();
  const std::vector<WorldMask>& worldMasks();
  const WorldView& view();

  // Drops everything submitted so far (tests, and a frame drawn twice).
  void Clear();

 private:
  // Cheap once hooked: world sprites are submitted by the hundred a frame.
  void Touch() {
    if (hookToken_.expired()) Hook();
  }
  void Hook();

  std::weak_ptr<int> hookToken_;  // expires with the runtime that holds the hook
  std::vector<ScreenItem> screen_;
  std::vector<Rect> clips_;
  std::vector<int> clipStack_;
  std::vector<WorldSprite> sprites_;
  std::vector<WorldMask> masks_;
  WorldView view_;
};

}  // namespace engine
