/*
 * Turns the command line into an Options value. CLI11 does the parsing, and each option is bound
 * to a field of the caller's struct, so one that is not given leaves the default standing. The
 * numeric checks see the option's raw text before it is converted and answer with an empty string
 * to accept it or a message to refuse it. A refusal surfaces as an exception from the parse call,
 * and Parse turns that, like a request for help or the version, into an exit code.
 */
#include "app/Options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <limits>
#include <string>
#include <system_error>

namespace app {
namespace {

// CLI11's own number checks compare, and NaN compares false with everything,
// so "nan" passed them; and it reads "-1" or 2^64 as a seed by wrapping or
// clamping. These read the text themselves and take only plain numbers.

// A number in [min, max] (above min when `aboveMin`); max is at most what a
// float holds, so the value cannot turn into infinity on the way in.
CLI::Validator FloatIn(float min, float max, bool aboveMin = false) {
  // One phrase serves both the refusal message and the description in the help text. For --seconds
  // it reads "a number above 0, at most 3.40282e+38".
  const std::string wanted = aboveMin ? fmt::format("a number above {:g}, at most {:g}", min, max)
                                      : fmt::format("a number from {:g} to {:g}", min, max);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character it cannot use, so the end must be reached:
        // "1.5s" yields 1.5 but leaves the "s" and is refused. It also accepts "nan" and "inf",
        // which is why finiteness is tested. Zero passes for --at but not for --seconds, which
        // sets aboveMin.
        const bool inRange = error == std::errc() && end == text.data() + text.size() && std::isfinite(number) &&
                             (aboveMin ? number > min : number >= min) && number <= max;
        return inRange ? std::string() : fmt::format("\"{}\" is not {}", text, wanted);
      },
      wanted, "FLOAT_IN");
}

// Plain decimal digits only: no sign to wrap around, no clamping past max.
template <class T>
CLI::Validator WholeNumberIn(T min, T max) {
  const std::string wanted = fmt::format("a whole number from {} to {}", min, max);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        T number{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The sign test matters for a signed T, where "-0" would otherwise read as 0 and pass.
        // Empty text is ruled out before front() looks at it. For the seed, 18446744073709551616
        // is one past the maximum, so from_chars reports an out-of-range error rather than a
        // clamped value.
        const bool ok = !text.empty() && text.front() != '-' && error == std::errc() &&
                        end == text.data() + text.size() && number >= min && number <= max;
        return ok ? std::string() : fmt::format("\"{}\" is not {}", text, wanted);
      },
      wanted, "WHOLE_IN");
}

}  // namespace

std::optional<int> Parse(int argc, char** argv, Options& out) {
  CLI::App cli{"Supermarket: a children's shopping game", "supermarket"};
  cli.set_version_flag("--version", std::string("supermarket ") + SM_VERSION);
  cli.add_flag("--headless", out.headless, "Run without a window, in the fixed-step driver, printing a transcript");
  cli.add_option("--seed", out.seed, "Seed of every random draw (same seed, same run)")
      ->check(WholeNumberIn<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
  cli.add_option("--step", out.step, "Fixed step in seconds for headless runs")->check(FloatIn(0.001f, 1.0f));
  // Stays empty unless given, which lets RunHeadless tell a chosen length from its 30-second
  // default.
  cli.add_option("--seconds", out.seconds, "Stop after this much game time")
      ->check(FloatIn(0.0f, std::numeric_limits<float>::max(), true));
  cli.add_option("--log-format", out.logFormat, "Transcript format")->check(CLI::IsMember({"text", "json"}));
  cli.add_option("--start-scene", out.startScene, "Start in this scene instead of the start-up scene");
  cli.add_option("--data-dir", out.dataDir, "Folder for settings, logs and screenshots");
  cli.add_option("--assets-dir", out.assetsDir, "Folder of the game's data files");
  cli.add_option("--screenshot", out.screenshot, "Headless: write a PNG of the frame at --at seconds, then stop");
  cli.add_option("--at", out.at, "Game time of the --screenshot frame")
      ->check(FloatIn(0.0f, std::numeric_limits<float>::max()));
  cli.add_option("--input", out.inputScript, "Headless: play this input script (see README)");
  cli.add_flag("--autoplay", out.autoplay, "Headless: a bot plays the game through the real input path");
  cli.add_flag("--notch", out.notch, "Simulate a notch: the screen's safe area shrinks");
  cli.add_flag("--low-memory", out.lowMemory, "Raise the low-memory warning shortly after start");
  cli.add_flag("--ads-debugger", out.adsDebugger, "Show the ads log and its test buttons over the game");
  cli.add_option("--force-anr", out.forceAnrAt, "Headless: stall the main thread past the ANR watchdog at this game time")
      ->check(FloatIn(0.0f, std::numeric_limits<float>::max()));
  cli.add_option("--remote-config", out.remoteConfig, "Remote configuration source: a file or an http(s) address");
  cli.add_option("--country", out.country, "Two-letter country code the device reports");
  cli.add_option("--sdk-profile", out.sdkProfiles,
                 "JSON profile of the simulated outside services (ads*.json: the ad networks); may be repeated");
  cli.add_option("--review-profile", out.reviewProfile, "JSON profile of the simulated store review flow");
  cli.add_option("--frames", out.frames, "Window: close after this many frames (0: when the window is closed)")
      ->check(WholeNumberIn<int>(0, std::numeric_limits<int>::max()));
  cli.add_flag("--stats", out.stats, "Window: time every frame, F3 shows the figures, a summary line at exit");
  cli.add_flag("--software", out.software, "Window: draw with the software renderer");
  // Help and version requests derive from ParseError in CLI11, so their handlers must come before
  // the general one; otherwise --help would end as an error with code 2.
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
