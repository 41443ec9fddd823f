/*
 * Runs one visit to the aisle, from drawing the list to the single way out. Start draws the listed
 * records, lays the shelf slots and starts the camera tween, whose updates feed progressUpdate and
 * whose end calls EndOfAisle. Products reported through productInCart shrink _productRemainToPick,
 * and emptying it leaves early. TryAgain, Help, an emptied list and the end of the aisle all look
 * at leaving_ first, so whichever leaves first wins.
 */
#include "game/products/ProductsController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Grid.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/checkout/StaticCheckoutReferences.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/products/ProductItemList.hpp"
#include "game/products/ShelfDraw.hpp"
#include "game/supermarket/ShoppingList.hpp"

namespace Supermarket_Game {

void ProductsController::OnEnable() {
  SceneController::OnEnable();
  if (EventManager* hub = EventManager::current.get()) {
    hub->productInCart.Add<&ProductsController::ProductInCart>(this);
    hub->changeSpeed.Add<&ProductsController::OnChangeSpeed>(this);
  }
}

void ProductsController::OnDisable() {
  SceneController::OnDisable();
  if (EventManager* hub = EventManager::current.get()) {
    hub->productInCart.Remove<&ProductsController::ProductInCart>(this);
    hub->changeSpeed.Remove<&ProductsController::OnChangeSpeed>(this);
  }
}

void ProductsController::Start() {
  SceneController::Start();
  Zelquin::AdsManager::DestroyBanner();
  Zelquin::AdsManager::ShowBanner(false);
  _products = engine::Resources::LoadAll<SO_ColorableSprites>(kProductsFolder);
  if (characterSkin) {
    const Characters who = GameManager::current ? GameManager::current->currentCharacter : Characters::dizaz;
    characterSkin->SetSkin(CharacterName(who));
    characterSkin->Initialize(true);
  }
  // DrawSpotRecord takes listed records from _productRemainToPick, so the list is filled before
  // any slot is made.
  ListProducts();
  // A part of a cell still gets a whole slot: 20 gives 20 slots, 20.5 gives 21, zero or less gives
  // none.
  const int slots = LevelLength > 0 ? static_cast<int>(std::ceil(LevelLength)) : 0;
  for (int i = 0; i < slots; ++i) AddShelfSlot();
  StartTravel();
}

void ProductsController::ListProducts() {
  _productRemainToPick.clear();
  for (ProductRecord& record : shelf_draw::DrawListedProducts(_products)) {
    if (GO_productListItem && TR_fruitListPanel) {
      engine::GameObject* line = engine::Instantiate(GO_productListItem.get(), TR_fruitListPanel.get());
      line->SetActive(true);
      if (auto* item = line->GetComponent<ProductItemList>()) item->Init(record);
    }
    // The line holds a copy of the same shared pointer, so moving this one leaves both with one
    // record to compare by identity.
    _productRemainToPick.push_back(std::move(record));
  }
}

void ProductsController::AddShelfSlot() {
  if (!GO_ShelfSlot || !_shelfGrid) return;
  engine::GameObject* slot = engine::Instantiate(GO_ShelfSlot.get(), _shelfGrid->transform());
  slot->transform()->SetLocalPosition(_shelfGrid->CellToLocal({currentShelfSlot, 0, 0}));
  slot->SetName("ShelfSlot " + std::to_string(currentShelfSlot));
  slot->SetActive(true);
  ++currentShelfSlot;
}

void ProductsController::StartTravel() {
  if (!camera) return;
  // Written as a negation so that NaN is caught along with zero and negatives; TravelSeconds
  // divides by this value. At 0.5 the trip lasts 20 seconds, whatever LevelLength is.
  if (!(gameSpeed > 0)) {
    engine::Log::Warning("Products: pace {} cannot move the camera; using 0.5", gameSpeed);
    gameSpeed = 0.5f;
  }
  // The tween callbacks hold a Ref and test it, so one that fires after the controller is gone
  // does nothing.
  engine::Ref<ProductsController> self = this;
  cameraMoveTween = engine::Tween::MoveX(camera.get(), camera->position().x + LevelLength, TravelSeconds())
                        .SetEase(engine::Ease::Linear)
                        .OnUpdate([self] {
                          if (!self) return;
                          EventManager* hub = EventManager::current.get();
                          if (hub && hub->progressUpdate.HasHandlers())
                            hub->progressUpdate(self->cameraMoveTween.ElapsedPercentage(true));
                        })
                        .OnComplete([self] {
                          if (self) self->EndOfAisle();
                        });
}

ProductRecord ProductsController::DrawSpotRecord() {
  const SO_ColorableSprites* kind =
      _products.empty() ? nullptr : _products[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_products.size())))];
  // When NextListedIndex gives no index, the draw falls through to a new record.
  if (engine::Random::value() > 0.8f)
    if (auto index = shelf_draw::NextListedIndex(StaticCheckoutReferences::usedNumbers, _productRemainToPick.size()))
      return _productRemainToPick[*index];
  if (!kind) return nullptr;
  // A fresh record does not match a listed one, even with equal kind and colour, because
  // CheckProductInList compares addresses.
  return std::make_shared<ProductData>(ProductData{kind, shelf_draw::DrawColorIndex(*kind)});
}

