#pragma once
// The simulated analytics and remote-configuration services of one run, as
// the game reaches them: the dependency check, analytics and remote config.
//
//   sdk::Firebase firebase(profile, dataDir);      // in the app, before the game
//   sdk::Firebase::Instance()->GetRemoteConfig().GetString("AdSettings");
//
// The app owns one for the run and destroys it after the game's services.
// Instance() is the first one alive (null before and after); main thread.

#include <atomic>
#include <filesystem>

#include "sdk/firebase/Analytics.hpp"
#include "sdk/firebase/FirebaseApp.hpp"
#include "sdk/firebase/FirebaseProfile.hpp"
#include "sdk/firebase/RemoteConfig.hpp"

namespace sdk {

class Firebase {
 public:
  Firebase(const FirebaseProfile& profile, const std::filesystem::path& dataDir);
  ~Firebase();
  Firebase(const Firebase&) = delete;
  Firebase& operator=(const Firebase&) = delete;

  static Firebase* Instance();

  FirebaseApp& GetApp() { return app_; }
  Analytics& GetAnalytics() { return analytics_; }
  RemoteConfig& GetRemoteConfig() { return remoteConfig_; }

 private:
  Analytics analytics_;
  RemoteConfig remoteConfig_;
  FirebaseApp app_;
  static std::atomic<Firebase*> instance_;
};

}  // namespace sdk
