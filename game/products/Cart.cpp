#include "game/products/Cart.hpp"

#include "engine/log/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/products/Product.hpp"
#include "game/products/ProductsController.hpp"

namespace Supermarket_Game {

void cart::OnEnable() {
  if (EventManager::current) EventManager::current->productPicked.Add<&cart::PutProduct>(this);
}

void cart::OnDisable() {
  if (EventManager::current) EventManager::current->productPicked.Remove<&cart::PutProduct>(this);
}

void cart::PutProduct(engine::Transform* product) {
  if (!product || !Entry) return;
  // The cart rolls on with the camera while the product flies, so the flight
  // aims at where the mouth is at each step rather than where it was.
  engine::Ref<engine::Transform> item = product;
  engine::Ref<engine::Transform> mouth = Entry;
  const engine::Vec3 from = product->position();
  const bool above = from.y > Entry->position().y;
  auto towards = [item, mouth, from](int axis) {
    return [item, mouth, from, axis](float t) {
      if (!item || !mouth) return;
      engine::Vec3 p = item->position();
      const float a = axis == 0 ? from.x : from.y;
      const float b = axis == 0 ? mouth->position().x : mouth->position().y;
      (axis == 0 ? p.x : p.y) = a + (b - a) * t;
      item->SetPosition(p);
    };
  };
  engine::Ref<cart> self = this;
  engine::Tween::Sequence()
      .Join(engine::Tween::To([] { return 0.0f; }, towards(1), 1.0f, 0.5f, product)
                .SetEase(above ? engine::Ease::InBack : engine::Ease::OutBack, 3.0f))
      .Join(engine::Tween::To([] { return 0.0f; }, towards(0), 1.0f, 0.5f, product))
      .Join(engine::Tween::Scale(product, 1.0f, 0.5f))
      .OnComplete([self, item] {
        if (self && item) self->Landed(item.get());
      });
  // The resting spot is taken at once, whatever becomes of this product.
  if (!placeholders.empty()) currentPlaceHolder = (currentPlaceHolder + 1) % static_cast<std::int32_t>(placeholders.size());
}

void cart::Landed(engine::Transform* product) {
  engine::Log::Info("Cart animation completed");
  auto* picked = product->gameObject()->GetComponent<Product>();
  if (picked) picked->SetSortingLayer("BasketContent");
  ProductsController* controller = ProductsController::current.get();
  AudioManager* audio = AudioManager::current.get();
  ProductData* record = picked ? picked->Data() : nullptr;
  if (!picked || !controller || !controller->CheckProductInList(record)) {
    engine::Log::Info("Cart currentProduct is NOT in productList");
    if (audio) audio->PlaySound(audio->wrong);
    if (!picked) return;
    engine::Ref<Product> back = picked;
    engine::Tween::Move(product, picked->initPosition, 0.4f).OnComplete([back] {
      if (!back) return;
      back->SetTouchable(true);
      back->SetSortingLayer("ContainerContent");
    });
    return;
  }
  engine::Log::Info("Cart currentProduct is in productList");
  if (audio) audio->PlaySound(audio->correct);
  // The shared record outlives the product's own behaviour, which goes when
  // it is bought.
  const ProductRecord keep = picked->_productData;
  engine::Transform* spot = placeholders.empty() ? nullptr : placeholders[static_cast<std::size_t>(currentPlaceHolder)].get();
  if (spot) product->SetPosition(spot->position());
  engine::Ref<engine::Transform> body = transform();
  engine::Tween::PunchScale(transform(), {0.2f, 0, 0}, 0.4f, 3, 1).OnComplete([body] {
    if (body) body->SetLocalScale({1, 1, 1});
  });
  if (GameManager* gm = GameManager::current.get()) {
    // Marked to survive loads while it is a root; below the cart it rides
    // along, and the scene change carries it on like every bought item.
    product->SetParent(nullptr, true);
    gm->AddItemToCheckOut(product->gameObject(), Stands::products);
  }
  if (spot) product->SetParent(spot, true);
  if (EventManager::current && EventManager::current->productInCart.HasHandlers())
    EventManager::current->productInCart(keep.get());
}

}  // namespace Supermarket_Game