bool ProductsController::CheckProductInList(const ProductData* record) const {
  // On the way out nothing more is bought: a product landing after try
  // again would otherwise join the purchases of the visit just dropped.
  if (!record || leaving_) return false;
  return std::any_of(_productRemainToPick.begin(), _productRemainToPick.end(),
                     [record](const ProductRecord& r) { return r.get() == record; });
}

void ProductsController::ProductInCart(ProductData* record) {
  // A record that is not on the list removes nothing.
  std::erase_if(_productRemainToPick, [record](const ProductRecord& r) { return r.get() == record; });
  if (_productRemainToPick.empty()) LeaveDone(false);
}

void ProductsController::ChangeCamerSpeed(int n) {
  // The same factor goes to the skeleton so the steps keep up with the camera; at 2, a 20-second
  // trip takes 10.
  cameraMoveTween.SetTimeScale(static_cast<float>(n));
  if (characterSkin) characterSkin->SetTimeScale(static_cast<float>(n));
}

void ProductsController::EndOfAisle() {
  if (leaving_) return;
  if (characterSkin) {
    // ChangeCamerSpeed may have left the skeleton running fast, so the stop clip is put back to
    // normal speed.
    characterSkin->SetTimeScale(1);
    characterSkin->SetAnimation(0, "carro_stop", true);
  }
  // ProductInCart already leaves when the last product lands, so this covers a list that was empty
  // from the start.
  if (_productRemainToPick.empty()) {
    LeaveDone(false);
    return;
  }
  Zelquin::AdsManager::HideBanner();
  if (EndPopUp) EndPopUp->SetActive(true);
}

void ProductsController::TryAgain() {
  if (leaving_) return;
  if (GameManager* gm = GameManager::current.get()) {
    // The objects are destroyed before the list that refers to them is cleared; afterwards nothing
    // here could reach them.
    for (auto& item : gm->newItemsPurchased)
      if (item) engine::Object::Destroy(item.get());
    gm->newItemsPurchased.clear();
  }
  Leave(Scenes::products);
}

void ProductsController::Help() { LeaveDone(true); }

void ProductsController::LeaveDone(bool celebrate) {
  if (leaving_) return;
  if (GameManager* gm = GameManager::current.get()) ShoppingList::MarkDone(gm->currentShoppingList, Stands::products);
  if (celebrate) _celebration = true;
  Leave(Scenes::supermarket);
}

void ProductsController::Leave(Scenes scene) {
  // The camera may still be rolling, and a product still landing: neither
  // may start a second way out.
  leaving_ = true;
  if (EventManager::current && EventManager::current->GoToScene.HasHandlers())
    EventManager::current->GoToScene(scene, engine::Vec3::Zero(), nullptr);
}

}  // namespace Supermarket_Game
