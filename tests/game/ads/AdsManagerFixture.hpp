#pragma once
// The ads manager in a miniature run: a runtime, the remote configuration
// holding the test's "AdSettings", a device in the test's country with the
// test's memory, the settings store in a scratch folder, and test back-ends
// registered under the two network names.
//
//   Start({.country = "RU"});
//   Advance(10);   // game seconds

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/AdsSystems.hpp"
#include "game/remote/FirebaseManager.hpp"
#include "sdk/bridge/Bridge.hpp"
#include "sdk/firebase/Firebase.hpp"
#include "tests/game/ads/TestAdsSystem.hpp"
#include "tests/sdk/support/Support.hpp"

namespace ads_test {

inline constexpr const char* kAnrKey = "bKqdyq7u5zITYibD";

struct RunSetup {
  std::string country = "US";
  // The remote "AdSettings"; absent: not in the remote configuration at all.
  std::optional<std::string> adSettings = std::string("{}");
  int memoryMb = 4096;
  int storedPlayedTime = -1;  // -1: none stored
  int storedAnrs = 0;
  bool remoteReady = true;
  std::function<void(Zelquin::AdsManager&)> scene = nullptr;  // scene data
};

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
    settingsFile = dir.Path() / "settings.json";
    engine::Settings::Open(settingsFile);
    Zelquin::AdsSystems::Register<TestAdmob>(Zelquin::kAdmobAdsSystem);
    Zelquin::AdsSystems::Register<TestLevelPlay>(Zelquin::kLevelPlayAdsSystem);
  }
  void TearDown() override {
    runtime.reset();
    firebase.reset();
    Zelquin::AdsSystems::Unregister(Zelquin::kAdmobAdsSystem);
    Zelquin::AdsSystems::Unregister(Zelquin::kLevelPlayAdsSystem);
    engine::Device::SetSystemMemorySize(0);
    engine::Settings::Close();
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
  }

  // A new run: a fresh runtime over the same settings file.
  Zelquin::AdsManager& Start(const RunSetup& setup = {}) {
    runtime.reset();
    firebase.reset();
    if (setup.storedPlayedTime >= 0) engine::Settings::SetInt(Zelquin::PLAYED_TIME_PPKEY, setup.storedPlayedTime);
    if (setup.storedAnrs > 0) engine::Settings::SetInt(kAnrKey, setup.storedAnrs);
    engine::Device::SetSystemMemorySize(setup.memoryMb);
    sdk::Bridge::SetCountryOverride(setup.country);
    sdk::FirebaseProfile profile;
    profile.dependencyDelayMs = 600000;  // analytics stays unready: events queue
    firebase.emplace(profile, std::filesystem::path());
    if (setup.adSettings) firebase->GetRemoteConfig().SetDefaults({{"AdSettings", *setup.adSettings}});
    runtime.emplace();
    analytics = engine::GameObject::Create("Services")->AddComponent<Supermarket_Game::FirebaseManager>();
    analytics->isRemoteReady_ = setup.remoteReady;
    manager = engine::GameObject::Create("AdsManager")->AddComponent<Zelquin::AdsManager>();
    if (setup.scene) setup.scene(*manager);
    Frames(6);
    return *manager;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Step(1 / 60.0f);
  }
  // Game seconds, in steps of a tenth.
  void Advance(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) runtime->Step(0.1f);
  }

  TestAdmob* admob() const { return TestAdmob::Last(); }
  TestLevelPlay* levelPlay() const { return TestLevelPlay::Last(); }

  sdk::test::TempDir dir;
  std::filesystem::path settingsFile;
  std::optional<sdk::Firebase> firebase;
  std::optional<engine::Runtime> runtime;
  Supermarket_Game::FirebaseManager* analytics = nullptr;
  Zelquin::AdsManager* manager = nullptr;
};

}  // namespace ads_test
