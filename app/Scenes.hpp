#pragma once
// Puts the game's scenes into the engine's build list.

namespace app {
void RegisterScenes();
}  // namespace app
