#pragma once
// What a run that starts in a stand's scene needs from the trip: a list that
// holds the stand (put first, the other stands drawn after it).

#include "game/framework/GlobalConstants.hpp"

namespace Supermarket_Game {

class GameManager;

void EnsureListHolds(GameManager& gm, Stands stand);

}  // namespace Supermarket_Game
