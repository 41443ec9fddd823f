/*
 * Plays the weighing scene inside a running game, partly with finger gestures and partly by
 * raising the hub's drop events directly. A bag jumps in, the button of its kind prints a tag, the
 * tag dropped on the bag makes the bag touchable, and the bag dropped near the basket is bought.
 * After that the next bag comes, or the fruit entry of the list is marked and the supermarket
 * returns. The picks and the list live in the game manager and are set before the scene is loaded.
 * The waits between steps let each movement end before the next action.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "fruits/StandFixture.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/GameManager.hpp"
#include "game/fruits/FruitBag.hpp"
#include "game/fruits/FruitButton.hpp"
#include "game/fruits/FruitTag.hpp"
#include "game/fruits/FruitsWeightController.hpp"
#include "game/supermarket/ShoppingList.hpp"

using namespace Supermarket_Game;

namespace {

using Kind = const SO_ColorableSprites*;

// The lookups on the scale go through the current controller at each call, so they follow a
// reloaded scene and a changed bag. They need Weigh to have run first.
class FruitWeighing : public test::StandFixture {
 protected:
  // The index must be below the number of fruits loaded. Tests compare the returned pointers, so
  // they rely on one index giving the same object each time.
  Kind KindAt(int i) { return engine::Resources::LoadAll<SO_ColorableSprites>("ScriptableObjects/Fruits")[static_cast<std::size_t>(i)]; }
  // Gives the first candidate for the stand, or null. The pointer serves as the key in the current
  // list, so the tests find the entry again with it.
  const SO_ShoppingListItem* Entry(Stands stand) {
    for (const auto* e : ShoppingList::LoadCandidates())
      if (e->stand == stand) return e;
    return nullptr;
  }
  // The weighing with these picked fruits and a list of these stands; the
  // first bag has landed unless asked not to.
  void Weigh(std::vector<std::pair<Kind, int>> picked, std::vector<Stands> list = {Stands::fruits, Stands::toys},
             bool settle = true) {
    // Comes first because the game manager is dereferenced on the next line.
    PrepareDirectStart(Scenes::supermarket);
    GameManager& gm = *GameManager::current;
    // A fresh trip, also when a test weighs more than once.
    gm.fruitsPicked.Clear();
    gm.currentShoppingList.Clear();
    gm.newItemsPurchased.clear();
    for (auto [kind, n] : picked) gm.fruitsPicked[kind] = n;
    for (Stands s : list) gm.currentShoppingList[Entry(s)] = false;
    // Loaded after the trip is filled in, so the scale starts from these picks and this list.
    engine::SceneManager::LoadScene(static_cast<int>(Scenes::fruits_weight));
    Frames(1);
    if (settle) Seconds(1.6f);
  }
  FruitsWeightController& Scale() { return *FruitsWeightController::current; }
  FruitBag& Bag() { return *Scale().currentBag->GetComponent<FruitBag>(); }
  // With true, finds the active button whose kind is the bag's; with false, the first active
  // button of another kind. Returns null when there is none, and the callers dereference the
  // result at once.
  FruitButton* Button(bool right) {
    for (auto& go : Scale().weightButtons) {
      auto* b = go->GetComponent<FruitButton>();
      if (go->activeSelf() && (b->_fruitData == Scale().BagKind()) == right) return b;
    }
    return nullptr;
  }
  int Tags() { return static_cast<int>(engine::FindObjectsOfType<FruitTag>().size()); }
  // A tag must have been printed before this is called, since the search result is used unchecked.
  engine::Transform* Tag() { return engine::FindObjectOfType<FruitTag>()->transform(); }
  static bool Touchable(engine::GameObject* go) { return go->GetComponent<engine::Collider2D>()->enabled(); }
  // The larger of the x and y distances, with z ignored: an offset of (-2, 2) has a gap of 2,
  // although the straight line is about 2.83.
  static float Gap(engine::Vec3 a, engine::Vec3 b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
  // Brings the bag to the point where it can be carried, without gestures: prints the tag, puts it
  // on the bag's resting place and raises the event a finished drag would raise. The first wait
  // lets the tag come out, the second lets it stick.
  void StickTag() {
    Scale().PrintTag(Scale().BagKind());
    Seconds(0.5f);
    Tag()->SetPosition(Scale().bagEndPosition->position());
    Hub().fruitTagDropped(Tag());
    Seconds(0.3f);
  }
};

}  // namespace

TEST_F(FruitWeighing, OneFruitIsOneBagPlayedToTheEndWithTheFinger) {
  const Kind apple = KindAt(0);
  Weigh({{apple, 1}});
  GameManager& gm = *GameManager::current;
  EXPECT_TRUE(Bag().Fruit1Placeholder->gameObject()->activeSelf());
  EXPECT_EQ(Bag().Fruit1Placeholder->GetChild(0)->childCount(), 1) << "one fruit picture";

  // Cleared so that the sound list below holds these two taps alone. The wrong tap prints no tag
  // and leaves the buttons working, or the right tap after it would fail.
  engine::Audio::Device().ClearRecorded();
  TapWorld(Button(false)->transform()->position());
  EXPECT_EQ(Tags(), 0);
  TapWorld(Button(true)->transform()->position());
  Seconds(0.5f);
  ASSERT_EQ(Tags(), 1);
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"wrong", "correct"}));
  EXPECT_TRUE(Bag().tagPlaceholder->gameObject()->activeSelf());

  DragWorld(Tag()->position(), Bag().tagPlaceholder->position());
  Seconds(0.3f);
  EXPECT_EQ(Tag()->parent(), Scale().currentBag->transform());
  EXPECT_FALSE(Bag().tagPlaceholder->gameObject()->activeSelf());
  // Asserted before the drag, because a finger cannot pick up an untouchable bag and the later
  // checks would then fail for a misleading reason.
  ASSERT_TRUE(Touchable(Scale().currentBag.get()));

  // Kept as a plain pointer because the scale is gone once the supermarket returns, while the bag
  // itself lives on as a purchased item and is examined at the end.
  engine::GameObject* bag = Scale().currentBag.get();
  engine::LogCapture log;
  DragWorld(bag->transform()->position(), Scale().basketPosition->position());
  ASSERT_EQ(gm.newItemsPurchased.size(), 1u);
  EXPECT_EQ(gm.newItemsPurchased[0].get(), bag);
  EXPECT_EQ(gm.lastStandPurchased, Stands::fruits);
  Seconds(0.6f);
  EXPECT_TRUE(log.Contains("EndGame"));
  EXPECT_TRUE(*gm.currentShoppingList.Find(Entry(Stands::fruits)));
  EXPECT_FALSE(*gm.currentShoppingList.Find(Entry(Stands::toys)));
  Seconds(7.0f);  // the closing iris and the celebration
  EXPECT_EQ(SceneName(), "supermarket");
  EXPECT_TRUE(bag->GetComponent<FruitBag>() == nullptr) << "the stand behaviour is stripped at the checkout hand-over";
}

TEST_F(FruitWeighing, TheBagShowsTheGroupForItsQuantity) {
  Weigh({{KindAt(0), 1}});
  // Quantities outside 1 to 3 fall back to the first group, so 0 and 4 both show a single fruit.
  struct Case {
    int quantity;
    int group;  // 1, 2 or 3
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.quantity);
    // Each row fills its own copy, which leaves the bag on the scale as it was and keeps one row's
    // group from showing in the next.
    engine::GameObject* copy = engine::Instantiate(Scale().fruitBag.get());
    copy->SetActive(true);
    auto* bag = copy->GetComponent<FruitBag>();
    bag->Init(KindAt(1), k.quantity);
    engine::Transform* groups[] = {bag->Fruit1Placeholder.get(), bag->Fruit2Placeholder.get(), bag->Fruit3Placeholder.get()};
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(groups[g - 1]->gameObject()->activeSelf(), g == k.group);
    // Group g holds g pictures, so this also checks the number of fruits drawn: quantity 4 shows
    // group 1 and therefore one picture.
    EXPECT_EQ(static_cast<int>(groups[k.group - 1]->gameObject()->GetComponentsInChildren<ColorObject>().size()), k.group);
    engine::Object::DestroyImmediate(copy);
  }
}

TEST_F(FruitWeighing, ButtonsAnswerOnlyWhileTheBagWaitsForItsTag) {
  // Not settled, so the first tap comes 0.3 s into the jump. The 1.3 s added later bring the total
  // to the usual 1.6 s.
  Weigh({{KindAt(0), 2}, {KindAt(1), 1}}, {Stands::fruits}, false);
  Seconds(0.3f);  // the bag is still jumping in
  TapWorld(Button(true)->transform()->position());
  EXPECT_EQ(Tags(), 0);
  Seconds(1.3f);
  TapWorld(Button(true)->transform()->position());
  Seconds(0.5f);
  EXPECT_EQ(Tags(), 1);
  // Removes the sounds of the tap that printed the tag. Afterwards even the wrong button has to
  // stay silent.
  engine::Audio::Device().ClearRecorded();
  TapWorld(Button(true)->transform()->position());
  TapWorld(Button(false)->transform()->position());
  EXPECT_EQ(Tags(), 1);
  EXPECT_TRUE(OneShots().empty()) << "after the tag is printed no button answers";
}

TEST_F(FruitWeighing, ATagSticksWithinTwoUnitsOfTheBagAndJumpsBackBeyond) {
  // The limit is inclusive and applies to each axis on its own: (-2, 2) sticks although it is
  // about 2.83 away, while 2.01 along one axis does not.
  struct Case {
    engine::Vec2 offset;
    bool sticks;
  } cases[] = {{{2.0f, 0}, true}, {{0, -2.0f}, true}, {{-2.0f, 2.0f}, true}, {{2.01f, 0}, false}, {{0, 2.01f}, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.offset.x << ", " << k.offset.y);
    Weigh({{KindAt(0), 1}});
    Scale().PrintTag(Scale().BagKind());
    Seconds(0.5f);
    const engine::Vec3 end = Scale().bagEndPosition->position();
    Tag()->SetPosition({end.x + k.offset.x, end.y + k.offset.y, 0});
    engine::Audio::Device().ClearRecorded();
    Hub().fruitTagDropped(Tag());
    Seconds(0.65f);
    EXPECT_EQ(Tag()->parent() == Scale().currentBag->transform(), k.sticks);
    // A bag can be carried only with its tag on, so its collider follows the outcome of the drop.
    EXPECT_EQ(Touchable(Scale().currentBag.get()), k.sticks);
    EXPECT_EQ(OneShots(), std::vector<std::string>{k.sticks ? "correct" : "wrong"});
    if (k.sticks) {
      EXPECT_LT(Gap(Tag()->position(), Bag().tagPlaceholder->position()), 0.01f);
    } else {
      EXPECT_LT(Gap(Tag()->position(), Scale().printTagRestPosition->position()), 0.01f);
      Seconds(0.3f);
      EXPECT_GT(Tag()->localScale().x, 1.01f) << "a misplaced tag pulses";
    }
  }
}

TEST_F(FruitWeighing, ABagUpToFourUnitsFromTheBasketGoesIn) {
  // Again an inclusive limit for each axis: (-4, -4) is accepted at a straight distance of about
  // 5.66, and 4.01 along x is refused.
  struct Case {
    engine::Vec2 offset;
    bool accepted;
  } cases[] = {{{4.0f, 0}, true}, {{0, 4.0f}, true}, {{-4.0f, -4.0f}, true}, {{4.01f, 0}, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.offset.x << ", " << k.offset.y);
    // Two kinds are picked so that an accepted bag leads to a second one instead of ending the
    // weighing.
    Weigh({{KindAt(0), 1}, {KindAt(1), 1}});
    StickTag();
    engine::GameObject* bag = Scale().currentBag.get();
    const engine::Vec3 basket = Scale().basketPosition->position();
    bag->transform()->SetPosition({basket.x + k.offset.x, basket.y + k.offset.y, 0});
    engine::Audio::Device().ClearRecorded();
    // The purchase and the collider change happen inside this call, so both are checked before a
    // frame passes. A refused bag stays touchable for another try.
    Hub().bagDropped(bag->transform());
    EXPECT_EQ(GameManager::current->newItemsPurchased.size(), k.accepted ? 1u : 0u);
    EXPECT_EQ(Touchable(bag), !k.accepted);
    Seconds(0.6f);
    if (k.accepted) {
      EXPECT_NE(Scale().currentBag.get(), bag) << "the next bag is on its way";
      EXPECT_EQ(Scale().currentFruitIndex, 1);
    } else {
      EXPECT_LT(Gap(bag->transform()->position(), Scale().bagEndPosition->position()), 0.01f);
      EXPECT_EQ(OneShots(), std::vector<std::string>{"wrong"});
    }
  }
}

TEST_F(FruitWeighing, ReachedWithoutAFruitEntryItMarksNothingAndStillGoesBack) {
  Weigh({{KindAt(0), 1}}, {Stands::toys, Stands::bakery});
  engine::LogCapture log;
  // With one kind picked, this steps past the last bag to the end of the weighing, where the fruit
  // entry is looked up. The list has none, which costs one warning and leaves the other entries
  // open.
  Scale().NextBag();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  for (const auto& [entry, done] : GameManager::current->currentShoppingList) EXPECT_FALSE(done);
  Seconds(7.0f);
  EXPECT_EQ(SceneName(), "supermarket");
}

TEST_F(FruitWeighing, EachPickedKindIsOnExactlyOneButtonAndNoTwoButtonsAlike) {
  Weigh({{KindAt(2), 3}, {KindAt(5), 1}, {KindAt(9), 2}});
  std::vector<Kind> shown;
  for (auto& go : Scale().weightButtons) shown.push_back(go->GetComponent<FruitButton>()->_fruitData);
  EXPECT_EQ(std::set<Kind>(shown.begin(), shown.end()).size(), shown.size());
  // The quantity has no effect on the buttons: the kind picked three times still gets exactly one.
  for (int i : {2, 5, 9}) EXPECT_EQ(std::count(shown.begin(), shown.end(), KindAt(i)), 1);
  EXPECT_EQ(Scale().FruitsData, (std::vector<Kind>{KindAt(2), KindAt(5), KindAt(9)})) << "bags in picking order";
}
