/*
 * Sends up a stream of balloons and ends each one by a tap or at the top of its climb; a separate
 * component shows the chosen character. The spawner's coroutine makes copies of GO_Ballon under
 * its own transform, and from then on each copy runs by itself. Its Start begins the climb, and
 * both endings meet in DestroyBaloon.
 */
#include "game/celebration/Baloons.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "game/framework/GameManager.hpp"

namespace Supermarket_Game {

void BaloonsSpawner::Start() {
  mainCamera = engine::Camera::main();
  if (PlayOnStart) PlayBaloons();
}

void BaloonsSpawner::PlayBaloons() { StartCoroutine(Stream()); }

engine::Coroutine BaloonsSpawner::Stream() {
  // The stream has no end of its own, and each call of PlayBaloons starts another.
  for (;;) {
    if (GO_Ballon && mainCamera) {
      const float x = engine::Random::Range(0.0f, 1.0f);
      engine::Vec3 p = mainCamera->ViewportToWorldPoint({x, -0.5f, 0});
      p.z = 0;
      engine::Instantiate(GO_Ballon.get(), p, 0, transform());
    }
    // The wait stands outside the check, so a missing template or camera cannot make the loop spin
    // without a pause.
    co_await engine::WaitForSeconds{0.3f};
  }
}

void Baloon::Start() {
  auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (renderer) {
    if (!baloonSprites.empty())
      renderer->SetSprite(baloonSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(baloonSprites.size())))]);
    renderer->SetSortingLayerID(engine::SortingLayers::Count() - 1);
  }
  // Seconds per unit: a speed of 2 gives 0.5, so the 20 one-unit loops take 10 s. Zero or less
  // counts as 1, which avoids dividing by zero.
  const float step = 1.0f / (speed > 0 ? speed : 1.0f);
  engine::Ref<Baloon> self = this;
  engine::Tween::MoveY(transform(), transform()->position().y + 1.0f, step)
      .SetEase(engine::Ease::Linear)
      .SetLoops(20, engine::LoopType::Incremental)
      .OnComplete([self] {
        if (self) self->DestroyBaloon();
      });
}

void Baloon::OnPointerClick(const engine::PointerEventData&) {
  if (explotionParticles) {
    const engine::Vec3 at = particlesPoint ? particlesPoint->position() : transform()->position();
    engine::Instantiate(explotionParticles.get(), at, 0, transform()->parent());
  }
  DestroyBaloon();
}

void Baloon::DestroyBaloon() {
  engine::Tween::Kill(transform(), false);
  engine::Object::Destroy(gameObject());
}

void CelebrationFinal::Start() {
  if (!_renderer) return;
  const Characters c = GameManager::current ? GameManager::current->currentCharacter : Characters::dizaz;
  // Dizaz also serves for a value not tested here.
  const engine::Sprite* pick = c == Characters::rudo ? Rudo : c == Characters::vire ? Vire : c == Characters::zivi ? Zivi : Dizaz;
  _renderer->SetSprite(pick);
}

}  // namespace Supermarket_Game
