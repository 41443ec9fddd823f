#pragma once
// Stops the scene's UI from reacting, as a closing transition does.

namespace Supermarket_Game {
void DisableSceneUiRaycaster();
}
