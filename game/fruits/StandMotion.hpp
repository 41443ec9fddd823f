#pragma once
// What the picking stands' draggable things share: the point under the
// finger, keeping a dragged thing on screen, and moving a picture's layers
// between sorting layers as one.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class AudioClip;
class SpriteRenderer;
struct PointerEventData;
}  // namespace engine

namespace Supermarket_Game {

class AudioManager;

// One of the audio player's clips, when there is an audio player:
// PlayClip(&AudioManager::grab).
void PlayClip(const engine::AudioClip* AudioManager::*clip);

// The world point under the pointer, at z 0; the object's own position when
// there is no camera to ask.
engine::Vec3 PointerWorld(const engine::PointerEventData& e, engine::Vec3 fallback);

// The point pulled into the main camera's view (viewport x and y each in
// [0, 1]); unchanged without a camera.
engine::Vec2 ClampIntoScreen(engine::Vec2 p);

// Every sprite renderer beneath `object`, itself included.
std::vector<engine::Ref<engine::SpriteRenderer>> RenderersBeneath(engine::GameObject* object);
void SetSortingLayer(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, std::string_view layer);

// Scales `picture` so that its first drawn sprite spans about `size` world
// units, whatever the art's own size: a big watermelon and a small cherry
// look alike on a button.
void FitPicture(engine::Transform* picture, float size);

}  // namespace Supermarket_Game
