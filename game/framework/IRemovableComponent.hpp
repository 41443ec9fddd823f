#pragma once
// Marks a stand's own behaviour on an object: it is stripped when the object
// is bought and handed to the checkout.

namespace Supermarket_Game {

class IRemovableComponent {
 public:
  virtual ~IRemovableComponent() = default;
};

}  // namespace Supermarket_Game
