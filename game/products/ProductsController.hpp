#pragma once
// The product aisle: the camera rolls along a long row of shelves at a
// steady pace while the child taps the four products on the list as they
// pass. All four in the cart leave for the supermarket at once; the end of
// the aisle with products missing shows the end pop-up, from which the child
// tries again (a fresh list, this visit's purchases dropped) or leaves as if
// done.
//
//   auto* c = go->AddComponent<ProductsController>();
//   c->camera = cameraTransform;  c->_shelfGrid = grid;  // ... the scene sets the rest
//
// One per aisle scene, gone with it; `current` reads as gone afterwards.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/framework/SceneController.hpp"
#include "game/products/ProductData.hpp"

namespace engine {
class SkeletonAnimation;
namespace ui {
class Grid;
}
}  // namespace engine

namespace Supermarket_Game {

class SO_ColorableSprites;

class ProductsController : public SceneController {
 public:
  static inline engine::Ref<ProductsController> current;
  static constexpr const char* kProductsFolder = "ScriptableObjects/Products";

  float LevelLength = 20;
  float gameSpeed = 0.5f;
  engine::Ref<engine::SkeletonAnimation> characterSkin;
  engine::Ref<engine::Transform> camera;
  engine::Ref<engine::ui::Grid> _shelfGrid;
  engine::Ref<engine::GameObject> GO_ShelfSlot;
  engine::Ref<engine::GameObject> EndPopUp;
  std::vector<const SO_ColorableSprites*> _products;
  engine::Ref<engine::Transform> TR_fruitListPanel;
  engine::Ref<engine::GameObject> GO_productListItem;
  std::vector<ProductRecord> _productRemainToPick;
  std::int32_t currentShelfSlot = 0;
  engine::Tween cameraMoveTween;

  void AddShelfSlot();
  // True when that very record is still to be picked and the aisle is not
  // being left.
  bool CheckProductInList(const ProductData* record) const;
  void ProductInCart(ProductData* record);
  void ChangeCamerSpeed(int n);
  // Button handlers of the end pop-up.
  void TryAgain();
  void Help();

  std::vector<const SO_ColorableSprites*>& Products() { return _products; }
  std::vector<ProductRecord>& ProductRemainToPick() { return _productRemainToPick; }

  // What the next shelf spot shows: about one time in five a listed product,
  // else a new record of an unlisted kind; null when there is neither.
  ProductRecord DrawSpotRecord();
  // Seconds the camera travel lasts at speed 1.
  float TravelSeconds() const { return 10.0f / gameSpeed; }

 protected:
  void Awake() override { current = this; }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnChangeSpeed(int n) { ChangeCamerSpeed(n); }
  void EndOfAisle();
  void ListProducts();
  void StartTravel();
  // Marks the aisle done and goes back to the supermarket, once.
  void LeaveDone(bool celebrate);
  void Leave(Scenes scene);

  bool leaving_ = false;
};

}  // namespace Supermarket_Game
