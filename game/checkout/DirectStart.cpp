#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {

void PrepareDirectStart(Scenes) { BuildPersistentRoot(); }

}  // namespace Supermarket_Game
