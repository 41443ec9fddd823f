// What the bot does in each scene: what a child would press there.
#include "engine/core/GameObject.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
namespace {

// Taps the named object once it is on screen and the scene has settled.
void TapWhenShown(bot::Autoplay& b, const char* name, float settle = 1.8f) {
  if (engine::GameObject* go = engine::GameObject::Find(name)) {
    b.Wait(settle);
    b.TapObject(go);
    b.Wait(2.0f);
  }
}

void PlayCharacters(bot::Autoplay& b) {
  static const char* names[] = {"Dizaz", "Rudo", "Vire", "Zivi"};
  TapWhenShown(b, names[b.Range(0, 4)], 1.8f + b.Value());
}

}  // namespace

void RegisterBotPlayers() {
  RegisterMenuBot();
  bot::Autoplay::RegisterPlayer(Scenes::characters, PlayCharacters);
  RegisterSupermarketBot();
  RegisterFruitsBot();
  RegisterToysBot();
  RegisterCheckoutBot();
  RegisterPaytimeBot();
  RegisterBakeryBot();
  RegisterCakesBot();
  RegisterProductsBot();
}

}  // namespace Supermarket_Game
