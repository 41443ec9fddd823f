#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
void BuildPaytimeScene(engine::Scene&) { BuildComingSoonScene(Scenes::paytime, "stand_checkout"); }
}  // namespace Supermarket_Game
