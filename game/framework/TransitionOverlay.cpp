/*
 * Copies the cutscene template under the main camera and tweens its mask open or shut. On failure
 * the callback still runs, at once: with null when the template or camera is absent, with the
 * overlay when it has no mask.
 */
#include "game/framework/TransitionOverlay.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Templates.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "game/framework/CutScene.hpp"

namespace Supermarket_Game {

void PlayTransitionOverlay(bool opening, std::function<void(engine::GameObject*)> done) {
  engine::GameObject* source = engine::Templates::Load(kCutscenePath);
  engine::Camera* camera = engine::Camera::main();
  if (!source || !camera) {
    engine::Log::Error("The transition overlay needs its template and a main camera");
    if (done) done(nullptr);
    return;
  }
  engine::GameObject* overlay = engine::Instantiate(source, camera->transform());
  auto* cut = overlay->GetComponentInChildren<CutScene>(true);
  if (!cut || !cut->cutSceneMask) {
    engine::Log::Error("The transition overlay has no mask");
    if (done) done(overlay);
    return;
  }
  cut->PickRandomMask();
  engine::Transform* mask = cut->cutSceneMask.get();
  // Read before the scale is overwritten, since it is the end value of an opening and the starting
  // value of a closing.
  const engine::Vec3 authored = mask->localScale();
  mask->SetLocalScale(opening ? engine::Vec3::Zero() : authored);
  // The overlay may be destroyed while the tween runs; the callback then receives null instead of
  // a dangling pointer.
  engine::Ref<engine::GameObject> overlayRef = overlay;
  engine::Tween::Scale(mask, opening ? authored : engine::Vec3::Zero(), kTransitionSeconds)
      .OnComplete([overlayRef, done = std::move(done)] {
        if (done) done(overlayRef.get());
      });
}

}  // namespace Supermarket_Game
