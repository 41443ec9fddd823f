/*
 * Loads the list's entry assets from JSON, draws a random list from them and answers questions
 * about it. LoadCandidates filters the assets, New turns them into a map from asset to done flag,
 * and the remaining functions look entries up by stand. The functions hold no state of their own:
 * the caller passes the list in, and MarkDone and New change it in place.
 */
#include "game/supermarket/ShoppingList.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/Json.hpp"
#include "engine/resources/Resources.hpp"
#include "game/colorable/ColorableSprites.hpp"

namespace Supermarket_Game {
namespace {

// Indexed by the numeric value of Stands, both when reading a name and when logging one, so the
// order must follow the enum.
constexpr std::string_view kStandNames[] = {"fruits", "toys", "cakes", "bakery", "products", "checkout"};

Stands ReadStand(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    // Accepts 0 to 5; a number such as -1 or 6 falls through to the mismatch below, as does an
    // unknown name.
    if (n >= 0 && n < static_cast<std::int64_t>(std::size(kStandNames))) return static_cast<Stands>(n);
  } else if (value.is_string()) {
    const auto text = value.get<std::string>();
    for (std::size_t i = 0; i < std::size(kStandNames); ++i)
      if (text == kStandNames[i]) return static_cast<Stands>(i);
  }
  engine::json_detail::Mismatch(value, "a stand (fruits, toys, cakes, bakery, products, checkout)");
}

}  // namespace

// A missing key leaves its field as it was: fruits and no picture for a fresh asset. A key of the
// wrong type is reported as a mismatch.
void from_json(const nlohmann::json& j, SO_ShoppingListItem& asset) {
  engine::json_detail::RequireObject(j);
  if (auto it = j.find("stand"); it != j.end()) asset.stand = ReadStand(*it);
  if (auto it = j.find("sprites"); it != j.end()) {
    if (!it->is_string()) engine::json_detail::Mismatch(*it, "the resource path of a picture");
    asset.sprites = engine::Resources::Load<SO_ColorableSprites>(it->get<std::string>());
  }
}

std::vector<const SO_ShoppingListItem*> ShoppingList::LoadCandidates() {
  std::vector<const SO_ShoppingListItem*> candidates;
  for (const SO_ShoppingListItem* asset : engine::Resources::LoadAll<SO_ShoppingListItem>(kFolder)) {
    if (asset->stand == Stands::cakes || asset->stand == Stands::checkout) {
      engine::Log::Warning("Shopping list entry '{}' names the {} stand, which a list cannot name; left out",
                           asset->name, kStandNames[static_cast<std::size_t>(asset->stand)]);
      continue;
    }
    candidates.push_back(asset);
  }
  return candidates;
}

void ShoppingList::New(ShoppingListEntries& list, const std::vector<const SO_ShoppingListItem*>& candidates,
                       std::int32_t standsToBuy) {
  list.Clear();
  std::vector<const SO_ShoppingListItem*> distinct;
  // Counts each candidate once and skips nulls, to learn how many different entries can be drawn.
  // For {a, a, b, null} and three wanted, distinct holds two, so wanted drops to 2 and the draw
  // loop can finish.
  for (const auto* c : candidates)
    if (c && std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
  std::int32_t wanted = std::max<std::int32_t>(standsToBuy, 0);
  if (wanted > static_cast<std::int32_t>(distinct.size())) {
    // Rejection would never end: list what there is instead.
    engine::Log::Error("Shopping list: {} entries asked for but only {} in \"{}\"", wanted, distinct.size(), kFolder);
    wanted = static_cast<std::int32_t>(distinct.size());
  }
  const int count = static_cast<int>(candidates.size());
  for (std::int32_t i = 0; i < wanted; ++i) {
    const SO_ShoppingListItem* drawn = nullptr;
    // Draws from the full candidate vector, so nulls and entries already listed are drawn again.
    // With no candidates wanted is 0 and this is not reached.
    do {
      drawn = candidates[static_cast<std::size_t>(engine::Random::Range(0, count))];
    } while (!drawn || list.Contains(drawn));
    list[drawn] = false;
  }
}

const SO_ShoppingListItem* ShoppingList::EntryOf(const ShoppingListEntries& list, Stands stand) {
  for (const auto& [asset, done] : list)
    if (asset && asset->stand == stand) return asset;
  return nullptr;
}

std::int32_t ShoppingList::CountOf(const ShoppingListEntries& list, Stands stand) {
  return static_cast<std::int32_t>(
      std::count_if(list.begin(), list.end(), [&](const auto& e) { return e.first && e.first->stand == stand; }));
}

bool ShoppingList::MarkDone(ShoppingListEntries& list, Stands stand) {
  const SO_ShoppingListItem* entry = EntryOf(list, stand);
  if (!entry) return false;
  // The key is known to be in the list, so this overwrites its flag and adds no entry.
  list[entry] = true;
  return true;
}

bool ShoppingList::AllDone(const ShoppingListEntries& list) {
  return std::all_of(list.begin(), list.end(), [](const auto& e) { return e.second; });
}

}  // namespace Supermarket_Game
