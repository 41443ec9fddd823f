#pragma once
// A yes/no question that sends the grown-up to the game's store page. Closing
// it either way marks "HasRated" (stored with the next save) and runs the
// close action.
//
//   popup->Inizialize([menu] { ... });   // then activate its object

#include <functional>

#include "engine/core/Component.hpp"

namespace Supermarket_Game {

class PoUpRate : public engine::Component {
 public:
  static constexpr const char* kHasRated = "HasRated";

  void Inizialize(std::function<void()> closeCallback) { _closeCallBack = std::move(closeCallback); }
  void Yes();
  void No();
  void Close();

 protected:
  void OnEnable() override;

 private:
  std::function<void()> _closeCallBack;
};

}  // namespace Supermarket_Game
