/*
 * Runs a simple stand scene in which one button buys what the shopping list wants.
 * BuildComingSoonScene creates the controller, tells it which stand it serves and wires the
 * buttons. Start then shows or hides the buy button, and Buy puts an item in the cart, marks the
 * entry done and asks for the supermarket scene. The shared state is GameManager's
 * currentShoppingList, which both the button's visibility and the purchase are decided from.
 */
#include "game/supermarket/PlaceholderStand.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneButtons.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/supermarket/ShoppingList.hpp"

namespace Supermarket_Game {

engine::GameObject* MakeBoughtItem(const SO_ShoppingListItem& entry) {
  engine::GameObject* item = engine::GameObject::Create("Bought " + entry.name);
  engine::GameObject* layer = engine::GameObject::Create("LayerNoColor", item->transform());
  layer->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(10);
  auto* colour = item->AddComponent<ColorObject>();
  colour->LayerNoColor = layer;
  // An entry without sprites still gives an item, only with no picture set up on it.
  if (entry.sprites) colour->Inicialization(entry.sprites, -1);
  return item;
}

// True only for an entry that exists and is still open. With fruits stored as false it returns
// true; once Buy has set it to true, or if the list has no fruits, it returns false. Cakes and
// checkout are refused before the list is read.
bool PlaceholderStandController::HasSomethingToBuy() const {
  GameManager* gm = GameManager::current.get();
  if (!gm || stand == Stands::cakes || stand == Stands::checkout) return false;
  const SO_ShoppingListItem* entry = ShoppingList::EntryOf(gm->currentShoppingList, stand);
  const bool* done = entry ? gm->currentShoppingList.Find(entry) : nullptr;
  return entry && done && !*done;
}

void PlaceholderStandController::Start() {
  SceneController::Start();
  if (buyButton) buyButton->SetActive(HasSomethingToBuy());
}

void PlaceholderStandController::Buy() {
  GameManager* gm = GameManager::current.get();
  // Checked again on each press: the first purchase marks the entry done, so a second tap before
  // the scene changes adds no second item. It also guarantees that the entry looked up next is not
  // null.
  if (!gm || !HasSomethingToBuy()) return;
  const SO_ShoppingListItem* entry = ShoppingList::EntryOf(gm->currentShoppingList, stand);
  if (AudioManager::current) AudioManager::current->PlaySound(AudioManager::current->correct);
  gm->AddItemToCheckOut(MakeBoughtItem(*entry), stand);
  ShoppingList::MarkDone(gm->currentShoppingList, stand);
  // Set before the event is raised, so whatever the scene change runs already finds it.
  _celebration = true;
  if (EventManager::current && EventManager::current->GoToScene.HasHandlers())
    EventManager::current->GoToScene(Scenes::supermarket, engine::Vec3::Zero(), nullptr);
}

namespace {

Stands StandOf(Scenes scene) {
  switch (scene) {
    case Scenes::toys: return Stands::toys;
    case Scenes::cakes: return Stands::cakes;
    case Scenes::bakery: return Stands::bakery;
    case Scenes::products: return Stands::products;
    // Any scene without a case above is treated as the fruit stand.
    default: return Stands::fruits;
  }
}

}  // namespace

void BuildComingSoonScene(Scenes scene, const char* standSprite) {
  kit::MakeCamera(kit::kSky);
  auto* controller = engine::GameObject::Create("Controller")->AddComponent<PlaceholderStandController>();
  // Start reads both stand and buyButton, so both must be set before it runs.
  controller->stand = StandOf(scene);
  kit::MakeSprite("Wall", "market_wall", {-6.5f, -3.66f, 0}, "Background", -1)->transform()->SetLocalScale({1.02f, 1.02f, 1});
  kit::MakeSprite("Floor", "market_floor", {-6.5f, -3.66f, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});
  kit::MakeSprite("Stand", standSprite, {0, -2.6f, 0}, "Stands")->transform()->SetLocalScale({1.3f, 1.3f, 1});

  engine::Transform* canvas = kit::MakeCanvas();
  auto* back = kit::MakeButton(canvas, "Back", "ui_button_back", kit::kTopLeft, {24, -24}, {120, 120});
  auto* go = back->gameObject()->AddComponent<GoToScene>();
  go->sceneToGo = Scenes::supermarket;
  back->onClick.Add<&GoToScene::SwitchScene>(go);

  auto* buy = kit::MakeButton(canvas, "Buy", "ui_button_ok", kit::kBottomRight, {-60, 60}, {170, 170});
  buy->onClick.Add<&PlaceholderStandController::Buy>(controller);
  // Yoyo swings the button between its own size and 1.1, half a second each way, to draw the eye
  // to it.
  engine::Tween::Scale(buy->transform(), 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
  controller->buyButton = buy->gameObject();
}

}  // namespace Supermarket_Game
