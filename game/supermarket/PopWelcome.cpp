/*
 * Fills and animates a pop-up with the character's face and one line per list entry. Start either
 * hides the object or builds it from GameManager's state, and Close puts it away.
 */
#include "game/supermarket/PopWelcome.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/supermarket/ShoppingListItem.hpp"

namespace Supermarket_Game {

void PopWelcome::Start() {
  GameManager* gm = GameManager::current.get();
  if (!gm || !gm->itemsBuy.empty() || !gm->newItemsPurchased.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  if (charImage) {
    const engine::Sprite* faces[] = {dizazSprite, rudoSprite, vireSprite, ziviSprite};
    // The mask keeps the index within the four faces, so a value of 5 picks the second. The array
    // order must match the character values.
    charImage->SetSprite(faces[static_cast<int>(gm->currentCharacter) & 3]);
  }
  if (GO_ShoppingListItem && list) {
    for (const auto& [entry, done] : gm->currentShoppingList) {
      engine::GameObject* line = engine::Instantiate(GO_ShoppingListItem.get(), list.get());
      line->SetActive(true);
      if (auto* item = line->GetComponent<ShoppingListItem>()) item->Init(entry);
    }
  }
  transform()->SetLocalScale({0.3f, 0.3f, 1});
  // Waits 0.6 seconds at the small size, then grows past full size and settles, ending about 1.05
  // seconds after Start.
  engine::Tween::Scale(transform(), 1.0f, 0.45f).SetEase(engine::Ease::OutBack).SetDelay(0.6f);
}

void PopWelcome::Close() {
  if (AudioManager* audio = AudioManager::current.get()) audio->PlaySound(audio->click);
  // Stops a growth still waiting or running, so it does not go on working on a hidden object.
  engine::Tween::Kill(transform(), false);
  gameObject()->SetActive(false);
}

}  // namespace Supermarket_Game
