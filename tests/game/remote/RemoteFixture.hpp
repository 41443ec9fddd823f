#pragma once
// The services of a run against a remote configuration written by the test:
// a runtime, a ServiceHost whose services answer at once, and the service
// objects, with a known built-in cross-promotion.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "game/remote/FirebaseManager.hpp"
#include "game/remote/RemoteConfigManager.hpp"
#include "game/remote/ServiceHost.hpp"
#include "game/remote/Services.hpp"
#include "sdk/bridge/Bridge.hpp"
#include "tests/game/remote/Frames.hpp"
#include "tests/sdk/support/Support.hpp"

namespace remote_test {

inline constexpr const char* kBuiltInLink = "market://search?q=pub:Lumabit";

class RemoteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
    engine::Application::SetHeadless(true);
    engine::Application::ResetForTests();
    builtIn = engine::Sprites::Add("test_builtin_promo", engine::Image::Filled(2, 2, 0xFF00FF00));
  }
  void TearDown() override {
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
  }

  // Starts the services with these remote values.
  void StartServices(const std::map<std::string, std::string>& values,
                     sdk::FetchOutcome outcome = sdk::FetchOutcome::Success) {
    ServicesOnly(values, outcome);
    auto objects = Supermarket_Game::Services(options);
    manager = objects.firebase.get();
    remote = objects.remoteConfig.get();
    remote->m_defaultCrossPromoImage_Android = builtIn;
  }
  // The SDK side only.
  void ServicesOnly(const std::map<std::string, std::string>& values,
                    sdk::FetchOutcome outcome = sdk::FetchOutcome::Success) {
    Supermarket_Game::ServiceProfiles profiles;
    profiles.firebase.dependencyDelayMs = 0;
    profiles.firebase.fetchLatencyMs = 0;
    profiles.firebase.fetchOutcome = outcome;
    profiles.firebase.remoteSource = dir.Write("remote.json", nlohmann::json(values).dump()).string();
    profiles.web.connectTimeoutMs = 2000;
    profiles.web.timeoutMs = 5000;
    host.emplace(profiles, std::filesystem::path());
    options.crossPromoImage.clear();
    options.crossPromoLink = kBuiltInLink;
  }

  bool RemoteReady() {
    return StepUntil(runtime, [this] { return manager && manager->isRemoteReady_; });
  }

  // In the app's order: the services outlive the runtime's objects.
  sdk::test::TempDir dir;
  std::optional<Supermarket_Game::ServiceHost> host;
  engine::Runtime runtime;
  Supermarket_Game::ServiceOptions options;
  const engine::Sprite* builtIn = nullptr;
  Supermarket_Game::FirebaseManager* manager = nullptr;
  Supermarket_Game::RemoteConfigManager* remote = nullptr;
};

}  // namespace remote_test
