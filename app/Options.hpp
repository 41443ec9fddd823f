#pragma once
// Command-line options of the supermarket executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::uint64_t seed = 1;
  float step = 1.0f / 60.0f;
  std::optional<float> seconds;
  std::string logFormat = "json";
  std::string startScene;
  std::string dataDir;
  std::string assetsDir;
  std::string screenshot;
  float at = 0.0f;
  std::string inputScript;
  bool autoplay = false;
  bool notch = false;
  bool lowMemory = false;
  bool adsDebugger = false;
  std::optional<float> forceAnrAt;
  std::string remoteConfig;
  std::string country;
  // Profiles of the simulated services; a file named ads*.json sets the ad
  // networks, any other the analytics and remote configuration.
  std::vector<std::string> sdkProfiles;
  std::string reviewProfile;
  int frames = 0;
  bool stats = false;
  bool software = false;
};

// Parses argv. Returns an exit code when the program should stop at once
// (0 after --help or --version, 2 after a wrong option).
std::optional<int> Parse(int argc, char** argv, Options& out);

}  // namespace app
