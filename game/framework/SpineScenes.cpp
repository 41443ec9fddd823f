// The start-up scene and the menu.
#include <algorithm>

#include "engine/audio/SoundBank.hpp"
#include "engine/core/Templates.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/ModifyConsentButton.hpp"
#include "game/ads/ShippedAdsSettings.hpp"
#include "game/ads/SingularAdImpressionTracker.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/DDOL.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/LoadingScreen.hpp"
#include "game/framework/MenuController.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneButtons.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/framework/SceneLoadAds.hpp"
#include "game/framework/Splash.hpp"
#include "game/parental/GrownUpsArea.hpp"
#include "game/rate/RatePanel.hpp"
#include "game/remote/CrossPromoButton.hpp"

namespace Supermarket_Game {
namespace {

// Tweens towards the target alpha from the colour the getter reads. The renderer serves as the
// tween's target as well, and both lambdas hold it as a plain pointer.
void Fade(engine::SpriteRenderer* r, float alpha, float seconds) {
  engine::Tween::FadeTo(
      r, [r] { return r->color(); }, [r](engine::Color c) { r->SetColor(c); }, alpha, seconds);
}

// The look of the start-up: the studio logo pops in with the jingle, then
// gives way to the game's logo until the studio splash switches to the menu.
class SplashShow : public engine::Component {
 public:
  // BuildSplashScene fills these in right after adding the component; they must be set before
  // Start runs. Show tests each one, so a missing part only drops its own step.
  engine::Ref<Splash_Marvlo> studio;
  engine::Ref<engine::SpriteRenderer> studioLogo;
  engine::Ref<engine::SpriteRenderer> studioBackground;
  engine::Ref<engine::GameObject> gameSplash;

 protected:
  void Start() override { StartCoroutine(Show()); }

