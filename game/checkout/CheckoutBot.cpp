#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
void RegisterCheckoutBot() {}
}  // namespace Supermarket_Game
