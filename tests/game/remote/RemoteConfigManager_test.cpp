/*
 * Runs the remote configuration from start to end: analytics becomes ready, the values are
 * fetched, the picture is downloaded from a local HTTP server, and buttons switch to it. A test
 * starts the services with the values to serve, waits for RemoteReady, and where a download is
 * expected then waits for Settle, since the configuration is ready whether or not a picture
 * arrives. When a stage fails, the buttons must keep the built-in picture and link. Tests that
 * loop over cases call Restart first, because the managers are reached through static instances
 * that would otherwise carry over.
 */
#include "game/remote/RemoteConfigManager.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "game/remote/RemoteButton.hpp"
#include "tests/game/remote/RemoteFixture.hpp"
#include "tests/sdk/support/Png.hpp"
#include "tests/sdk/support/TestHttpServer.hpp"

using remote_test::kBuiltInLink;
using Supermarket_Game::FirebaseManager;
using Supermarket_Game::RemoteButton;
using Supermarket_Game::RemoteConfigManager;

namespace {

constexpr const char* kRemoteLink = "https://games.example/app?id=7";

// Left half red at half alpha, right half opaque blue (0xRRGGBBAA).
std::uint32_t Halves(int x, int) { return x == 0 ? 0xFF000080u : 0x0000FFFFu; }

class CrossPromoTest : public remote_test::RemoteFixture {
 protected:
  RemoteButton* Button() { return engine::GameObject::Create("CrossPromo")->AddComponent<RemoteButton>(); }

  // Serves only the Android keys. The link is the same for every caller, so the image address is
  // what varies.
  std::map<std::string, std::string> Values(const std::string& image) {
    return {{"cross_promo_img_android", image}, {"cross_promo_url_android", kRemoteLink}};
  }
  // A fresh run of the services in the same runtime, for tables of cases.
  void Restart() {
    // The old managers must be gone before new ones are made, because the first manager keeps
    // Instance. In the first case there is no such object and this step does nothing. Afterwards
    // manager and remote still point at destroyed objects until StartServices sets them again.
    if (auto* old = engine::GameObject::Find(Supermarket_Game::kServicesObjectName)) engine::Object::DestroyImmediate(old);
    TearDown();
    SetUp();
  }
  // Steps until the cross-promotion loaded or a line matching `failure` came.
  bool Settle(const engine::LogCapture& log, const char* failure) {
    // True for success and for failure alike, false only on a timeout, so the caller still has to
    // check m_crossPromoInfoLoaded.
    return remote_test::StepUntil(runtime, [&] { return remote->m_crossPromoInfoLoaded || log.Contains(failure); });
  }
};

TEST_F(CrossPromoTest, DownloadedImageReplacesTheBuiltInOneOnButtonsEnabledBeforeAndAfter) {
  sdk::test::TestHttpServer server({{"/promo.png", sdk::test::Body(sdk::test::MakePng(2, 1, Halves))}});
  ASSERT_TRUE(server.Ok());
  engine::LogCapture log;
  StartServices(Values(server.Url("/promo.png")));
  // Made before the download, so it starts with the built-in pair and has to be switched by the
  // event.
  auto* before = Button();
  EXPECT_EQ(before->sprite(), builtIn);
  EXPECT_EQ(before->link, kBuiltInLink);
  EXPECT_FALSE(before->linkIsRemote());

  ASSERT_TRUE(RemoteReady());
  EXPECT_TRUE(log.Contains("initRemote"));
  ASSERT_TRUE(Settle(log, "not loaded"));
  ASSERT_TRUE(remote->m_crossPromoInfoLoaded);
  const engine::Sprite* sprite = remote->m_crossPromoSprite;
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->size().x, 2);
  EXPECT_EQ(sprite->size().y, 1);
  EXPECT_EQ(sprite->pivot().x, 0);
  EXPECT_EQ(sprite->pivot().y, 0);
  // The file stores alpha last and the engine's image has it first: 0xFF000080 becomes 0x80FF0000,
  // and 0x0000FFFF becomes 0xFF0000FF. Red stays at FF, so the colour is not multiplied by its
  // alpha.
  const engine::Image pixels = sprite->Rasterise(1);
  EXPECT_EQ(pixels.at(0, 0), 0x80FF0000u);  // ARGB
  EXPECT_EQ(pixels.at(1, 0), 0xFF0000FFu);
  EXPECT_EQ(remote->m_cross_promo_linkURL, kRemoteLink);

