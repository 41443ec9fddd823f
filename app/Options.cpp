#include "app/Options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace app {

std::optional<int> Parse(int argc, char** argv, Options& out) {
  CLI::App cli{"Supermarket: a children's shopping game", "supermarket"};
  cli.set_version_flag("--version", std::string("supermarket ") + SM_VERSION);
  cli.add_flag("--headless", out.headless, "Run without a window, in the fixed-step driver, printing a transcript");
  cli.add_option("--seed", out.seed, "Seed of every random draw (same seed, same run)");
  cli.add_option("--step", out.step, "Fixed step in seconds for headless runs")->check(CLI::Range(0.001f, 1.0f));
  cli.add_option("--seconds", out.seconds, "Stop after this much game time")->check(CLI::PositiveNumber);
  cli.add_option("--log-format", out.logFormat, "Transcript format")->check(CLI::IsMember({"text", "json"}));
  cli.add_option("--start-scene", out.startScene, "Start in this scene instead of the start-up scene");
  cli.add_option("--data-dir", out.dataDir, "Folder for settings, logs and screenshots");
  cli.add_option("--assets-dir", out.assetsDir, "Folder of the game's data files");
  cli.add_option("--screenshot", out.screenshot, "Headless: write a PNG of the frame at --at seconds, then stop");
  cli.add_option("--at", out.at, "Game time of the --screenshot frame")->check(CLI::NonNegativeNumber);
  cli.add_option("--input", out.inputScript, "Headless: play this input script (see README)");
  cli.add_flag("--autoplay", out.autoplay, "Headless: a bot plays the game through the real input path");
  cli.add_flag("--notch", out.notch, "Simulate a notch: the screen's safe area shrinks");
  cli.add_flag("--low-memory", out.lowMemory, "Raise the low-memory warning shortly after start");
  cli.add_option("--remote-config", out.remoteConfig, "Remote configuration source: a file or an http(s) address");
  cli.add_option("--country", out.country, "Two-letter country code the device reports");
  cli.add_option("--sdk-profile", out.sdkProfile, "JSON profile of the simulated outside services");
  cli.add_option("--frames", out.frames, "Window: close after this many frames (0: when the window is closed)")
      ->check(CLI::NonNegativeNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "supermarket: %s (see --help)\n", e.what());
    return 2;
  }
  return std::nullopt;
}

}  // namespace app
