#include "app/Headless.hpp"

#include <cstdio>

#include "app/Scenes.hpp"
#include "app/Setup.hpp"
#include "app/Transcript.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace app {

int RunHeadless(const Options& options) {
  engine::Runtime runtime;
  Transcript transcript(options.logFormat == "json", stdout);
  BeginRun(options, true);
  RegisterScenes();

  int start = 0;
  if (!options.startScene.empty()) {
    start = engine::SceneManager::BuildIndexOf(options.startScene);
    if (start < 0) {
      std::fprintf(stderr, "supermarket: no scene named '%s'\n", options.startScene.c_str());
      return 2;
    }
  }
  engine::SceneManager::LoadScene(start);

  const double limit = options.seconds ? *options.seconds : 30.0;
  while (engine::Time::time() + 1e-9 < limit) runtime.Step(options.step);
  EndRun();
  return 0;
}

}  // namespace app