  EXPECT_EQ(before->sprite(), sprite);
  EXPECT_EQ(before->link, kRemoteLink);
  EXPECT_TRUE(before->linkIsRemote());

  // A button enabled after the load takes the remote pair at once and has nothing to wait for, so
  // the listener count must not rise. Both buttons share one sprite, hence the single request at
  // the end.
  const int listeners = RemoteConfigManager::OnRemoteConfigReady.Count();
  auto* after = Button();
  EXPECT_EQ(after->sprite(), sprite);
  EXPECT_EQ(after->link, kRemoteLink);
  EXPECT_EQ(RemoteConfigManager::OnRemoteConfigReady.Count(), listeners);  // did not subscribe
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(CrossPromoTest, FailedOrRefusedDownloadsKeepTheBuiltInCrossPromotion) {
  // One pixel over the limit on one side. The picture is a valid PNG and is refused only after it
  // was downloaded, so it still counts as a request.
  sdk::test::TestHttpServer server({{"/huge.png", sdk::test::Body(sdk::test::MakePng(2049, 1, Halves))},
                                    {"/text", sdk::test::Body("not a picture")}});
  ASSERT_TRUE(server.Ok());
  const std::string refused = "http://127.0.0.1:" + std::to_string(sdk::test::ClosedPort()) + "/promo.png";
  struct Case {
    std::string image;
    const char* failure;  // the line that ends the sequence
    int requests;         // reached the server
  } cases[] = {
      {server.Url("/missing.png"), "not loaded", 1},  // 404
      {refused, "not loaded", 0},
      {server.Url("/huge.png"), "not loaded", 1},  // a side over 2048 pixels
      {server.Url("/text"), "not loaded", 1},
      {"file:///etc/hostname", "is not an http or https address", 0},
      {"ftp://127.0.0.1/promo.png", "is not an http or https address", 0},
  };
  // The server lives through all the cases and its count is never reset, so the expected total
  // runs along: 1, 1, 2, 3, 3, 3.
  int requests = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    Restart();
    // A new capture for each case, otherwise the "not loaded" line of an earlier case would end
    // Settle too soon.
    engine::LogCapture log;
    StartServices(Values(c.image));
    auto* button = Button();
    ASSERT_TRUE(RemoteReady());
    ASSERT_TRUE(Settle(log, c.failure));
    // Goes on for a few frames after the failure line, so that a picture set late would be
    // noticed.
    remote_test::StepFor(runtime, std::chrono::milliseconds(30));
    EXPECT_FALSE(remote->m_crossPromoInfoLoaded);
    EXPECT_EQ(remote->m_crossPromoSprite, nullptr);
    EXPECT_EQ(button->sprite(), builtIn);
    EXPECT_EQ(button->link, kBuiltInLink);
    requests += c.requests;
    EXPECT_EQ(server.Requests(), requests);
    // The button is on an object of its own, which Restart does not remove. Left alive, it would
    // still be there in the next case.
    engine::Object::DestroyImmediate(button->gameObject());
  }
}