 private:
  // Runs beside Splash_Marvlo::Load, which does the actual switch. With a 3 second jingle the
  // sound starts at 0.1 s, the game splash appears at 0.1 + 1.65 = 1.75 s and the fades end near
  // 2.05 s, well before the studio splash's 3 second wait is over.
  engine::Coroutine Show() {
    if (studioLogo) {
      // The small starting scale has to be in place before the tween; OutBack then overshoots full
      // size and settles back on it.
      studioLogo->transform()->SetLocalScale({0.2f, 0.2f, 1});
      engine::Tween::Scale(studioLogo->transform(), 1.0f, 0.6f).SetEase(engine::Ease::OutBack);
    }
    co_await engine::WaitForSeconds{0.1f};
    if (studio) studio->PlaySoundFromAnimation();
    // Without a clip the show assumes 2 seconds and moves on after 1.1, whereas
    // Splash_Marvlo::Start counts the same case as no wait at all.
    const float jingle = studio && studio->audioSource && studio->audioSource->clip()
                             ? static_cast<float>(studio->audioSource->clip()->length())
                             : 2.0f;
    co_await engine::WaitForSeconds{jingle * 0.55f};
    if (gameSplash) {
      // The studio splash switches to the menu; the game splash's own timer
      // stays a fallback that never comes first, whatever the jingle's length.
      if (auto* splash = gameSplash->GetComponent<Splash>()) splash->StartGameDelay = std::max(splash->StartGameDelay, jingle);
      // Activation starts the splash's countdown, so the delay has to be raised first. A 5 second
      // jingle gives a delay of 5 that begins at 2.85 s and ends at 7.85 s, after the studio's
      // wait; a 1 second jingle keeps the default 2.
      gameSplash->SetActive(true);
    }
    if (studioLogo) Fade(studioLogo.get(), 0, 0.3f);
    if (studioBackground) Fade(studioBackground.get(), 0, 0.3f);
  }
};

}  // namespace

// Does nothing once DDOL::current is set, so a repeated call does not build a second set of
// managers.
void BuildPersistentRoot() {
  if (DDOL::current) return;
  engine::GameObject* root = engine::GameObject::Create("DDOL");
  root->AddComponent<DDOL>();
  auto* gm = root->AddComponent<GameManager>();
  gm->GO_Celebration = engine::Templates::Load("Prefabs/Celebration");
  root->AddComponent<AudioManager>()->UseBuiltInClips();
  root->AddComponent<SceneLoadAds>();
  root->AddComponent<EventManager>();
  // Held through a Ref because adding the manager can destroy this object; the test below then
  // finds the reference empty.
  engine::Ref<engine::GameObject> ads = engine::GameObject::Create("AdsManager");
  Zelquin::ApplyShippedAdsSettings(ads->AddComponent<Zelquin::AdsManager>());
  // A second manager takes its object with it.
  if (ads) ads->AddComponent<Zelquin::SingularAdImpressionTracker>();
  Services(CurrentServiceOptions());
}

// Stacks both splashes in one scene. The studio object carries Splash_Marvlo, which times the
// switch to the menu, and SplashShow, which drives only the look and the sound.
void BuildSplashScene(engine::Scene&) {
  kit::MakeCamera(engine::Color::White());
  BuildPersistentRoot();

  engine::GameObject* studio = engine::GameObject::Create("StudioSplash");
  auto* background = kit::MakeSprite("Background", "splash_studio_background", {0, 0, 0}, "Background", 0, studio->transform());
  auto* logo = kit::MakeSprite("Logo", "splash_studio_logo", {0, 0, 0}, "Default", 0, studio->transform());
  auto* marvlo = studio->AddComponent<Splash_Marvlo>();
  marvlo->sceneToGo = "menu";
  // It must not play on awake: SplashShow starts the jingle itself, 0.1 seconds into the logo's
  // pop.
  marvlo->audioSource = studio->AddComponent<engine::AudioSource>(engine::AudioSource::Settings{
      .clip = engine::SoundBank::Get("jingle"), .volume = 1, .loop = false, .playOnAwake = false, .mute = false});

  engine::GameObject* game = engine::GameObject::Create("GameSplash");
  // Order -1 puts this behind the studio background on the same layer, so it is uncovered as that
  // one fades. The game logo, at order 1, is drawn over the studio logo at once.
  kit::MakeSprite("Background", "splash_game_background", {0, 0, 0}, "Background", -1, game->transform());
  kit::MakeSprite("Logo", "logo_supermarket", {0, 0.2f, 0}, "Default", 1, game->transform());
  game->AddComponent<Splash>();
  // Kept inactive so that its countdown waits for SplashShow to switch it on.
  game->SetActive(false);

  auto* show = studio->AddComponent<SplashShow>();
  show->studio = marvlo;
  show->studioLogo = logo;
  show->studioBackground = background;
  show->gameSplash = game;
  BuildAppOpenLoading();
}

void BuildMenuScene(engine::Scene&) {
  kit::MakeCamera(kit::kSky);
  auto* controller = engine::GameObject::Create("MenuController")->AddComponent<MenuController>();
  controller->colorLista = engine::Color::FromBytes(255, 236, 179);
  kit::MakeSprite("Background", "menu_background", {0, 0, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});
  auto* logo = kit::MakeSprite("Logo", "logo_supermarket", {0, 1.55f, 0}, "Default");
  logo->transform()->SetLocalScale({0.55f, 0.55f, 1});
  // The scale set above is where the pulse begins: the logo swings between 0.55 and 0.58, 0.9
  // seconds each way, without end.
  engine::Tween::Scale(logo->transform(), 0.58f, 0.9f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);

  engine::Transform* canvas = kit::MakeCanvas();
  auto* play = kit::MakeButton(canvas, "Play", "menu_button_play", kit::kBottom, {0, 70}, {210, 210});
  auto* go = play->gameObject()->AddComponent<GoToScene>();
  go->sceneToGo = Scenes::characters;
  // The handler sits on the button's own object, so the two share a lifetime.
  play->onClick.Add<&GoToScene::SwitchScene>(go);
  engine::Tween::Scale(play->transform(), 1.08f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
  CreateCrossPromoButton(canvas);
  BuildGrownUpsArea(canvas);
  // The x offset leaves room for one button side with a margin on either side of it: a margin of
  // 20 and a side of 80 would give 120.
  Zelquin::ModifyConsentButton::Make(
      canvas, {2 * kGrownUpsButtonMargin + kGrownUpsButtonSide, -kGrownUpsButtonMargin}, kGrownUpsButtonSide);
  BuildRatePrompts();
}

}  // namespace Supermarket_Game
