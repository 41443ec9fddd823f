#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
void RegisterPaytimeBot() {}
}  // namespace Supermarket_Game
