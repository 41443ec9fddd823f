// The templates every scene may copy: the transition overlay and the
// celebration with its balloons.
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/tween/Tween.hpp"
#include "game/ads/debugger/AdsDebugger.hpp"
#include "game/celebration/Baloons.hpp"
#include "game/celebration/Celebration.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/CutScene.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"

namespace Supermarket_Game {
namespace {

// Swallows taps while the overlay is up.
class OverlayBlocker : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(const engine::PointerEventData&) override {}
};

// Gives a tintable sprite a random entry of the palette in its name.
class RandomPaletteTint : public engine::Component {
 protected:
  void Start() override {
    auto* r = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!r || !r->sprite()) return;
    if (auto palette = PaletteOf(r->sprite()->name()); palette && !palette->empty())
      r->SetColor((*palette)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(palette->size())))]);
  }
};

// A short-lived effect that removes itself.
class SelfDestruct : public engine::Component {
 public:
  float after = 1.2f;

 protected:
  void Start() override { Invoke([this] { engine::Object::Destroy(gameObject()); }, after); }
};

void BuildCutscene(engine::GameObject& root) {
  auto* cut = root.AddComponent<CutScene>();
  root.transform()->SetLocalPosition({0, 0, 10});
  for (const char* name : {"mask_circle", "mask_star", "mask_heart", "mask_cloud"})
    cut->spritesMask.push_back(engine::Sprites::Find(name));
  engine::GameObject* mask = engine::GameObject::Create("Mask", root.transform());
  mask->AddComponent<engine::SpriteMask>()->SetSprite(cut->spritesMask.front());
  // Large enough at full scale that even the star's points clear the corners.
  mask->transform()->SetLocalScale({6, 6, 1});
  cut->cutSceneMask = mask->transform();
  auto* cover = kit::MakeSprite("Cover", "transition_cover", {0, 0, 0}, "Transition", 0, root.transform());
  cover->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
  cover->transform()->SetLocalScale({40, 40, 1});
  // The cover sorts above everything, so its hit area takes every tap.
  cover->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({0.64f, 0.64f});
  cover->gameObject()->AddComponent<OverlayBlocker>();
}

void BuildBalloon(engine::GameObject& root) {
  auto* balloon = root.AddComponent<Baloon>();
  balloon->baloonSprites.push_back(engine::Sprites::Find("balloon_body#E53935_1E88E5_FDD835_43A047_8E24AA_EC407A"));
  root.AddComponent<engine::SpriteRenderer>()->SetSortingOrder(0);
  root.AddComponent<RandomPaletteTint>();
  root.transform()->SetLocalScale({0.75f, 0.75f, 1});
  auto* top = kit::MakeSprite("Top", "balloon_top", {0, 0, 0}, "Balloons", 1, root.transform());
  (void)top;
  root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.9f);
  engine::GameObject* point = engine::GameObject::Create("ParticlesPoint", root.transform());
  point->transform()->SetLocalPosition({0, 0.4f, 0});
  balloon->particlesPoint = point->transform();
  balloon->explotionParticles = engine::Templates::Load("Prefabs/BaloonBurst");
  // Fast enough to cross the screen within the celebration's four seconds.
  balloon->speed = 3.5f;
}

void BuildBalloonBurst(engine::GameObject& root) {
  auto* pop = kit::MakeSprite("Pop", "balloon_pop", {0, 0, 0}, "Balloons", 5, root.transform());
  pop->transform()->SetLocalScale({0.6f, 0.6f, 1});
  auto burst = engine::Particles::BurstSettings();
  burst.sortingLayer = "Balloons";
  root.AddComponent<engine::ParticleSystem>(burst);
  root.AddComponent<SelfDestruct>()->after = 0.6f;
}

