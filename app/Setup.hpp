#pragma once
// What every run does before its first frame and after its last, windowed or
// headless: folders, settings, audio, randomness.

#include "app/Options.hpp"

namespace app {

void BeginRun(const Options& options, bool headless);
// Saves the settings store and releases devices: the orderly quit.
void EndRun();

}  // namespace app
