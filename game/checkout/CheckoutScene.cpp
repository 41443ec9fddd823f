#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
void BuildCheckoutScene(engine::Scene&) { BuildComingSoonScene(Scenes::checkout, "stand_checkout"); }
}  // namespace Supermarket_Game