TEST_F(CrossPromoTest, DefaultImageAddressStillMakesTheConfigurationReady) {
  engine::LogCapture log;
  StartServices(Values("DEFAULT"));
  auto* button = Button();
  ASSERT_TRUE(RemoteReady());
  // No picture will load and no warning is due, so there is nothing to wait for and the test steps
  // a fixed time instead.
  remote_test::StepFor(runtime, std::chrono::milliseconds(50));
  EXPECT_EQ(remote->m_cross_promo_imgURL, "DEFAULT");
  EXPECT_FALSE(remote->m_crossPromoInfoLoaded);
  EXPECT_EQ(button->sprite(), builtIn);
  EXPECT_EQ(button->link, kBuiltInLink);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(CrossPromoTest, RegisteredDefaultsStandInForAbsentKeys) {
  // The four cross-promotion keys are left out and must read as their registered default, while
  // the one key that is served keeps its own value.
  StartServices({{"AdSettings", "{}"}});
  ASSERT_TRUE(RemoteReady());
  auto& config = host->firebase().GetRemoteConfig();
  for (const char* key : {"cross_promo_img_android", "cross_promo_url_android", "cross_promo_img_ios", "cross_promo_url_ios"})
    EXPECT_EQ(config.GetString(key), "DEFAULT") << key;
  EXPECT_EQ(config.GetString("AdSettings"), "{}");
}

TEST_F(CrossPromoTest, OnlyACompletedFetchFlagsTheConfigurationReady) {
  struct Case {
    sdk::FetchOutcome outcome;
    bool ready;
  } cases[] = {{sdk::FetchOutcome::Success, true},
               {sdk::FetchOutcome::Failure, true},  // completed, nothing new activated: defaults serve
               {sdk::FetchOutcome::Fault, false},
               {sdk::FetchOutcome::Cancel, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(sdk::ToString(c.outcome)));
    Restart();
    engine::LogCapture log;
    StartServices(Values("DEFAULT"), c.outcome);
    // RemoteReady would use up its whole timeout in the two cases that never become ready. The
    // test waits for the start of the fetch instead and then allows 100 ms for its outcome.
    ASSERT_TRUE(remote_test::StepUntil(runtime, [&] { return log.Contains("initRemote"); }));
    remote_test::StepFor(runtime, std::chrono::milliseconds(100));
    EXPECT_EQ(manager->isRemoteReady_, c.ready);
    EXPECT_FALSE(remote->m_crossPromoInfoLoaded);
  }
}

TEST_F(CrossPromoTest, ManagerMadeAfterAnalyticsWasReadyStillFetchesOnce) {
  // Starts the SDK side without any managers, so the test can choose when each is added.
  ServicesOnly(Values("DEFAULT"));
  auto* object = engine::GameObject::Create("Late");
  auto* fm = object->AddComponent<FirebaseManager>();
  // Analytics is ready before the configuration manager exists, so that manager cannot rely on
  // hearing the event and has to notice the state by itself.
  ASSERT_TRUE(remote_test::StepUntil(runtime, [&] { return fm->isFirebaseReady_; }));
  engine::LogCapture log;
  auto* rc = object->AddComponent<RemoteConfigManager>();
  // RemoteReady looks at the fixture's pointer, which ServicesOnly does not set.
  manager = fm;
  ASSERT_TRUE(RemoteReady());
  // Enabling the component again must not start a second fetch. The capture was opened before the
  // component was added, so the first start is counted too.
  rc->SetEnabled(false);
  rc->SetEnabled(true);
  remote_test::StepFor(runtime, std::chrono::milliseconds(50));
  int starts = 0;
  for (const auto& line : log.lines) starts += line.text == "initRemote" ? 1 : 0;
  EXPECT_EQ(starts, 1);
}

TEST_F(CrossPromoTest, SecondManagerLeavesInstanceToTheFirst) {
  StartServices(Values("DEFAULT"));
  auto* second = engine::GameObject::Create("Other")->AddComponent<RemoteConfigManager>();
  EXPECT_EQ(RemoteConfigManager::Instance.get(), remote);
  ASSERT_TRUE(RemoteReady());
  // Only the pointer value is compared; the second manager is not accessed after the frames above.
  EXPECT_NE(second, RemoteConfigManager::Instance.get());
}

}  // namespace
