/*
 * Builds and owns the systems one run needs, then picks the scene it begins in. The constructor
 * stores the service options, creates the parts, attaches the services to the runtime, and
 * registers the scenes before a script or bot is added. Start must follow, since it looks names up
 * among the registered scenes.
 */
#include "app/Session.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/device/Device.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/SpriteRenderHook.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/remote/ServiceHost.hpp"

namespace app {

// Members are destroyed in reverse order, so the bot and script go before the input system and
// runtime, and the host goes last.
struct Session::Parts {
  explicit Parts(const Supermarket_Game::ServiceOptions& services) : host(services) {}
  Supermarket_Game::ServiceHost host;
  engine::Runtime runtime;
  engine::SpriteRenderHook sprites;
  engine::InputSystem input;
  engine::ui::UiSystem ui;
  std::optional<engine::InputScriptPlayer> script;
  std::optional<Supermarket_Game::bot::Autoplay> bot;
};

namespace {
Supermarket_Game::ServiceOptions ServicesFrom(const Options& o) {
  Supermarket_Game::ServiceOptions s;
  s.remoteConfigSource = o.remoteConfig;
  for (const auto& profile : o.sdkProfiles) {
    // Only the file name counts: "ads/base.json" is not an ad profile, "base/ads1.json" is. A
    // later profile of the same sort replaces an earlier one.
    const bool ads = std::filesystem::path(profile).filename().string().starts_with("ads");
    (ads ? s.adsProfile : s.sdkProfile) = profile;
  }
  if (!o.reviewProfile.empty()) s.reviewProfile = o.reviewProfile;
  return s;
}
}  // namespace

Session::Session(const Options& options) {
  Supermarket_Game::CurrentServiceOptions() = ServicesFrom(options);
  parts_ = std::make_unique<Parts>(Supermarket_Game::CurrentServiceOptions());
  runtime_ = &parts_->runtime;
  parts_->host.AttachTo(parts_->runtime);
  engine::Sprites::LoadAll();
  engine::ui::SafeArea::SimulateNotch(options.notch);
  engine::ui::RichText::SetUrlOpener([](const std::string& url) { engine::Application::OpenURL(url); });
  Supermarket_Game::RegisterGameScenes();
  if (!options.inputScript.empty()) parts_->script.emplace(engine::InputScript::Load(options.inputScript));
  if (options.autoplay) {
    Supermarket_Game::RegisterBotPlayers();
    parts_->bot.emplace(options.seed);
  }
}

// Defined here because unique_ptr needs the complete Parts to delete it.
Session::~Session() = default;

bool Session::Start(const Options& options) {
  int start = 0;
  if (!options.startScene.empty()) {
    start = engine::SceneManager::BuildIndexOf(options.startScene);
    if (start < 0) {
      std::fprintf(stderr, "supermarket: no scene named '%s'\n", options.startScene.c_str());
      return false;
    }
    // Index 0 is the default start and gets no preparation.
    if (start != 0) Supermarket_Game::PrepareDirectStart(static_cast<Supermarket_Game::Scenes>(start));
  }
  engine::SceneManager::LoadScene(start);
  return true;
}

// False without a script, so such a run is not cut short.
bool Session::scriptFinished() const { return parts_->script && parts_->script->finished(); }

}  // namespace app
