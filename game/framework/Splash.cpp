/*
 * Moves the start-up on to the next scene by two routes, both of which wait while StartupHold is
 * held. The studio route loads its scene during the jingle and then permits the switch; the game
 * route begins loading only after its delay.
 */
#include "game/framework/Splash.hpp"

#include "engine/core/Scene.hpp"
#include "game/framework/GlobalConstants.hpp"

namespace Supermarket_Game {

void Splash_Marvlo::Start() {
  const float jingle = audioSource && audioSource->clip() ? static_cast<float>(audioSource->clip()->length()) : 0.0f;
  LoadScene(sceneToGo, jingle);
}

void Splash_Marvlo::LoadScene(std::string scene, float waitTime) { StartCoroutine(Load(std::move(scene), waitTime)); }

engine::Coroutine Splash_Marvlo::Load(std::string scene, float waitTime) {
  auto op = engine::SceneManager::LoadSceneAsync(scene);
  if (!op) co_return;  // an unknown name is logged by the engine
  // Cleared before the first wait; otherwise the scene could take over as soon as it had loaded,
  // in the middle of the jingle.
  op->allowSceneActivation = false;
  co_await engine::WaitForSeconds{waitTime};
  while (op->progress() < 0.9f || StartupHold::held()) co_await engine::NextFrame{};
  op->allowSceneActivation = true;
}

void Splash_Marvlo::PlaySoundFromAnimation() {
  if (audioSource) audioSource->Play();
}

void Splash::Start() { StartCoroutine(LoadAfterDelay()); }

engine::Coroutine Splash::LoadAfterDelay() {
  co_await engine::WaitForSeconds{StartGameDelay};
  while (StartupHold::held()) co_await engine::NextFrame{};
  LoadGame();
}

void Splash::LoadGame() { engine::SceneManager::LoadScene(static_cast<int>(Scenes::menu)); }

}  // namespace Supermarket_Game
