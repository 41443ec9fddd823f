#pragma once
// The frame as drawing commands in screen pixels: what a backend executes.
// Built from the render queue: world sprites sorted (layer, order, farther
// z first, then serial) and converted through the view; masked runs of
// sprites gathered into groups with the masks that apply to them; screen
// items after, in submission order.
//
//   engine::DrawList list = engine::DrawList::Build(engine::RenderQueue::Get(), 1280, 720);
//
// A plain value for one frame; it points at sprites (which live for the run)
// and at texts inside the queue it was built from.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/render/RenderQueue.hpp"

namespace engine {

// A textured rectangle in drawing coordinates: pixels of the logical screen,
// origin top-left, y down (the backend's own convention).
struct DrawQuad {
  const Sprite* sprite = nullptr;  // null: solid colour
  float cx = 0, cy = 0;            // centre
  float w = 0, h = 0;              // size before rotation
  float angle = 0;                 // degrees clockwise on screen, about the centre
  bool flipX = false, flipY = false;
  Rect uv{0, 0, 1, 1};             // normalised, (0,0) bottom-left of the sprite
  Color color = Color::White();
  float rasterScale = 1;           // screen pixels per sprite pixel
  float alphaCutoff = 0;           // masks only

  // Axis-aligned box around the rotated quad.
  Rect Extent() const;
  bool operator==(const DrawQuad&) const = default;
};

struct DrawList {
  enum class Kind : std::uint8_t { Quad, MaskedGroup, Text };
  struct Command {
    Kind kind;
    int index;  // into quads, groups, or the queue's screen items (Text)
    int clip;   // into clips, -1 for none
  };
  struct MaskedGroup {
    int first = 0, count = 0;         // into groupQuads
    SpriteMaskInteraction interaction = SpriteMaskInteraction::VisibleInsideMask;
    std::vector<int> masks;           // into maskQuads
  };

  Color background = Color::Black();
  std::vector<Command> commands;      // in draw order
  std::vector<DrawQuad> quads;
  std::vector<MaskedGroup> groups;
  std::vector<DrawQuad> groupQuads;
  std::vector<DrawQuad> maskQuads;
  std::vector<Rect> clips;            // drawing coordinates
  // For tests and stats: the sprites of every world quad drawn, in draw
  // order, masked ones included.
  std::vector<const Sprite*> worldOrder;

  static DrawList Build(RenderQueue& queue, int screenWidth, int screenHeight);
  // worldOrder.size() of the list Build would make, without placing or
  // sorting anything: all a backend that draws nothing needs.
  static std::size_t WorldQuadCount(RenderQueue& queue);
};

// Places a rectangle given in screen coordinates (bottom-left origin, y up)
// turned `rotation` degrees counter-clockwise about its normalised `pivot`.
DrawQuad PlaceScreenRect(Rect rect, Vec2 pivot, float rotation, int screenHeight);

}  // namespace engine
