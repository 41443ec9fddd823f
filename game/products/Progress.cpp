/*
 * Passes progress events from the hub to a slider while enabled, and sends speed changes from a
 * button back out through the same hub.
 */
#include "game/products/Progress.hpp"

#include <string>

#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/EventManager.hpp"

namespace Supermarket_Game {

void Progress::OnEnable() {
  if (EventManager::current) EventManager::current->progressUpdate.Add<&Progress::UpdateProgress>(this);
}

void Progress::OnDisable() {
  if (EventManager::current) EventManager::current->progressUpdate.Remove<&Progress::UpdateProgress>(this);
}

void Progress::UpdateProgress(float progress) {
  if (progressBar) progressBar->SetValue(progress);
}

void Progress::SpeedUp() {
  currentSpeed += 1;
  // From the initial 0 the first press gives 1, then 2 and 3; the next would be 4 and wraps to 1.
  if (currentSpeed > 3) currentSpeed = 1;
  if (speedLabel) speedLabel->SetText(std::to_string(currentSpeed));
  if (EventManager::current && EventManager::current->changeSpeed.HasHandlers())
    EventManager::current->changeSpeed(currentSpeed);
}

}  // namespace Supermarket_Game
