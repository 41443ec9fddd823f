/*
 * Decides whether a dropped loaf belongs in this bag and plays it in. While enabled, the bag
 * listens to breadPicked and so hears of drops meant for other bags too; it answers with Reject or
 * with a chain of tweens. The controller learns of an accepted loaf only at the end of that chain.
 */
#include "game/bakery/ShoppingBag.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "game/bakery/Bread.hpp"
#include "game/bakery/BreadPickingController.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"

namespace Supermarket_Game {

void ShoppingBag::OnEnable() {
  if (EventManager::current) EventManager::current->breadPicked.Add<&ShoppingBag::PutBread>(this);
}

void ShoppingBag::OnDisable() {
  if (EventManager::current) EventManager::current->breadPicked.Remove<&ShoppingBag::PutBread>(this);
}

// A shape without an entry in shapeIcons still becomes the bag's shape, but the icon stays as it
// was.
void ShoppingBag::Initialize(Shape::ShapeType shape, int) {
  shapeType = shape;
  const auto index = static_cast<std::size_t>(shape);
  if (bagIcon && index < shapeIcons.size()) bagIcon->SetSprite(shapeIcons[index]);
}

void ShoppingBag::PutBread(engine::Transform* breadTransform) {
  Bread* bread = breadTransform ? breadTransform->gameObject()->GetComponent<Bread>() : nullptr;
  if (!bread) return;
  AudioManager* audio = AudioManager::current.get();
  // Another shape is turned down without a sound, since this is the normal answer to a loaf meant
  // for a neighbouring bag.
  if (bread->shapeType != shapeType) {
    bread->Reject();
    return;
  }
  const float distance = engine::Vec2::Distance(breadTransform->position().xy(), transform()->position().xy());
  // A loaf exactly at distanceMin is already too far. The negated form also turns down a distance
  // that is not a number.
  if (!(distance < distanceMin)) {
    if (audio) audio->PlaySound(audio->wrong);
    bread->Reject();
    return;
  }
  if (audio) audio->PlaySound(audio->correct);
  const engine::Vec3 entry = Entry ? Entry->position() : transform()->position();
  // Picks the curve by the side the loaf comes from. From above, InBack lifts it a little before
  // it drops in; from below, OutBack carries it past the entry and lets it settle back. With the
  // entry at -2.0, a loaf at -1.5 counts as above.
  const bool above = breadTransform->position().y > entry.y;
  // The bag or the loaf may be destroyed while the tweens run, so the callbacks hold references
  // they can test instead of bare pointers.
  engine::Ref<ShoppingBag> self = this;
  engine::Ref<engine::Transform> loaf = breadTransform;
  engine::Tween::Sequence()
      .Append(engine::Tween::MoveY(breadTransform, entry.y, 0.5f)
                  .SetEase(above ? engine::Ease::InBack : engine::Ease::OutBack, 3.0f))
      .Join(engine::Tween::MoveX(breadTransform, entry.x, 0.5f))
      .Join(engine::Tween::Scale(breadTransform, 1.0f, 0.5f))
      .OnComplete([self, loaf, entry] {
        if (!self || !loaf) return;
        loaf->SetPosition(entry);
        engine::Tween::PunchScale(self->transform(), {0.2f, 0, 0}, 0.4f, 3, 1).OnComplete([self, loaf] {
          if (!self) return;
          // Sets the exact size again, so nothing of the punch or of an unfinished hint scaling
          // remains.
          self->transform()->SetLocalScale({1, 1, 1});
          if (loaf) loaf->gameObject()->SetActive(false);
          // Comes last because it can end the round and leave the scene; by now the final loaf has
          // been seen going in.
          if (BreadPickingController* c = BreadPickingController::current.get()) c->PickBread(self->shapeType);
        });
      });
}

}  // namespace Supermarket_Game
