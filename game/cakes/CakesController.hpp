#pragma once
// The cake shop: the child builds a cake in four steps (base, icing colour,
// decoration, box), choosing each time one option from the panel by tapping
// or dragging it. Every choice shows at once on the cake with a puff of smoke
// and brings up the confirm button, which moves on to the next step; after
// the box the whole cake goes to the checkout. It marks no list entry done.
//
// A step with nothing to offer is skipped with a warning, so the child is
// never left without a confirm button. One per cake-shop scene; `current`
// reads as gone afterwards.

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {

class CakeOption;
class SO_Cake;
class SO_CakeColorSet;
class SO_ColorableSprites;

class CakesController : public SceneController {
 public:
  enum class State { Base = 0, Color = 1, Decoration = 2, Box = 3, End = 4 };
  static constexpr const char* kMangaFolder = "ScriptableObjects/CakeOptions/Manga";
  static constexpr const char* kBoxesFolder = "ScriptableObjects/CakeOptions/Boxes";

  static inline engine::Ref<CakesController> current;

  State currentState = State::Base;
  engine::Ref<engine::GameObject> ConfirmSelection;
  engine::Ref<engine::GameObject> smokeParticle;
  engine::Ref<engine::GameObject> cakeOptionImage;
  std::vector<engine::Ref<engine::Transform>> cakeOptionsPlaceholders;
  engine::Ref<engine::GameObject> CakePlaceholder;
  engine::Ref<engine::Transform> particlesPlaceholder;
  const SO_Cake* _currentCake = nullptr;
  const SO_CakeColorSet* _currentColor = nullptr;
  engine::Ref<engine::GameObject> currentBase;
  engine::Ref<engine::GameObject> currentDecoration;
  engine::Ref<engine::GameObject> currentBox;

  // The confirm button: on to the next step.
  void ChangeState();
  void ChangeState(State next);
  void BaseSelected(CakeOption* piece);
  void ColorSelected(const SO_CakeColorSet* set);
  void DecorationSelected(CakeOption* piece);
  void BoxSelected(CakeOption* piece);
  void EndScene();

 protected:
  void Awake() override { current = this; }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // How many options `state` would offer.
  std::size_t OptionCount(State state) const;
  engine::GameObject* PlaceIcon(std::size_t slot, State state);
  void PutOnCake(engine::GameObject* piece, engine::Ref<engine::GameObject>& current, int orderRaise);
  void Chosen();
};

}  // namespace Supermarket_Game
