/*
 * Carries a loaf through a drag and back to its belt. While the finger moves it, the loaf is
 * detached from its slot and cannot be hit; on release it is attached again and announced through
 * breadPicked. The bags answer that event: one may take the loaf, or they call Reject, and the
 * last rejection starts the glide home. The slot in `container`, set by BreadLine, links the loaf
 * to the moving belt throughout.
 */
#include "game/bakery/Bread.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/input/PointerEventData.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "game/bakery/BreadPickingController.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"

namespace Supermarket_Game {
namespace {

constexpr float kReturnSeconds = 0.4f;

// Takes a pointer to the member rather than the clip, so the clip is looked up only once the audio
// manager is known to exist.
void Play(const engine::AudioClip* AudioManager::*clip) {
  if (AudioManager* audio = AudioManager::current.get()) audio->PlaySound(audio->*clip);
}

void HintBags(Shape::ShapeType shape, float scale) {
  if (BreadPickingController* c = BreadPickingController::current.get()) c->ScaleShoppingBag(shape, scale, 0.2f);
}

}  // namespace

// Inactive children are included when the renderers are gathered, so a layer that is hidden at
// this moment is still in the list. Clearing first keeps a second Init from listing a renderer
// twice.
void Bread::Init(const SO_ColorableSprites* kind, Shape::ShapeType shape) {
  _breadData = kind;
  shapeType = shape;
  if (auto* colour = gameObject()->GetComponent<ColorObject>()) colour->Inicialization(kind, -1);
  spriteRenderers.clear();
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) spriteRenderers.emplace_back(r);
}

void Bread::SetHitArea(bool on) {
  if (auto* hit = gameObject()->GetComponent<engine::Collider2D>()) hit->SetEnabled(on);
}

// Works in viewport space, where the visible area runs from 0 to 1 on both axes: a finger at
// viewport x 1.2 gives a point on the right edge. It limits the loaf's centre, so half a loaf may
// still stick out. Without a main camera the point comes back unchanged.
engine::Vec2 Bread::ClampIntoScreen(engine::Vec2 world) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return world;
  engine::Vec3 viewport = cam->WorldToViewportPoint({world.x, world.y, 0});
  viewport.x = std::clamp(viewport.x, 0.0f, 1.0f);
  viewport.y = std::clamp(viewport.y, 0.0f, 1.0f);
  return cam->ViewportToWorldPoint(viewport).xy();
}

void Bread::OnBeginDrag(const engine::PointerEventData&) {
  // A loaf caught on its way back stays with the finger.
  StopCoroutine(returning_);
  Play(&AudioManager::grab);
  for (auto& r : spriteRenderers)
    if (r) r->SetSortingOrder(r->sortingOrder() + kDragOrderRaise);
  engine::Tween::Scale(transform(), 1.3f, 0.2f);
  HintBags(shapeType, 1.15f);
}

void Bread::OnDrag(const engine::PointerEventData& e) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Off the slot, the loaf is no longer carried along by the belt. The hit area goes off with it
  // and comes back in ReturnAnimation, so a loaf that a bag has taken cannot be grabbed again on
  // its way in.
  transform()->SetParent(nullptr, true);
  SetHitArea(false);
  const engine::Vec2 at = ClampIntoScreen(cam->ScreenToWorldPoint({e.position.x, e.position.y, 0}).xy());
  transform()->SetPosition({at.x, at.y, 0});
}

void Bread::OnEndDrag(const engine::PointerEventData&) {
  // The world position is kept, so the bags measure their distance from the place where the finger
  // let go, not from the slot.
  if (container) transform()->SetParent(container.get(), true);
  engine::Tween::Scale(transform(), 1.0f, 0.2f);
  if (EventManager* hub = EventManager::current.get(); hub && hub->breadPicked.HasHandlers()) hub->breadPicked(transform());
  HintBags(shapeType, 1.0f);
}

// Counts one answer per bag. With three bags, a drop near none of them counts 1, 2, 3; the third
// resets the count and sends the loaf back. Without a controller a single rejection is enough.
void Bread::Reject() {
  const BreadPickingController* c = BreadPickingController::current.get();
  const int bags = c ? static_cast<int>(c->shoppingBags.size()) : 1;
  rejectCount += 1;
  if (rejectCount == bags) {
    rejectCount = 0;
    ReturnAnimation();
  }
}

void Bread::ReturnAnimation() {
  SetHitArea(true);
  // Two glides running at once would both set the position, so an earlier one is stopped first.
  StopCoroutine(returning_);
  returning_ = StartCoroutine(Return());
}

// The slot keeps moving, so the loaf chases it and then locks onto it.
engine::Coroutine Bread::Return() {
  const double start = engine::Time::time();
  const engine::Vec3 from = transform()->position();
  // The slot is read afresh in each frame, so a slot that jumps to the other end of the belt is
  // still followed. If the slot is gone, the glide ends where the loaf is.
  while (container) {
    const engine::Vec3 slot = container->position();
    if (engine::Vec2::Distance(transform()->position().xy(), slot.xy()) <= 0.01f) {
      transform()->SetPosition(slot);
      co_return;
    }
    // The share of the way from the drop point to the slot's present place: after 0.2 s of 0.4 s,
    // t is 0.5 and the loaf is halfway. Clamping keeps it from shooting past the slot on a late
    // frame.
    const float t = std::clamp(static_cast<float>((engine::Time::time() - start) / kReturnSeconds), 0.0f, 1.0f);
    transform()->SetPosition(engine::Vec3::Lerp(from, slot, t));
    co_await engine::NextFrame{};
  }
}

}  // namespace Supermarket_Game
