#pragma once
// The start-up's loading screen and the app-open ad component that holds the
// start-up behind it: three fruits hop over the shop floor under the game's
// logo while the splash waits.
//
//   BuildAppOpenLoading();   // in the start-up scene's builder

namespace Zelquin {
class AppOpenAdLoading;
}

namespace Supermarket_Game {

Zelquin::AppOpenAdLoading* BuildAppOpenLoading();

}  // namespace Supermarket_Game
