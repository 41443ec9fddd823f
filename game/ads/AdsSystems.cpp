/*
 * Keeps one process-wide table from class name to back-end entry, which the manager searches to
 * attach a network and to toggle its relays. Built-in networks are added only under names still
 * free, so an earlier registration wins.
 */
#include "game/ads/AdsSystems.hpp"

#include <map>

#include "game/ads/AdmobAdsSystem.hpp"
#include "game/ads/LevelPlayAdsSystem.hpp"

namespace Zelquin {
namespace {

// Built on first use, so registration works at any point of program start. The transparent
// comparator lets a string_view be looked up without making a string.
std::map<std::string, AdsSystemEntry, std::less<>>& Table() {
  static std::map<std::string, AdsSystemEntry, std::less<>> table;
  return table;
}

}  // namespace

void AdsSystems::Register(std::string name, AdsSystemEntry entry) { Table()[std::move(name)] = std::move(entry); }

void AdsSystems::Unregister(std::string_view name) {
  if (const auto it = Table().find(name); it != Table().end()) Table().erase(it);
}

// The pointer stays valid until the name is unregistered; registering the name again overwrites
// the entry it points to.
const AdsSystemEntry* AdsSystems::Find(std::string_view name) {
  const auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

// The networks built into the game; a test's own back-end under a name stays.
void RegisterBuiltInAdsSystems() {
  if (!AdsSystems::Has(kAdmobAdsSystem)) AdsSystems::Register<AdmobAdsSystem>(kAdmobAdsSystem);
  if (!AdsSystems::Has(kLevelPlayAdsSystem)) AdsSystems::Register<LevelPlayAdsSystem>(kLevelPlayAdsSystem);
}

}  // namespace Zelquin
