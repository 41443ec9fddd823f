#pragma once
// The supermarket scene with a trip prepared beforehand: a list, bought
// items, the last stand. Entries are the shipped list assets, by stand.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "game/supermarket/SupermarketController.hpp"
#include "support/GameFixture.hpp"

namespace test {

class MarketFixture : public GameFixture {
 protected:
  using GM = Supermarket_Game::GameManager;

  const Supermarket_Game::SO_ShoppingListItem* Entry(Supermarket_Game::Stands stand) {
    for (const auto* asset : Supermarket_Game::ShoppingList::LoadCandidates())
      if (asset->stand == stand) return asset;
    ADD_FAILURE() << "no list asset for stand " << static_cast<int>(stand);
    return nullptr;
  }

  // Loads the supermarket after `prepare` has set up the trip; lets the
  // opening settle unless asked not to.
  void Enter(const std::function<void(GM&)>& prepare = {}, bool settle = true) {
    Supermarket_Game::PrepareDirectStart(Supermarket_Game::Scenes::supermarket);
    if (prepare) prepare(*GM::current);
    engine::SceneManager::LoadScene(static_cast<int>(Supermarket_Game::Scenes::supermarket));
    Frames(1);
    if (settle) Seconds(1.6f);
  }

  // A bought item as a stand hands it over.
  engine::GameObject* Bought(const char* name, Supermarket_Game::Stands stand) {
    engine::GameObject* item = engine::GameObject::Create(name);
    item->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprites::Find("list_toys"));
    GM::current->AddItemToCheckOut(item, stand);
    return item;
  }

  Supermarket_Game::SupermarketController& Controller() { return *Supermarket_Game::SupermarketController::current; }
  float CameraX() { return engine::Camera::main()->transform()->position().x; }

  engine::PointerEventData Pointer(float screenX, float screenY = 300) {
    engine::PointerEventData e;
    e.position = {screenX, screenY};
    e.pressPosition = e.position;
    e.pressEventCamera = engine::Camera::main();
    return e;
  }

  std::vector<std::string> OneShots() {
    std::vector<std::string> clips;
    for (const auto& e : engine::Audio::Device().Recorded())
      if (e.kind == engine::AudioEventKind::OneShot) clips.push_back(e.clip);
    return clips;
  }
};

}  // namespace test
