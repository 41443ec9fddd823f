#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
void BuildSupermarketScene(engine::Scene&) { BuildComingSoonScene(Scenes::supermarket, "stand_checkout"); }
}  // namespace Supermarket_Game
