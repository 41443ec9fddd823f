/*
 * Carries a button press through to the next scene: CharacterButton plays the click and passes its
 * character to the current controller, which stores it and requests the supermarket.
 */
#include "game/characters/CharacterSelection.hpp"

#include "game/ads/AdsManager.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"

namespace Supermarket_Game {

void CharacterSelectionController::Start() {
  SceneController::Start();
  Zelquin::AdsManager::DestroyBanner();
}

void CharacterSelectionController::CharacterSelected(Characters character, engine::Vec3 position) {
  // Stored before the scene change is requested, so the choice is already in place when
  // GoToScene's handlers run.
  if (GameManager::current) GameManager::current->currentCharacter = character;
  if (EventManager::current && EventManager::current->GoToScene.HasHandlers())
    EventManager::current->GoToScene(Scenes::supermarket, position, nullptr);
}

void CharacterButton::CharacterSelected() {
  if (AudioManager::current) AudioManager::current->PlaySound(AudioManager::current->click);
  if (CharacterSelectionController::current)
    CharacterSelectionController::current->CharacterSelected(character, engine::Vec3::Zero());
}

}  // namespace Supermarket_Game
