#pragma once
// One option in the cake shop's panel: a cake, a piping bag in a colour set,
// a decoration (shown on the chosen cake's base) or a box. Tapped, or dragged
// and dropped anywhere, it makes the piece that goes onto the cake and tells
// the shop what was chosen.
//
// Made by the controller in a panel slot; gone with the step.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/math/Vector.hpp"

namespace Supermarket_Game {

class CakeOption;
class SO_Cake;
class SO_CakeColorSet;
class SO_ColorableSprites;

class CakeOptionImage : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::GameObject> _GO_cakeOption;
  const SO_Cake* _cake = nullptr;
  const SO_ColorableSprites* _colorableSprites = nullptr;
  const SO_CakeColorSet* _colors = nullptr;
  engine::Ref<engine::GameObject> _currentCakeOption;
  bool dragging = false;

  void Init(const SO_Cake* cake);
  void Init(const SO_ColorableSprites* sprites, const SO_CakeColorSet* colors);
  void Init(const SO_ColorableSprites* sprites);
  void Selected();
  engine::Vec2 ClampIntoScreen(engine::Vec2 world) const;

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData& e) override;

 private:
  CakeOption* MakePiece();
  void PutOnLayer(const char* layer);
};

}  // namespace Supermarket_Game
