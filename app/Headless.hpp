#pragma once
#include "app/Options.hpp"

namespace app {
// Runs the game in the fixed-step driver, printing the transcript. Returns
// the process exit code.
int RunHeadless(const Options& options);
}  // namespace app
