#pragma once
// The opening and closing iris shared by every scene controller.

#include <functional>

#include "engine/core/GameObject.hpp"

namespace Supermarket_Game {

inline constexpr const char* kCutscenePath = "Prefabs/Cutscene";
inline constexpr float kTransitionSeconds = 1.5f;

// Creates the overlay below the main camera with a random mask shape and
// scales the mask from zero to its authored scale (`opening`) or back down.
// `done` runs when the scaling completes; the overlay object is passed so an
// opening can destroy it.
void PlayTransitionOverlay(bool opening, std::function<void(engine::GameObject* overlay)> done);

}  // namespace Supermarket_Game
