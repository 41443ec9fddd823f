/*
 * Checks that the service objects are made once and outlive scene loads, that one ServiceHost owns
 * the services, that options reach the profiles, and that bridge messages find their handlers.
 * Bridge::SendMessage holds a message until the next frame, when the host passes it to the handler
 * registered on the named object's MessageReceiver. DeliverBridgeMessage does that last step
 * directly, so the tests of handlers alone need no host. The fixture starts no host by itself; a
 * test that wants one calls StartServices or ServicesOnly.
 */
#include "game/remote/Services.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/remote/MessageReceiver.hpp"
#include "tests/game/remote/RemoteFixture.hpp"

using Supermarket_Game::MessageReceiver;
using Supermarket_Game::ServiceHost;

namespace {

class ServicesTest : public remote_test::RemoteFixture {};

TEST_F(ServicesTest, ServiceObjectsAreMadeOnceAndSurviveSceneLoads) {
  // Both scenes are empty, since only the service objects matter here. The build list is static
  // and outlives the test, which is why it is cleared at the end.
  engine::SceneManager::AddToBuild("first", [](engine::Scene&) {});
  engine::SceneManager::AddToBuild("second", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("first");
  runtime.Step(1 / 60.0f);
  StartServices({});
  // A repeated call must hand back the existing objects. Its references turn false if an object is
  // destroyed, which is what the checks after the second scene load rely on.
  const auto again = Supermarket_Game::Services(options);  // the start-up scene's call
  EXPECT_EQ(again.firebase.get(), manager);
  EXPECT_EQ(again.remoteConfig.get(), remote);

  engine::SceneManager::LoadScene("second");
  ASSERT_TRUE(RemoteReady());
  EXPECT_TRUE(again.firebase);
  EXPECT_TRUE(again.remoteConfig);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "second");
  engine::SceneManager::ClearBuild();
}

TEST_F(ServicesTest, HostIsTheOneLiveOwnerOfTheServices) {
  EXPECT_EQ(ServiceHost::Current(), nullptr);
  EXPECT_EQ(ServiceHost::Web(), nullptr);
  ServicesOnly({});
  EXPECT_EQ(ServiceHost::Current(), &*host);
  EXPECT_EQ(ServiceHost::Web(), &host->web());
  EXPECT_EQ(sdk::Firebase::Instance(), &host->firebase());
  {
    engine::LogCapture log;
    // A second host reports the conflict and does not take over. Its end at the closing brace must
    // not clear Current either, because the first host is still alive.
    Supermarket_Game::ServiceHost second(Supermarket_Game::ServiceProfiles{}, {});
    EXPECT_TRUE(log.Contains("already exists"));
    EXPECT_EQ(ServiceHost::Current(), &*host);
  }
  EXPECT_EQ(ServiceHost::Current(), &*host);
  host.reset();
  EXPECT_EQ(ServiceHost::Current(), nullptr);
  EXPECT_EQ(sdk::Firebase::Instance(), nullptr);
}

TEST(ServiceProfiles, CommandLineChoicesReachTheServices) {
  Supermarket_Game::ServiceOptions options;
  auto standard = Supermarket_Game::ServiceProfiles::Load(options);
  EXPECT_EQ(standard.firebase.dependencyStatus, sdk::DependencyStatus::Available);
  EXPECT_EQ(standard.firebase.remoteSource, "");  // the shipped file
  EXPECT_EQ(standard.anr.targetObject, "AdsManager");

  // The two options are independent: the profile file supplies the dependency status, and the
  // explicit source decides where the remote values come from.
  options.sdkProfile = SM_ASSETS_DIR "/sdk/firebase_offline.json";
  options.remoteConfigSource = "http://127.0.0.1:9/remote.json";
  auto chosen = Supermarket_Game::ServiceProfiles::Load(options);
  EXPECT_EQ(chosen.firebase.dependencyStatus, sdk::DependencyStatus::UnavailableOther);
  EXPECT_EQ(chosen.firebase.remoteSource, options.remoteConfigSource);

  // A profile that cannot be read costs one warning, and the standard values are used in its
  // place.
  options.sdkProfile = "/nonexistent/profile.json";
  engine::LogCapture log;
  auto missing = Supermarket_Game::ServiceProfiles::Load(options);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(missing.firebase.dependencyStatus, sdk::DependencyStatus::Available);
}

TEST_F(ServicesTest, BridgeMessagesReachTheNamedObjectOnTheNextFrame) {
  ServicesOnly({});
  auto* object = engine::GameObject::Create("Tracker");
  auto* owner = object->AddComponent<MessageReceiver>();  // any object can own a handler
  std::vector<std::string> got;
  MessageReceiver::On(object)->Register("Hello", owner, [&](const std::string& arg) { got.push_back(arg); });
  // On finds the receiver that is already on the object and does not add another, so the handler
  // registered above is the one the message reaches.
  EXPECT_EQ(MessageReceiver::On(object), owner);

  sdk::Bridge::SendMessage("Tracker", "Hello", "one");
  // Sending alone calls nothing; the handler runs inside the Step below.
  EXPECT_TRUE(got.empty());
  runtime.Step(1 / 60.0f);
  EXPECT_EQ(got, std::vector<std::string>{"one"});

  struct Case {
    const char* object;
    const char* method;
    const char* warning;
  } faults[] = {{"Nobody", "Hello", "no active scene object named \"Nobody\""},
                {"Tracker", "Goodbye", "no method \"Goodbye\""}};
  for (const auto& f : faults) {
    // Captured anew for each fault, so that the count of one warning belongs to this message
    // alone.
    engine::LogCapture log;
    sdk::Bridge::SendMessage(f.object, f.method, "x");
    runtime.Step(1 / 60.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << f.object << "." << f.method;
    EXPECT_TRUE(log.Contains(f.warning)) << f.object << "." << f.method;
  }
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(ServicesTest, HandlersOfADeadOwnerAreNotCalled) {
  auto* object = engine::GameObject::Create("Tracker");
  auto* ownerObject = engine::GameObject::Create("Owner");
  auto* owner = ownerObject->AddComponent<MessageReceiver>();
  int calls = 0;
  MessageReceiver::On(object)->Register("Ping", owner, [&](const std::string&) { ++calls; });
  // The receiver on "Tracker" is still alive and only the owner of its handler is gone. The
  // message must then be treated as undeliverable, with a warning, and the handler must not run.
  engine::Object::DestroyImmediate(ownerObject);
  engine::LogCapture log;
  Supermarket_Game::DeliverBridgeMessage("Tracker", "Ping", "");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(ServicesTest, HandlerMayReplaceItselfWhileCalled) {
  auto* object = engine::GameObject::Create("Tracker");
  auto* rx = MessageReceiver::On(object);
  std::vector<std::string> got;
  rx->Register("Ping", rx, [&](const std::string& arg) {
    got.push_back("old " + arg);
    // Registering the same name again replaces the handler that is running at this moment, so the
    // receiver must keep the running one alive until it returns. Message 1 therefore still goes to
    // the old handler and message 2 to the new one.
    rx->Register("Ping", rx, [&](const std::string& a) { got.push_back("new " + a); });
  });
  Supermarket_Game::DeliverBridgeMessage("Tracker", "Ping", "1");
  Supermarket_Game::DeliverBridgeMessage("Tracker", "Ping", "2");
  EXPECT_EQ(got, (std::vector<std::string>{"old 1", "new 2"}));
}

TEST_F(ServicesTest, MessagesAfterTheHostIsGoneAreDropped) {
  ServicesOnly({});
  auto* object = engine::GameObject::Create("Tracker");
  int calls = 0;
  MessageReceiver::On(object)->Register("Ping", nullptr, [&](const std::string&) { ++calls; });
  sdk::Bridge::SendMessage("Tracker", "Ping", "");
  // The message is still waiting for a frame when the host goes. "Tracker" and its handler still
  // exist, but nothing is left to pass the message on, so the next frame logs and drops it.
  host.reset();
  engine::LogCapture log;
  runtime.Step(1 / 60.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("no message sink"));
}

}  // namespace
