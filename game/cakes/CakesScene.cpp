// The cake shop: the baker on the left, the cake on its stand in the middle,
// the options panel on the right and the confirm button beside the cake.
#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "game/cakes/BakerAnimationsController.hpp"
#include "game/cakes/CakeOption.hpp"
#include "game/cakes/CakeOptionImage.hpp"
#include "game/cakes/CakesController.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"

namespace Supermarket_Game {
namespace {

// Shared anchor of the cake, its smoke and the stand, which hangs 1.45 below it at y = -2.2;
// moving this moves all three together.
constexpr engine::Vec3 kCakeAt{-0.6f, -0.75f, 0};
constexpr float kPanelX = 4.55f;
// Slot heights from top to bottom, 1.6 apart and even about y = 0. The builder makes one slot per
// entry, so adding a height here adds a slot.
constexpr float kSlotYs[] = {2.4f, 0.8f, -0.8f, -2.4f};
// Icons grow by 2.5 (cakes) or 3 (the rest) on top of this.
constexpr float kSlotScale = 0.13f;

// The picture sits on a child and ColorObject on the root, so moving or scaling the root carries
// the picture along. Both cake templates start from this and differ in their sorting layer.
engine::GameObject* Colourable(const char* name, const char* layer, engine::Transform* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* art = kit::MakeSprite("LayerNoColor", "", {0, 0, 0}, layer, 10, go->transform());
  go->AddComponent<ColorObject>()->LayerNoColor = art->gameObject();
  return go;
}

// Stays inactive because it is only a pattern: the option template below keeps a reference to it
// in _GO_cakeOption.
engine::GameObject* MakePieceTemplate() {
  engine::GameObject* piece = Colourable("CakeOption", "Gameplay");
  piece->AddComponent<CakeOption>();
  piece->SetActive(false);
  return piece;
}

engine::GameObject* MakeOptionTemplate(engine::GameObject* piece) {
  engine::GameObject* icon = Colourable("CakeOptionImage", "Items");
  auto* option = icon->AddComponent<CakeOptionImage>();
  option->_GO_cakeOption = piece;
  // The radius is in the icon's own units. In a slot scaled to 0.13 and grown by 3 it covers 1.35
  // * 0.13 * 3 = 0.53 world units, less than half the 1.6 between slots, so neighbouring hit areas
  // do not overlap.
  icon->AddComponent<engine::CircleCollider2D>()->SetRadius(1.35f);
  icon->SetActive(false);
  return icon;
}

engine::GameObject* MakeSmokeTemplate() {
  engine::GameObject* smoke = engine::GameObject::Create("Smoke");
  auto settings = engine::Particles::SmokePuffSettings();
  // These assignments replace the preset's own values; whatever is not set here stays as
  // SmokePuffSettings gives it.
  settings.bursts = {{0, 14}};
  settings.emitBox = {1.0f, 0.7f};
  settings.size = {0.9f, 1.4f};
  settings.sortingLayer = "Dragging";
  smoke->AddComponent<engine::ParticleSystem>(settings);
  smoke->SetActive(false);
  return smoke;
}

// A clip plays once unless `loop` is given; only Idle asks for it.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, bool loop = false) {
  return std::make_shared<engine::AnimationClip>(name, loop);
}

// The baker: idle breathing and three cheers, each back to idle.
void MakeBaker() {
  engine::GameObject* baker = engine::GameObject::Create("Baker");
  // The height -1.1 is also the resting key of Idle and bien1. Change it here alone and those
  // clips pull the baker back to the old height.
  baker->transform()->SetPosition({-4.6f, -1.1f, 0});
  kit::MakeSprite("Body", "baker_body", {0, 0, 0}, "Character", 0, baker->transform());
  kit::MakeSprite("Head", "baker_head", {0, 0, 0}, "Character", 1, baker->transform());
  // The arm's pivot is its shoulder, so it turns there.
  kit::MakeSprite("Arm", "baker_arm", {0.62f, 0.42f, 0}, "Character", 2, baker->transform());

  // One breath lasts 1.8 s, 2% wider and flatter at its middle; the first and last keys are equal,
  // so the loop has no jump.
  auto idle = Clip("Idle", true);
  idle->AddTrack("", engine::AnimProperty::Scale)
      .Key(0, engine::Vec3{1, 1, 1})
      .Key(0.9f, engine::Vec3{1.02f, 0.98f, 1}, engine::Ease::InOutSine)
      .Key(1.8f, engine::Vec3{1, 1, 1}, engine::Ease::InOutSine);
  // Single keys hold the arm, the head and the height at rest, so Idle itself states the full pose
  // the cheers return to. The track names must match the sprite names above.
  idle->AddTrack("Arm", engine::AnimProperty::Rotation).Key(0, 0.0f);
  idle->AddTrack("Head", engine::AnimProperty::Rotation).Key(0, 0.0f);
  idle->AddTrack("", engine::AnimProperty::PositionY).Key(0, -1.1f);

  auto hop = Clip("bien1");  // a happy hop
  // Two bounces, 0.6 units high and then 0.25. OutQuad slows each rise and InQuad speeds each
  // fall, as gravity would.
  hop->AddTrack("", engine::AnimProperty::PositionY)
      .Key(0, -1.1f)
      .Key(0.25f, -0.5f, engine::Ease::OutQuad)
      .Key(0.5f, -1.1f, engine::Ease::InQuad)
      .Key(0.7f, -0.85f, engine::Ease::OutQuad)
      .Key(0.9f, -1.1f, engine::Ease::InQuad);
  // Squashed at take-off and again at 0.5 s, when the height track touches the ground; retime both
  // tracks together.
  hop->AddTrack("", engine::AnimProperty::Scale)
      .Key(0, engine::Vec3{1.08f, 0.92f, 1})
      .Key(0.2f, engine::Vec3{0.95f, 1.06f, 1})
      .Key(0.5f, engine::Vec3{1.08f, 0.92f, 1})
      .Key(0.9f, engine::Vec3{1, 1, 1});

  auto wave = Clip("bien2");  // waves with the spoon
  // Ends at 0 degrees, the angle Idle holds, so the arm does not snap when the clip hands over.
  wave->AddTrack("Arm", engine::AnimProperty::Rotation)
      .Key(0, 0.0f)
      .Key(0.2f, 70.0f, engine::Ease::OutQuad)
      .Key(0.4f, 40.0f)
      .Key(0.6f, 75.0f)
      .Key(0.8f, 40.0f)
      .Key(1.1f, 0.0f, engine::Ease::InOutQuad);

  auto nod = Clip("bien3");  // nods and tips the hat
  nod->AddTrack("Head", engine::AnimProperty::Rotation)
      .Key(0, 0.0f)
      .Key(0.2f, 12.0f, engine::Ease::OutQuad)
      .Key(0.45f, -12.0f, engine::Ease::InOutQuad)
      .Key(0.7f, 8.0f, engine::Ease::InOutQuad)
      .Key(0.9f, 0.0f);
  // OutBack overshoots, so the swelling briefly passes 1.06 before it settles there at 0.3 s.
  nod->AddTrack("", engine::AnimProperty::Scale)
      .Key(0, engine::Vec3{1, 1, 1})
      .Key(0.3f, engine::Vec3{1.06f, 1.06f, 1}, engine::Ease::OutBack)
      .Key(0.9f, engine::Vec3{1, 1, 1});

  auto* animator = baker->AddComponent<engine::Animator>();
  animator->AddState(idle);
  for (const auto& clip : {hop, wave, nod}) {
    // State and trigger both take the clip's name, so renaming a clip renames its trigger, and
    // whatever fires it must follow.
    animator->AddState(clip, "Idle");
    animator->BindTrigger(clip->name(), clip->name());
  }
  animator->SetDefaultState("Idle");
  baker->AddComponent<BakerAnimationsController>();
}

}  // namespace

