/*
 * Gathers the messages that scene objects send each other as typed events on one component,
 * reached through a static reference that Awake sets. The template arguments fix what each message
 * carries, so raiser and listener must agree on them. Sender and receiver need to know only this
 * hub, not each other.
 */
#pragma once
// The event hub through which scene objects reach each other. Listeners add
// their handler when enabled and remove it when disabled; raisers check
// HasHandlers() first. One instance, created on the persistent root object.
//
//   EventManager::current->GoToScene.Add<&MyController::OnGoToScene>(this);
//   if (hub->GoToScene.HasHandlers()) hub->GoToScene(Scenes::menu, {}, nullptr);

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector.hpp"
#include "game/framework/GlobalConstants.hpp"

namespace engine {
// Declarations are enough here, because the events pass these types only by pointer or reference.
// A listener that looks inside one must include its header.
class Sprite;
struct PointerEventData;
}  // namespace engine

namespace Supermarket_Game {

class SO_ColorableSprites;
class SO_CakeColorSet;
class ItemList;
class CakeOption;
class ProductData;

class EventManager : public engine::Component {
 public:
  // Empty until Awake has run, so users test it before they reach for an event.
  static inline engine::Ref<EventManager> current;

  engine::Event<Scenes, engine::Vec3, const engine::Sprite*> GoToScene;
  engine::Event<const engine::PointerEventData&> BeginDragScreen;
  engine::Event<const engine::PointerEventData&> DragScreen;
  engine::Event<const engine::PointerEventData&> EndDragScreen;
  engine::Event<Stands> wrongStandPressed;
  engine::Event<engine::Transform*> fruitPicked;
  engine::Event<const SO_ColorableSprites*> fruitTip;
  engine::Event<const SO_ColorableSprites*> fruitInBasket;
  engine::Event<ItemList*> fruitListItemDone;
  engine::Event<> BagReadyToTag;
  engine::Event<const SO_ColorableSprites*> PrintTag;
  engine::Event<> TagPrinted;
  engine::Event<> tagPicked;
  engine::Event<engine::Transform*> fruitTagDropped;
  engine::Event<> TagSticked;
  engine::Event<> bagPicked;
  engine::Event<engine::Transform*> bagDropped;
  engine::Event<engine::Transform*> breadPicked;
  engine::Event<> cakeOptionClicked;
  engine::Event<CakeOption*> cakeBaseSelected;
  engine::Event<const SO_CakeColorSet*> cakeColorSelected;
  engine::Event<CakeOption*> cakeDecorationSelected;
  engine::Event<CakeOption*> cakeBoxSelected;
  engine::Event<engine::Transform*> productPicked;
  engine::Event<ProductData*> productInCart;
  engine::Event<float> progressUpdate;
  engine::Event<int> changeSpeed;
  // CheckoutItem raises this with its own transform, for a click and for the end of a drag alike.
  engine::Event<engine::Transform*> checkoutItemPicked;
  engine::Event<> CreditCardChecked;
  // The text is passed by reference, so a listener that needs it after the call should keep a
  // copy.
  engine::Event<const std::string&> SecretNumberIntroduced;
  engine::Event<bool> SecretNumberChecked;
  engine::Event<> MobileChecked;
  engine::Event<engine::Transform*, int> moneyValueSelected;

 protected:
  // Set without testing for an earlier instance: the last one to wake is the one reached.
  void Awake() override { current = this; }
};

}  // namespace Supermarket_Game
