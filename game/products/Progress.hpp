#pragma once
// The progress bar over the aisle: how far the camera has rolled, and a
// speed button that steps the pace 1, 2, 3, 1, ...
//
//   progress->progressBar = slider;   // speedButton->onClick -> SpeedUp
//
// Lives in the aisle's UI; listens to the hub's progressUpdate while enabled.

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace Supermarket_Game {

class Progress : public engine::Component {
 public:
  engine::Ref<engine::ui::Slider> progressBar;
  std::int32_t currentSpeed = 0;
  // Shows the pace on the button; optional.
  engine::Ref<engine::ui::Text> speedLabel;

  void UpdateProgress(float progress);
  void SpeedUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Supermarket_Game
