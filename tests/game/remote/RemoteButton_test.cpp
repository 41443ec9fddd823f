/*
 * Checks which link texts may be opened, and how a cross-promotion button chooses between the
 * built-in picture and link and the remote ones. The link tests are tables over two predicates.
 * The button tests write the loaded state straight into a RemoteConfigManager, and read pressed
 * links back from Application::openedUrls. A button takes the remote pair when it is enabled after
 * the load, or when OnRemoteConfigReady is raised while it is enabled; Load only fills the fields,
 * so an existing button needs the event as well.
 */
#include "game/remote/RemoteButton.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/remote/CrossPromoButton.hpp"
#include "game/remote/RemoteConfigManager.hpp"
#include "game/remote/WebLink.hpp"

using Supermarket_Game::IsStoreOrWebLink;
using Supermarket_Game::IsWebAddress;
using Supermarket_Game::RemoteButton;
using Supermarket_Game::RemoteConfigManager;

namespace {

TEST(WebLink, OnlyPlainWebAddressesPass) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"https://games.example/app?id=7", true},
      {"HTTP://games.example", true},
      {"http://127.0.0.1:8080/a.png", true},
      {"DEFAULT", false},
      {"", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://games.example/a b", false},
      {"https://games.example/\n--flag", false},
      {" https://games.example", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.text), c.ok) << '"' << c.text << '"';
}

// The store scheme follows the same pattern: any case, both slashes, and something after them.
// Control characters are refused as well as spaces, including 0x7F, which lies above the printable
// ASCII range.
TEST(WebLink, ButtonLinksMayAlsoBeStorePagesButNoOtherScheme) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"market://details?id=com.example.game", true},
      {"MARKET://details?id=x", true},
      {"https://games.example/app", true},
      {"http://games.example", true},
      {"market://", false},
      {"market:details?id=x", false},
      {"market://details?id=a b", false},
      {"market://details?id=x\r\nHost: evil", false},
      {"market://details?id=x\x7f", false},
      {"intent://details#Intent;scheme=market;end", false},
      {"file:///sdcard/a.apk", false},
      {"javascript:alert(1)", false},
      {"content://media/external/1", false},
      {"tel:123", false},
      {"DEFAULT", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStoreOrWebLink(c.text), c.ok) << '"' << c.text << '"';
}

// A manager without services: the tests set its loaded state by hand.
class RemoteButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetHeadless(true);
    engine::Application::ResetForTests();
    // The manager has to exist before a test makes a button, because the button takes its built-in
    // picture and link from it.
    manager = engine::GameObject::Create("Services")->AddComponent<RemoteConfigManager>();
    manager->m_defaultCrossPromoImage_Android = engine::Sprites::Add("test_builtin", engine::Image::Filled(1, 1, 0xFFFFFFFF));
    manager->m_defaultCrossPromoLink_Android = "market://search?q=pub:Lumabit";
  }
  // Puts the manager in the state it has after a successful download, but raises no event. Tests
  // compare sprite pointers, so the colours of the two one-pixel images do not matter.
  void Load(const std::string& link) {
    manager->m_crossPromoSprite = engine::Sprites::Add("test_remote", engine::Image::Filled(1, 1, 0xFF000000));
    manager->m_cross_promo_linkURL = link;
    manager->m_crossPromoInfoLoaded = true;
  }
  RemoteButton* Button() { return engine::GameObject::Create("Button")->AddComponent<RemoteButton>(); }

  engine::Runtime runtime;
  RemoteConfigManager* manager = nullptr;
};

TEST_F(RemoteButtonTest, BuiltInLinkOpensAsConfigured) {
  auto* button = Button();
  // Nothing was loaded, so the press uses the default link. The whole list is compared, so opening
  // it twice would fail too.
  button->PressButton();
  EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{"market://search?q=pub:Lumabit"});
}

TEST_F(RemoteButtonTest, RemoteLinksOpenOnlyWhenTheyAreStorePagesOrWebAddresses) {
  struct Case {
    const char* link;
    bool opened;
  } cases[] = {{"https://games.example/app", true},
               {"market://details?id=com.example.game", true},
               {"DEFAULT", false},
               {"file:///etc/passwd", false},
               {"intent://details#Intent;scheme=market;end", false},
               {"market://details?id=a b", false}};
  for (const auto& c : cases) {
    // Forgets the link opened by the case before, so that the count below is 0 or 1 for this case
    // alone.
    engine::Application::ResetForTests();
    Load(c.link);
    auto* button = Button();
    // The button holds the remote text even when it cannot be opened. The check comes at the
    // press, where a refused link gives one warning and opens nothing.
    ASSERT_EQ(button->link, c.link);
    engine::LogCapture log;
    button->PressButton();
    EXPECT_EQ(engine::Application::openedUrls().size(), c.opened ? 1u : 0u) << c.link;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.opened ? 0 : 1) << c.link;
  }
}

TEST_F(RemoteButtonTest, DisabledButtonIgnoresTheLoad) {
  auto* button = Button();
  button->SetEnabled(false);
  Load("https://games.example/app");
  // The disabled button must not react to this event, although the manager already holds the
  // remote picture.
  RemoteConfigManager::OnRemoteConfigReady.Raise();
  EXPECT_EQ(button->sprite(), manager->m_defaultCrossPromoImage_Android);
  button->SetEnabled(true);  // enabled after the load: the remote one at once
  EXPECT_EQ(button->sprite(), manager->m_crossPromoSprite);
}

TEST_F(RemoteButtonTest, ReadyEventFromAManagerThatIsNotInstanceChangesNothing) {
  auto* button = Button();
  // The button looks at what Instance has loaded and does not take the event itself as proof, so
  // it keeps the built-in picture and link.
  RemoteConfigManager::OnRemoteConfigReady.Raise();  // Instance has nothing loaded yet
  EXPECT_EQ(button->sprite(), manager->m_defaultCrossPromoImage_Android);
  EXPECT_FALSE(button->linkIsRemote());
}

TEST_F(RemoteButtonTest, MenuCornerButtonShowsTheBuiltInPictureUntilTheRemoteOneAndOpensOnClick) {
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
  auto* remote = Supermarket_Game::CreateCrossPromoButton(canvas->transform());
  ASSERT_TRUE(remote->img);
  EXPECT_EQ(remote->img->sprite(), manager->m_defaultCrossPromoImage_Android);
  auto* button = remote->gameObject()->GetComponent<engine::ui::Button>();
  ASSERT_NE(button, nullptr);
  // Raises the click event directly, which tests the connection from the engine's button to the
  // link without any pointer input.
  button->onClick.Raise();
  EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{"market://search?q=pub:Lumabit"});

  // The fields are filled before the event is raised, because the button reads them while handling
  // it.
  Load("https://games.example/app");
  RemoteConfigManager::OnRemoteConfigReady.Raise();
  EXPECT_EQ(remote->img->sprite(), manager->m_crossPromoSprite);
  button->onClick.Raise();
  // The list was not reset after the first click, so the built-in link is still in front and only
  // the last entry belongs to this click.
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://games.example/app");
}

}  // namespace
