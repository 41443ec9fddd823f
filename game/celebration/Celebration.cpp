/*
 * Runs a celebration from start to end: Start centres it on the camera and hides its effects, then
 * a coroutine shows those switched on, waits, reports the end and removes the object.
 */
#include "game/celebration/Celebration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"

namespace Supermarket_Game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Goes through the whole tree, since each tween belongs to its own transform and stopping the
// parent's leaves the children's running.
void KillTweensBelow(engine::Transform* t) {
  engine::Tween::Kill(t, false);
  for (int i = 0; i < t->childCount(); ++i) KillTweensBelow(t->GetChild(i));
}

}  // namespace

void Celebration::Start() {
  if (engine::Camera* cam = engine::Camera::main()) {
    const engine::Vec3 c = cam->transform()->position();
    transform()->SetPosition({c.x, c.y, 0});
  }
  SetShown(GO_BaloonsCelebration, false);
  SetShown(GO_ConfetisCelebration, false);
  for (auto& go : GO_OtherCelebrations) SetShown(go, false);
  if (PlayOnStart) PlayCelebrations();
}

void Celebration::PlayCelebrations() {
  if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) source->SetEnabled(true);
  StartCoroutine(Play());
}

engine::Coroutine Celebration::Play() {
  if (confetis) SetShown(GO_ConfetisCelebration, true);
  if (baloons) SetShown(GO_BaloonsCelebration, true);
  if (othersCelebrations)
    for (auto& go : GO_OtherCelebrations) SetShown(go, true);
  co_await engine::WaitForSeconds{duration};
  // Raised before the destruction, so handlers still find the celebration in place.
  if (CelebrationOver.HasHandlers()) CelebrationOver();
  DestroyCelebration();
}

void Celebration::DestroyCelebration() {
  KillTweensBelow(transform());
  engine::Object::Destroy(gameObject());
}

}  // namespace Supermarket_Game
