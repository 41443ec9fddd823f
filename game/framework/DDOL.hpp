#pragma once
// The persistent root object's component: the first one keeps its object
// alive across scene loads; any later copy destroys its whole object at once.

#include "engine/core/Component.hpp"

namespace Supermarket_Game {

class DDOL : public engine::Component {
 public:
  static inline engine::Ref<DDOL> current;

 protected:
  void Awake() override;
};

}  // namespace Supermarket_Game
