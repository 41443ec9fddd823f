/*
 * Runs the hub scene from the trip state that GameManager holds between scenes. Start fills an
 * empty shopping list, builds its lines, puts earlier purchases in the cart and then flies in the
 * new ones. PutCartItems has to run before FlyNewItemsToCart, because the flight moves the new
 * items into itemsBuy. Stand presses and the ad reward go out through the EventManager's GoToScene
 * event, while the GoToScene override takes the purchases out of the cart so that they outlive the
 * scene.
 */
#include "game/supermarket/SupermarketController.hpp"

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/checkout/BoughtItemLayout.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "game/supermarket/ShoppingListItem.hpp"

namespace Supermarket_Game {

void PutOnSortingLayer(engine::GameObject* object, const char* layer) {
  for (auto* r : object->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetSortingLayerName(layer);
}

namespace {

constexpr int kCartItemsPerRow = 3;
constexpr engine::Vec2 kCartItemPitch{0.45f, 0.3f};  // world units

}  // namespace

// The pitch is in world units but slots are in the content's local units, so it is divided by the
// content's world scale: at scale 0.5 the 0.45 pitch becomes 0.9. The absolute value covers a
// mirrored parent, and a missing content or zero scale counts as 1. An index outside the pile
// gives the zero position.
engine::Vec3 SupermarketController::CartSlot(const engine::Transform* content, int i, int count) {
  const float scale = content ? std::fabs(content->lossyScale().x) : 1.0f;
  const engine::Vec2 pitch = kCartItemPitch * (1.0f / (scale > 0 ? scale : 1.0f));
  const auto slots = bought_items::PileSlots(count, kCartItemsPerRow, pitch);
  return i >= 0 && i < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(i)] : engine::Vec3::Zero();
}

Scenes SupermarketController::SceneOf(Stands stand) {
  switch (stand) {
    case Stands::fruits: return Scenes::fruits;
    case Stands::toys: return Scenes::toys;
    case Stands::cakes: return Scenes::cakes;
    case Stands::bakery: return Scenes::bakery;
    case Stands::products: return Scenes::products;
    case Stands::checkout: return Scenes::checkout;
  }
  // A value that no case names leads back to the hub itself.
  return Scenes::supermarket;
}

void SupermarketController::OnEnable() {
  SceneController::OnEnable();
  Zelquin::AdsManager::OnRewardEarned.Add<&SupermarketController::RewardedAddReward>(this);
}

void SupermarketController::OnDisable() {
  SceneController::OnDisable();
  Zelquin::AdsManager::OnRewardEarned.Remove<&SupermarketController::RewardedAddReward>(this);
}

void SupermarketController::Start() {
  SceneController::Start();
  Zelquin::AdsManager::DestroyBanner();
  Zelquin::AdsManager::ShowBanner(false);
  if (AudioManager* audio = AudioManager::current.get()) audio->PlayMusic(audio->music_supermarket, true);
  GameManager* gm = GameManager::current.get();
  // The three helpers below dereference GameManager::current without a check of their own, so
  // Start has to stop here without one.
  if (!gm) {
    engine::Log::Error("Supermarket: no trip state; the list and the cart stay empty");
    return;
  }
  // A pending list is kept, so coming back from a stand does not draw a new one.
  if (gm->currentShoppingList.Empty())
    ShoppingList::New(gm->currentShoppingList, ShoppingList::LoadCandidates(), standsToBuy);
  ShowListLines();
  PutCartItems();
  if (!gm->newItemsPurchased.empty()) FlyNewItemsToCart();
}

void SupermarketController::ShowListLines() {
  if (!GO_ListShoppingItem || !ShoppingListPanel) return;
  for (const auto& [entry, done] : GameManager::current->currentShoppingList) {
    engine::GameObject* line = engine::Instantiate(GO_ListShoppingItem.get(), ShoppingListPanel.get());
    line->SetActive(true);
    if (auto* item = line->GetComponent<ShoppingListItem>()) item->Init(entry);
  }
}

void SupermarketController::PutCartItems() {
  GameManager& gm = *GameManager::current;
  // Purchases still to be flown in count too, so the old items already stand where the full pile
  // wants them and need not shift when the new ones land.
  const int count = static_cast<int>(gm.itemsBuy.size() + gm.newItemsPurchased.size());
  int i = 0;
  for (auto& item : gm.itemsBuy) {
    if (!item) continue;
    if (cartPlaceholder) {
      item->transform()->SetParent(cartPlaceholder.get(), true);
      item->transform()->SetLocalPosition(CartSlot(cartPlaceholder.get(), i, count));
      const float scale = bought_items::FitScale(*item, kCartItemSize);
      item->transform()->SetLocalScale({scale, scale, 1});
    }
    // Empty entries take no slot, so they leave no gap in the pile.
    ++i;
    item->SetActive(true);
    PutOnSortingLayer(item.get(), kCartLayer);
  }
}

// Fruits and checkout both fall to the default; the checkout has no anchor of its own here.
engine::Transform* SupermarketController::ReturnStand(Stands stand) const {
  switch (stand) {
    case Stands::toys: return toyStand.get();
    case Stands::cakes: return cakesStand.get();
    case Stands::bakery: return bakeryStand.get();
    case Stands::products: return productsStand.get();
    default: return fruitStand.get();
  }
}

void SupermarketController::FlyNewItemsToCart() {
  GameManager& gm = *GameManager::current;
  engine::Transform* stand = ReturnStand(gm.lastStandPurchased);
  lastStandPrurchasedPosition = stand;
  if (cameraPlayer && stand) {
    engine::Vec3 at = cameraPlayer->position();
    // Only x follows the stand, so the camera keeps its height and depth.
    at.x = stand->position().x;
    cameraPlayer->SetPosition(at);
  }
  canDrag = false;
  const engine::Vec3 from = stand ? stand->position() : engine::Vec3::Zero();
  engine::Sequence flight = engine::Tween::Sequence();
  int flying = 0;
  // Taken before the loop, because itemsBuy grows inside it while newItemsPurchased is cleared
  // only afterwards. With 4 old and 2 new items the count stays 6 and the new ones take slots 4
  // and 5.
  const int count = static_cast<int>(gm.itemsBuy.size() + gm.newItemsPurchased.size());
  for (auto& item : gm.newItemsPurchased) {
    if (!item) continue;
    const int slot = static_cast<int>(gm.itemsBuy.size());
    gm.itemsBuy.push_back(item);
    // Items arrive below the persistent root, which already carries them.
    if (!item->transform()->parent()) engine::SceneManager::DontDestroyOnLoad(item.get());
    item->SetActive(true);
    engine::Transform* t = item->transform();
    t->SetPosition(from);
    t->SetLocalScale({1, 1, 1});
    if (cartPlaceholder) t->SetParent(cartPlaceholder.get(), true);
    // Every item lands at one size, whatever its art, in its own place.
    const float scale = bought_items::FitScale(*item, kCartItemSize);
    const engine::Vec3 to =
        cartPlaceholder ? cartPlaceholder->TransformPoint(CartSlot(cartPlaceholder.get(), slot, count)) : from;
    // Jumps are appended one after another and each scaling joins its own jump, so three items
    // take 3 * 0.8 = 2.4 seconds.
    flight.Append(engine::Tween::Jump(t, to, 2, 1, kFlightSeconds));
    flight.Join(engine::Tween::Scale(t, scale, kFlightSeconds));
    PutOnSortingLayer(item.get(), kCartLayer);
    ++flying;
  }
  // The items now belong to itemsBuy; left here as well, they would fly in again on the next
  // visit.
  gm.newItemsPurchased.clear();
  // With nothing but empty entries there is no flight to wait for, so dragging is given back at
  // once.
  if (flying == 0) {
    flight.Kill();
    canDrag = true;
    return;
  }
  // The callback tests a Ref instead of using a bare this, as the controller may be gone when the
  // flight ends.
  engine::Ref<SupermarketController> self = this;
  flight.OnComplete([self] {
    if (self) self->canDrag = true;
  });
  returnSequence_ = flight;
}

void SupermarketController::StandPressed(Stands stand, engine::Vec3 position) {
  EventManager* hub = EventManager::current.get();
  // Without a hub or a listener the press is dropped.
  if (hub && hub->GoToScene.HasHandlers()) hub->GoToScene(SceneOf(stand), position, nullptr);
}

void SupermarketController::RewardedAddReward() {
  if (cakesStand) StandPressed(Stands::cakes, cakesStand->position());
}

void SupermarketController::GoToScene(Scenes scene, engine::Vec3 fadePosition, const engine::Sprite* spriteMask) {
  if (GameManager* gm = GameManager::current.get()) {
    for (auto& item : gm->itemsBuy) {
      if (!item) continue;
      // Detached from the cart first, so that the item itself is the root carried over. It stays
      // hidden until PutCartItems shows it again.
      item->transform()->SetParent(nullptr, true);
      engine::SceneManager::DontDestroyOnLoad(item.get());
      item->SetActive(false);
    }
  }
  SceneController::GoToScene(scene, fadePosition, spriteMask);
}

}  // namespace Supermarket_Game
