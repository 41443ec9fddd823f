#pragma once
// The pop-up at the end of the aisle when products are missing: the
// player's character, the missing products unticked and, up to four lines,
// ticked ones after them; its two buttons try again or leave.
//
//   popUp->SetActive(true);   // fills itself when it first starts
//
// Lives in the aisle's UI, hidden until the aisle ends.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Supermarket_Game {

class EndPopUp : public engine::Component {
 public:
  static constexpr int kLines = 4;

  engine::Ref<engine::Transform> itemList;
  engine::Ref<engine::GameObject> Go_productItemList;
  engine::Ref<engine::GameObject> dizazImage, lylaImage, ziviImage, vireImage;

 protected:
  void Start() override;
};

}  // namespace Supermarket_Game
