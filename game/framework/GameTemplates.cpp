// The templates every scene may copy: the transition overlay and the
// celebration with its balloons.
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/tween/Tween.hpp"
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

void BuildCelebration(engine::GameObject& root) {
  auto* celebration = root.AddComponent<Celebration>();
  auto* sound = root.AddComponent<engine::AudioSource>(engine::AudioSource::Settings{
      .clip = engine::SoundBank::Get("celebration"), .volume = 0.9f, .loop = false, .playOnAwake = true, .mute = false});
  sound->SetEnabled(false);

  engine::GameObject* confetti = engine::GameObject::Create("Confetti", root.transform());
  confetti->transform()->SetLocalPosition({0, 4.2f, 0});
  auto confettiSettings = engine::Particles::ConfettiSettings(engine::Particles::ConfettiSprites());
  confettiSettings.sortingLayer = "Celebration";
  confetti->AddComponent<engine::ParticleSystem>(confettiSettings);
  celebration->GO_ConfetisCelebration = confetti;

  engine::GameObject* balloons = engine::GameObject::Create("Balloons", root.transform());
  auto* spawner = balloons->AddComponent<BaloonsSpawner>();
  spawner->GO_Ballon = engine::Templates::Load("Prefabs/Baloon");
  spawner->PlayOnStart = true;
  celebration->GO_BaloonsCelebration = balloons;

  // The end of the trip: the child's character cheers among fireworks.
  engine::GameObject* finale = engine::GameObject::Create("Finale", root.transform());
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
    engine::GameObject* fireworks = engine::GameObject::Create("Fireworks", root.transform());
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
}

}  // namespace Supermarket_Game
