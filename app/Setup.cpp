#include "app/Setup.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/Device.hpp"
#include "engine/resources/AssetsDir.hpp"
#include "engine/settings/DataDir.hpp"
#include "engine/settings/Settings.hpp"
#include "game/ads/ShippedAdsSettings.hpp"
#include "sdk/bridge/Bridge.hpp"
#include "sdk/common/SdkClock.hpp"

namespace app {

void BeginRun(const Options& options, bool headless) {
  engine::Random::InitState(options.seed);
  if (!options.dataDir.empty()) engine::DataDir::Set(options.dataDir);
  if (!options.assetsDir.empty()) engine::AssetsDir::Set(options.assetsDir);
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
