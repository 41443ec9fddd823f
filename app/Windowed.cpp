/*
 * Sets up a windowed run, connects the window's events to the engine, and hands the loop over to
 * the engine until it returns an exit code. BeginRun comes before everything else, and both ways
 * out call EndRun, which saves the settings and closes the audio.
 */
#include "app/Windowed.hpp"

#include <cstdio>
#include <optional>

#include "app/Session.hpp"
#include "app/Setup.hpp"
#include "engine/core/FrameStats.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/RunWindowed.hpp"
#include "engine/settings/DataDir.hpp"
#include "engine/settings/Settings.hpp"
#include "game/ads/TestAdScreen.hpp"

namespace app {

int RunWindowed(const Options& options) {
  BeginRun(options, false);
  int code = 0;
  {
    Session session(options);
    // Declared after the session, so it is destroyed first.
    Zelquin::TestAdScreen ads;  // the networks' test ads, drawn over the game
    if (!session.Start(options)) {
      EndRun();
      return 2;
    }
    std::optional<engine::FrameStats> stats;
    if (options.stats) {
      stats.emplace();
      stats->WatchScenes();
    }
    engine::WindowedRun run;
    run.window.title = "Supermarket";
    run.window.software = options.software;
    // Null means --stats was not given; otherwise this points at the local above, which outlives
    // the call.
    run.stats = stats ? &*stats : nullptr;
    run.window.screenshotFolder = engine::DataDir::Path();
    run.noWindowHint = "Try 'supermarket --headless --autoplay' instead.";
    run.maxFrames = options.frames;
    run.onInput = [](const engine::InputEvent& e) { engine::Input::Push(e); };
    run.onQuit = [] { engine::Settings::Save(); };
    run.onFocus = [](bool focused) { engine::Application::SetFocused(focused); };
    run.onPause = [](bool minimised) { engine::Application::SetMinimised(minimised); };
    code = engine::RunWindowed(session.runtime(), run);
    if (stats) std::printf("summary: %s\n", stats->Summarise().Text().c_str());
  }
  EndRun();
  return code;
}

}  // namespace app