// Creates the fixed scenery first, then the controller, and fills the controller's references from
// the objects made here. The templates and the confirm button are left inactive.
void BuildCakesScene(engine::Scene&) {
  kit::MakeCamera(engine::Color::FromBytes(255, 228, 236));
  kit::MakeSprite("Background", "cakes_bg", {0, 0, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});
  kit::MakeSprite("CakeStand", "cakes_stand", {kCakeAt.x, kCakeAt.y - 1.45f, 0}, "Default", 0);
  kit::MakeSprite("Panel", "cakes_panel", {kPanelX, 0, 0}, "Stands", 0);
  MakeBaker();

  auto* controller = engine::GameObject::Create("CakesController")->AddComponent<CakesController>();
  controller->colorLista = engine::Color::FromBytes(248, 187, 208);
  engine::GameObject* cake = engine::GameObject::Create("Cake");
  cake->transform()->SetPosition(kCakeAt);
  controller->CakePlaceholder = cake;
  // An anchor of its own at the cake's place, so that changes to the cake's object do not reach
  // the smoke.
  engine::GameObject* particles = engine::GameObject::Create("Particles");
  particles->transform()->SetPosition(kCakeAt);
  controller->particlesPlaceholder = particles->transform();
  controller->smokeParticle = MakeSmokeTemplate();
  // The inner call runs first, since the icon template needs the piece template; only the icon is
  // handed to the controller.
  controller->cakeOptionImage = MakeOptionTemplate(MakePieceTemplate());
  // The order matters: entry i of the controller's list is height i, so slot 0 is the top one at y
  // = 2.4.
  for (std::size_t i = 0; i < std::size(kSlotYs); ++i) {
    engine::GameObject* slot = engine::GameObject::Create("OptionSlot" + std::to_string(i));
    slot->transform()->SetPosition({kPanelX, kSlotYs[i], 0});
    slot->transform()->SetLocalScale({kSlotScale, kSlotScale, 1});
    controller->cakeOptionsPlaceholders.emplace_back(slot->transform());
  }

  engine::Transform* canvas = kit::MakeCanvas();
  auto* confirm = kit::MakeButton(canvas, "ConfirmSelection", "cakes_confirm", kit::kCenter, {200, -250}, {150, 160});
  // ChangeState is overloaded, so the cast selects the version without arguments; the bare name
  // would be ambiguous.
  confirm->onClick.Add<static_cast<void (CakesController::*)()>(&CakesController::ChangeState)>(controller);
  // An endless pulse, half a second up to 1.1 and half a second back, set up once here so that
  // showing the button need not start it.
  engine::Tween::Scale(confirm->transform(), 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
  confirm->gameObject()->SetActive(false);
  controller->ConfirmSelection = confirm->gameObject();
}

}  // namespace Supermarket_Game
