#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
void RegisterSupermarketBot() {}
}  // namespace Supermarket_Game
