// What the bot does on the menu: mostly it presses play; now and then it
// wanders into the grown-ups corner and mashes the pad as a child would,
// which closes the gate; a rating panel in the way gets a child's tap too.
#include "engine/core/GameObject.hpp"
#include "engine/input/InputEvent.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
namespace {

void Tap(bot::Autoplay& b, const char* name, float settle) {
  if (engine::GameObject* go = engine::GameObject::Find(name)) {
    b.Wait(settle);
    b.TapObject(go);
  }
}

void PlayMenu(bot::Autoplay& b) {
  if (engine::GameObject::Find("RateFunctions")) {
    static const char* answers[] = {"Later", "Later", "Never", "Rate"};
    Tap(b, answers[b.Range(0, 4)], 0.8f + b.Value());
    b.Wait(0.5f);
    return;
  }
  if (engine::GameObject::Find("Info")) {
    // A lucky year opened the grown-ups menu: back out of it.
    b.Wait(0.5f);
    b.Key(engine::Key::Back);
    b.Wait(0.5f);
    return;
  }
  if (engine::GameObject::Find("Numeros")) {
    const std::string key = "Key" + std::to_string(b.Range(0, 10));
    Tap(b, key.c_str(), 0.2f + 0.4f * b.Value());
    b.Wait(0.3f);
    return;
  }
  if (b.Chance(0.25f) && engine::GameObject::Find("GrownUpsButton")) {
    Tap(b, "GrownUpsButton", 1.8f);
    b.Wait(0.6f);
    return;
  }
  if (engine::GameObject* play = engine::GameObject::Find("Play")) {
    b.Wait(1.8f);
    b.TapObject(play);
    b.Wait(2.0f);
  }
}

}  // namespace

void RegisterMenuBot() { bot::Autoplay::RegisterPlayer(Scenes::menu, PlayMenu); }

}  // namespace Supermarket_Game
