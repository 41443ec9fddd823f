/*
 * Disables the one raycaster the engine's search returns, if any; raycasters on further canvases
 * are left alone.
 */
#include "game/framework/UiRaycast.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/ui/GraphicRaycaster.hpp"

namespace Supermarket_Game {

void DisableSceneUiRaycaster() {
  if (auto* raycaster = engine::FindObjectOfType<engine::ui::GraphicRaycaster>()) raycaster->SetEnabled(false);
}

}  // namespace Supermarket_Game
