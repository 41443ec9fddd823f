#pragma once
// The trip's shopping list: which stands the child must visit. The entries
// are data assets under "ScriptableObjects/Supermarket", one per listable
// stand; the list itself is GameManager::currentShoppingList, where true
// marks a done entry and insertion order is display order.
//
//   ShoppingList::New(gm.currentShoppingList, ShoppingList::LoadCandidates(), 3);
//   if (!ShoppingList::AllDone(gm.currentShoppingList)) ...
//
// Assets are owned by engine::Resources and live for the whole run.

#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/DataAsset.hpp"
#include "game/framework/GlobalConstants.hpp"
#include "game/framework/OrderedMap.hpp"

namespace Supermarket_Game {

class SO_ColorableSprites;

class SO_ShoppingListItem : public engine::DataAsset {
 public:
  Stands stand = Stands::fruits;
  const SO_ColorableSprites* sprites = nullptr;

  Stands Stand() const { return stand; }
  void SetStand(Stands s) { stand = s; }
  const SO_ColorableSprites* Sprites() const { return sprites; }
};

// Reads {"stand": "toys" (or its number), "sprites": "ScriptableObjects/ListPictures/toys"};
// the picture is a colourable-sprites asset loaded by its resource path.
void from_json(const nlohmann::json& j, SO_ShoppingListItem& asset);

using ShoppingListEntries = OrderedMap<const SO_ShoppingListItem*, bool>;

class ShoppingList {
 public:
  static constexpr std::string_view kFolder = "ScriptableObjects/Supermarket";

  // Every entry asset a list may name, in file-name order. The cake shop
  // marks nothing done and the checkout is the gate, so an asset naming
  // either is left out (with a warning): a list holding one could never end.
  static std::vector<const SO_ShoppingListItem*> LoadCandidates();

  // Clears `list` and draws `standsToBuy` distinct candidates, each draw
  // uniform over all of them with repeats rejected. With fewer distinct
  // candidates than asked for, logs an error and lists all of them.
  static void New(ShoppingListEntries& list, const std::vector<const SO_ShoppingListItem*>& candidates,
                  std::int32_t standsToBuy);

  // The first entry, in list order, of `stand`; null when it has none.
  static const SO_ShoppingListItem* EntryOf(const ShoppingListEntries& list, Stands stand);
  static std::int32_t CountOf(const ShoppingListEntries& list, Stands stand);
  // Marks the entry of `stand` done; false when the list has none.
  static bool MarkDone(ShoppingListEntries& list, Stands stand);
  // True when every entry is done (an empty list has nothing left to do).
  static bool AllDone(const ShoppingListEntries& list);
};

}  // namespace Supermarket_Game
