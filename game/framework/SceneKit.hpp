#pragma once
// Building blocks of the game's scene builders: the camera, sprites on named
// sorting layers, canvases, images, buttons and labels. Scene data lives in
// the builders; behaviour lives in the components.
//
//   kit::MakeCamera(kit::kSky);
//   auto* play = kit::MakeButton(canvas, "Play", "menu_button_play", kit::kCenter, {0, -140}, {220, 220});

#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class Camera;
class SpriteRenderer;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Supermarket_Game::kit {

// The game's sorting layers, back to front; from "Transition" on they are
// drawn over the UI, so the iris and the celebration cover the buttons.
void InstallSortingLayers();

inline constexpr engine::Color kSky{0.55f, 0.82f, 0.98f, 1};
inline constexpr engine::Vec2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kTopRight{1, 1};
inline constexpr engine::Vec2 kBottomLeft{0, 0};
inline constexpr engine::Vec2 kBottomRight{1, 0};
inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr engine::Vec2 kBottom{0.5f, 0};

// "Main Camera", tagged as the main one, 13 world units across the screen.
engine::Camera* MakeCamera(engine::Color background);

engine::SpriteRenderer* MakeSprite(std::string name, std::string_view sprite, engine::Vec3 position,
                                   std::string_view layer = "Default", int order = 0,
                                   engine::Transform* parent = nullptr);

// A canvas with a raycaster, scaled from 1280x720.
engine::Transform* MakeCanvas(std::string name = "Canvas", int sortingOrder = 0);

// UI elements anchored (and pivoted) at `anchor` of their parent, offset by
// `position` pixels of the 1280x720 layout.
engine::ui::Image* MakeImage(engine::Transform* parent, std::string name, std::string_view sprite, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size);
engine::ui::Button* MakeButton(engine::Transform* parent, std::string name, std::string_view sprite,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::ui::Text* MakeText(engine::Transform* parent, std::string name, std::string text, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, float fontSize,
                           engine::Color color = engine::Color::White());

}  // namespace Supermarket_Game::kit
