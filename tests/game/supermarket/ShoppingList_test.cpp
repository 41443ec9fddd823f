/*
 * Checks how a list is drawn from the candidate assets, how its entries are found and ticked by
 * stand, and when the supermarket draws one by itself. A list maps each entry to a done flag and
 * is walked in the order the entries were added, which several checks depend on. Most tests call
 * ShoppingList directly; the last one loads the scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "supermarket/MarketFixture.hpp"

using namespace Supermarket_Game;

namespace {

class ShoppingLists : public test::MarketFixture {};

// Keeps the list's order, so two draws of the same stands can still be told apart.
std::vector<Stands> StandsOf(const ShoppingListEntries& list) {
  std::vector<Stands> out;
  for (const auto& [entry, done] : list) out.push_back(entry->stand);
  return out;
}

}  // namespace

TEST_F(ShoppingLists, ShippedAssetsNameEveryListableStandOnce) {
  const auto candidates = ShoppingList::LoadCandidates();
  // A multiset keeps repeats: two assets for the same stand would fail here, while a set would
  // hide the second.
  std::multiset<Stands> stands;
  for (const auto* c : candidates) {
    stands.insert(c->stand);
    ASSERT_NE(c->sprites, nullptr) << c->name;
    EXPECT_EQ(c->sprites->sprites.size(), 2u) << c->name;
  }
  EXPECT_EQ(stands, (std::multiset<Stands>{Stands::fruits, Stands::toys, Stands::bakery, Stands::products}));
}

TEST_F(ShoppingLists, NewListDrawsDistinctEntriesAndAllOfThemWhenAskedForAll) {
  const auto candidates = ShoppingList::LoadCandidates();
  ShoppingListEntries list;
  std::set<std::vector<Stands>> orders;
  for (int seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(seed);
    // The same list is used for every seed. From the second round on it arrives with all the
    // candidates of the round before, so a count of 3 also shows that New empties it first.
    ShoppingList::New(list, candidates, 3);
    ASSERT_EQ(list.Count(), 3u);
    const auto stands = StandsOf(list);
    EXPECT_EQ(std::set<Stands>(stands.begin(), stands.end()).size(), 3u);
    for (const auto& [entry, done] : list) EXPECT_FALSE(done);

    ShoppingList::New(list, candidates, static_cast<int>(candidates.size()));
    ASSERT_EQ(list.Count(), candidates.size());
    for (const auto* c : candidates) EXPECT_TRUE(list.Contains(c));
    // Four candidates can be ordered in 24 ways, and the forty seeds must produce more than five
    // of them.
    orders.insert(StandsOf(list));
  }
  // Every asset listed, in a drawn order rather than file order.
  EXPECT_GT(orders.size(), 5u);
}

TEST_F(ShoppingLists, TooFewCandidatesListsWhatThereIsWithAnError) {
  const auto candidates = ShoppingList::LoadCandidates();
  // Three pointers but only two different assets: asking for 3 must give 2, not list the first one
  // twice.
  const std::vector<const SO_ShoppingListItem*> two = {candidates[0], candidates[1], candidates[0]};
  ShoppingListEntries list;
  engine::LogCapture log;
  ShoppingList::New(list, two, 3);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_TRUE(log.Contains("only 2"));
  // The list still holds two entries here, and drawing from nothing must clear them.
  ShoppingList::New(list, {}, 3);
  EXPECT_TRUE(list.Empty());
}

TEST_F(ShoppingLists, EntryCountMarkDoneAndAllDoneLookAtTheFirstEntryOfAStand) {
  SO_ShoppingListItem toysA, toysB, fruits;
  toysA.stand = toysB.stand = Stands::toys;
  fruits.stand = Stands::fruits;
  ShoppingListEntries list;
  list[&fruits] = false;
  list[&toysA] = false;
  list[&toysB] = false;
  EXPECT_EQ(ShoppingList::EntryOf(list, Stands::toys), &toysA);
  EXPECT_EQ(ShoppingList::CountOf(list, Stands::toys), 2);
  EXPECT_EQ(ShoppingList::CountOf(list, Stands::bakery), 0);
  EXPECT_EQ(ShoppingList::EntryOf(list, Stands::bakery), nullptr);
  EXPECT_FALSE(ShoppingList::MarkDone(list, Stands::bakery));
  // Ticks only toysA, the first toys entry added. The result tells whether the stand had an entry
  // at all, as the bakery call shows.
  EXPECT_TRUE(ShoppingList::MarkDone(list, Stands::toys));
  EXPECT_TRUE(*list.Find(&toysA));
  EXPECT_FALSE(*list.Find(&toysB));
  EXPECT_TRUE(ShoppingList::MarkDone(list, Stands::fruits));
  // Fruits and toysA are ticked but toysB is not, so the list is still open.
  EXPECT_FALSE(ShoppingList::AllDone(list));
  list[&toysB] = true;
  EXPECT_TRUE(ShoppingList::AllDone(list));
}

TEST_F(ShoppingLists, TheSupermarketDrawsOnlyWhenTheListIsEmpty) {
  struct Case {
    const char* name;
    std::vector<std::pair<Stands, bool>> before;  // empty: no list yet
  } cases[] = {
      {"no list", {}},
      {"pending list", {{Stands::bakery, false}}},
      {"done list", {{Stands::fruits, true}, {Stands::toys, true}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Enter([&](GM& gm) {
      gm.currentShoppingList.Clear();
      for (auto [stand, done] : k.before) gm.currentShoppingList[Entry(stand)] = done;
    });
    const auto& list = GM::current->currentShoppingList;
    // Only an empty list is replaced, by three drawn entries. A pending or finished one must keep
    // its entries, order and flags.
    if (k.before.empty()) {
      EXPECT_EQ(list.Count(), 3u);
      continue;
    }
    ASSERT_EQ(list.Count(), k.before.size());
    std::size_t i = 0;
    for (const auto& [entry, done] : list) {
      EXPECT_EQ(entry, Entry(k.before[i].first));
      EXPECT_EQ(done, k.before[i].second);
      ++i;
    }
  }
}
