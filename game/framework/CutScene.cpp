/*
 * Gives the transition mask a shape drawn at random from a list; without a mask or any sprites,
 * nothing changes.
 */
#include "game/framework/CutScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteMask.hpp"

namespace Supermarket_Game {

void CutScene::PickRandomMask() {
  if (!cutSceneMask || spritesMask.empty()) return;
  // The upper bound is exclusive.
  const int index = engine::Random::Range(0, static_cast<int>(spritesMask.size()));
  if (auto* mask = cutSceneMask->gameObject()->GetComponent<engine::SpriteMask>())
    mask->SetSprite(spritesMask[static_cast<std::size_t>(index)]);
}

}  // namespace Supermarket_Game
