#include "app/Setup.hpp"

#include <filesystem>
#include <system_error>

#include "engine/audio/Audio.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/AssetsDir.hpp"
#include "engine/settings/DataDir.hpp"
#include "engine/settings/Settings.hpp"
#include "game/ads/ShippedAdsSettings.hpp"
#include "sdk/bridge/Bridge.hpp"
#include "sdk/common/SdkClock.hpp"

namespace app {
namespace {

// Installed, the assets sit in share/supermarket beside bin/; in a build
// tree, in the build folder's assets link. The art folder tells them apart
// from any other folder of that name.
std::filesystem::path AssetsNextToTheProgram() {
  const std::filesystem::path exe = engine::AssetsDir::ExecutableFolder();
  std::filesystem::path dir = exe;
  for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
    for (const auto& candidate : {dir / "share" / "supermarket" / "assets", dir / "assets"}) {
      std::error_code error;
      if (std::filesystem::is_directory(candidate / "art", error)) {
        const auto clean = std::filesystem::canonical(candidate, error);
        return error ? candidate : clean;
      }
    }
    if (dir == dir.parent_path()) break;
  }
  return exe.empty() ? std::filesystem::path() : exe.parent_path() / "share" / "supermarket" / "assets";
}

}  // namespace

void NameTheApp() {
  engine::DataDir::SetApp("supermarket", "SUPERMARKET_DATA_DIR");
  engine::AssetsDir::SetApp("SUPERMARKET_ASSETS_DIR", AssetsNextToTheProgram());
}

void BeginRun(const Options& options, bool headless) {
  NameTheApp();
  engine::Random::InitState(options.seed);
  if (!options.dataDir.empty()) engine::DataDir::Set(options.dataDir);
  if (!options.assetsDir.empty()) engine::AssetsDir::Set(options.assetsDir);
  if (std::error_code error; !std::filesystem::is_directory(engine::AssetsDir::Path() / "art", error)) {
    engine::Log::Warning("assets: no game data in {}; pass --assets-dir DIR or set SUPERMARKET_ASSETS_DIR",
                         engine::AssetsDir::Path().string());
  }
  engine::Settings::Current();  // a corrupt file is reported now, not mid-game
  engine::Application::SetHeadless(headless);
  // Headless runs are a function of their seed: the services answer by the
  // frame loop's clock, not the wall clock.
  sdk::SdkClock::UseSteppedTime(headless);
  if (!options.country.empty()) sdk::Bridge::SetCountryOverride(options.country);
  Zelquin::SetAdsDebuggerForRun(options.adsDebugger);
  engine::Audio::Open(headless ? engine::AudioBackend::Headless : engine::AudioBackend::Sdl);
}

void EndRun() {
  engine::Settings::Save();
  engine::Audio::Close();
}

}  // namespace app
