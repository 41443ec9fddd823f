#pragma once
// What every run does before its first frame and after its last, windowed or
// headless: folders, settings, audio, randomness.

#include "app/Options.hpp"

namespace app {

// Tells the engine the app's name: where its data folder and its assets are,
// and the environment variables that move them. BeginRun does this first.
void NameTheApp();

void BeginRun(const Options& options, bool headless);
// Saves the settings store and releases devices: the orderly quit.
void EndRun();

}  // namespace app
