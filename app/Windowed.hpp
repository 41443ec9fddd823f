#pragma once
#include "app/Options.hpp"

namespace app {
// Opens the game in a window and plays it in real time until it is closed.
int RunWindowed(const Options& options);
}  // namespace app
