#pragma once
// A piece made from an option of the cake shop: the base, a decoration or a
// box that goes onto the cake (or the piping bag, gone at once).

#include "engine/core/Component.hpp"

namespace Supermarket_Game {

class CakeOptionImage;
class SO_Cake;
class SO_CakeColorSet;

class CakeOption : public engine::Component {
 public:
  const SO_Cake* _cake = nullptr;
  const SO_CakeColorSet* _colors = nullptr;

  // Takes its picture from the option it was made from, by the current step.
  void Init(const CakeOptionImage* option);
};

}  // namespace Supermarket_Game
