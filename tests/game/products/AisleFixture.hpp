#pragma once
// The product aisle started on its own, as --start-scene does, with helpers
// to find the shelf products, tap them and read the list.

#include <map>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/input/PointerEventData.hpp"
#include "game/framework/GameManager.hpp"
#include "game/products/Product.hpp"
#include "game/products/ProductsController.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "support/GameFixture.hpp"

namespace test {

class AisleFixture : public GameFixture {
 protected:
  using Controller = Supermarket_Game::ProductsController;

  // The scene is up and its shelves are filled; the opening overlay is still
  // running unless `settle`.
  void Enter(bool settle = true) {
    StartIn(Supermarket_Game::Scenes::products);
    Frames(1);
    if (settle) Seconds(1.6f);
  }
  Controller& Aisle() { return *Controller::current; }
  Supermarket_Game::GameManager& Trip() { return *Supermarket_Game::GameManager::current; }

  std::vector<Supermarket_Game::Product*> ShelfProducts() {
    std::vector<Supermarket_Game::Product*> out;
    for (auto* p : engine::FindObjectsOfType<Supermarket_Game::Product>())
      if (p->Data()) out.push_back(p);
    return out;
  }
  // Shelf copies of each listed record.
  std::map<const Supermarket_Game::ProductData*, std::vector<Supermarket_Game::Product*>> ListedCopies() {
    std::map<const Supermarket_Game::ProductData*, std::vector<Supermarket_Game::Product*>> copies;
    for (auto* p : ShelfProducts())
      if (Aisle().CheckProductInList(p->Data())) copies[p->Data()].push_back(p);
    return copies;
  }
  void Tap(Supermarket_Game::Product* p) { p->OnPointerDown(engine::PointerEventData{}); }

  bool AisleDone() {
    const auto* entry = Supermarket_Game::ShoppingList::EntryOf(Trip().currentShoppingList, Supermarket_Game::Stands::products);
    const bool* done = entry ? Trip().currentShoppingList.Find(entry) : nullptr;
    return done && *done;
  }
};

}  // namespace test