// Party poppers in the bottom corners: the confetti is on screen from the
// first frame, flies up towards the middle and flutters down, and a second
// pop follows.
void BuildConfetti(engine::GameObject& confetti) {
  const std::vector<const engine::Sprite*> sprites = engine::Particles::ConfettiSprites();
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject* popper = engine::GameObject::Create("Popper", confetti.transform());
    popper->transform()->SetLocalPosition({side * 5.6f, -3.9f, 0});
    auto settings = engine::Particles::ConfettiSettings(sprites);
    settings.duration = 2.0f;
    settings.bursts = {{0, 45}, {1.5f, 35}};
    settings.rate = 12;
    settings.emitBox = {0.3f, 0.1f};
    settings.direction = side < 0 ? 62.0f : 118.0f;
    settings.spread = 40;
    settings.speed = {11, 18};
    settings.sortingLayer = "Celebration";
    popper->AddComponent<engine::ParticleSystem>(settings);
  }
}

// The stream starts half a screen below the bottom edge; a first wave of
// balloons already rising from the bottom fills the time it takes to arrive.
void BuildBalloons(engine::GameObject& balloons) {
  auto* spawner = balloons.AddComponent<BaloonsSpawner>();
  spawner->GO_Ballon = engine::Templates::Load("Prefabs/Baloon");
  spawner->PlayOnStart = true;
  const engine::Vec2 firstWave[] = {{-4.6f, -3.2f}, {-2.2f, -4.4f}, {0.4f, -2.6f}, {2.6f, -4.0f}, {4.8f, -3.0f}};
  for (const engine::Vec2 at : firstWave)
    engine::Instantiate(spawner->GO_Ballon.get(), {at.x, at.y, 0}, 0, balloons.transform());
}

void BuildCelebration(engine::GameObject& root) {
  auto* celebration = root.AddComponent<Celebration>();
  auto* sound = root.AddComponent<engine::AudioSource>(engine::AudioSource::Settings{
      .clip = engine::SoundBank::Get("celebration"), .volume = 0.9f, .loop = false, .playOnAwake = true, .mute = false});
  sound->SetEnabled(false);
  // Every effect is authored hidden: a copy is drawn in the frame it is made,
  // before its start hides and shows what this celebration plays.
  auto effect = [&root](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, root.transform());
    go->SetActive(false);
    return go;
  };

  engine::GameObject* confetti = effect("Confetti");
  BuildConfetti(*confetti);
  celebration->GO_ConfetisCelebration = confetti;

  engine::GameObject* balloons = effect("Balloons");
  BuildBalloons(*balloons);
  celebration->GO_BaloonsCelebration = balloons;

  // The end of the trip: the child's character cheers among fireworks.
  engine::GameObject* finale = effect("Finale");
  auto* picture = kit::MakeSprite("Character", "character_celebration_dizaz", {0, -0.6f, 0}, "Celebration", 10,
                                  finale->transform());
  picture->transform()->SetLocalScale({0.8f, 0.8f, 1});
  auto* final = finale->AddComponent<CelebrationFinal>();
  final->_renderer = picture;
  final->Dizaz = engine::Sprites::Find("character_celebration_dizaz");
  final->Rudo = engine::Sprites::Find("character_celebration_rudo");
  final->Vire = engine::Sprites::Find("character_celebration_vire");
  final->Zivi = engine::Sprites::Find("character_celebration_zivi");
  celebration->GO_OtherCelebrations.emplace_back(finale);
  for (float x : {-4.5f, 4.5f}) {
    engine::GameObject* fireworks = effect("Fireworks");
    fireworks->transform()->SetLocalPosition({x, 1.5f, 0});
    auto settings = engine::Particles::BurstSettings(engine::Color::FromBytes(255, 214, 0));
    settings.loop = true;
    settings.duration = 0.8f;
    settings.sortingLayer = "Celebration";
    fireworks->AddComponent<engine::ParticleSystem>(settings);
    celebration->GO_OtherCelebrations.emplace_back(fireworks);
  }
}

}  // namespace

void RegisterGameTemplates() {
  engine::Templates::Register("Prefabs/Cutscene", BuildCutscene);
  engine::Templates::Register("Prefabs/BaloonBurst", BuildBalloonBurst);
  engine::Templates::Register("Prefabs/Baloon", BuildBalloon);
  engine::Templates::Register("Prefabs/Celebration", BuildCelebration);
  Zelquin::RegisterAdsDebuggerTemplate();
}

}  // namespace Supermarket_Game
