/*
 * Checks fruit picking at the stand, from the finger to the basket, the list and the weighing
 * scene. A fruit sent through the hub flies to the basket and is judged when it lands: a wanted
 * kind is counted and stays, another flies home and raises hints. The pending list, the list lines
 * and the picked counts have to agree, so the helper List replaces them together. Since flights
 * overlap, the waits decide which fruits have landed when a check runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/tween/Tween.hpp"
#include "fruits/StandFixture.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/GameManager.hpp"
#include "game/fruits/Basket.hpp"
#include "game/fruits/Fruit.hpp"
#include "game/fruits/FruitBox.hpp"
#include "game/fruits/FruitPickingController.hpp"
#include "game/fruits/ItemList.hpp"

using namespace Supermarket_Game;

namespace {

using Kind = const SO_ColorableSprites*;

class FruitPicking : public test::StandFixture {
 protected:
  // Enters the scene anew for each test, so the boxes and list come from the stand's own set-up.
  // Tests that need known wishes call List afterwards.
  void SetUp() override { Enter(Scenes::fruits); }

  FruitPickingController& Stand() { return *FruitPickingController::current; }
  Basket& TheBasket() { return *engine::FindObjectOfType<Basket>(); }

  std::vector<Fruit*> FruitsOf(Kind kind) {
    std::vector<Fruit*> out;
    for (auto& box : Stand().boxes)
      for (Fruit* f : box->gameObject()->GetComponentsInChildren<Fruit>())
        if (f->_fruitData == kind) out.push_back(f);
    return out;
  }
  // The boxed kinds; those with at least `fruits` fruits first.
  std::vector<Kind> Boxed(std::size_t fruits = 1) {
    // Each box is represented by the first fruit found in it, and an empty box is passed over.
    // Kinds with fewer fruits than asked for are left out, so callers assert on the size before
    // they index.
    std::vector<Kind> kinds;
    for (auto& box : Stand().boxes)
      if (Fruit* f = box->gameObject()->GetComponentInChildren<Fruit>(); f && FruitsOf(f->_fruitData).size() >= fruits)
        kinds.push_back(f->_fruitData);
    return kinds;
  }
  // Replaces the drawn list by these lines.
  void List(std::vector<std::pair<Kind, int>> lines) {
    // The old lines are destroyed at once and not at the end of the frame, so none of them can
    // still react when the new lines are tested.
    for (auto& line : Stand()._fruitListitem)
      if (line) engine::Object::DestroyImmediate(line->gameObject());
    Stand()._fruitListitem.clear();
    Stand()._fruitsRemainToPick.clear();
    GameManager::current->fruitsPicked.Clear();
    for (auto [kind, quantity] : lines) {
      engine::GameObject* go = engine::Instantiate(Stand().fruiListItem.get(), Stand().fruitListPanel.get());
      // The copy is switched on explicitly, so the new line works whatever the state of the
      // template it was made from.
      go->SetActive(true);
      auto* line = go->GetComponent<ItemList>();
      line->Init(kind, quantity);
      Stand()._fruitListitem.emplace_back(line);
      // The pending list holds one entry per fruit, not one per kind: {apple, 3}, {pear, 2} gives
      // three apples followed by two pears. The number of hints depends on this.
      Stand()._fruitsRemainToPick.insert(Stand()._fruitsRemainToPick.end(), static_cast<std::size_t>(quantity), kind);
    }
  }
  // As a tap does: the fruit stops answering the finger, then goes.
  void Send(Fruit* f) {
    // Touch is switched off before the event, so the fruit cannot be picked up again in flight.
    f->SetHitArea(false);
    Hub().fruitPicked(f->transform());
  }
  int Picked(Kind kind) {
    // Find gives null for a kind that was never accepted, which counts as 0 and does not add an
    // entry.
    const std::int32_t* n = GameManager::current->fruitsPicked.Find(kind);
    return n ? *n : 0;
  }
  static bool Touchable(Fruit* f) { return f->gameObject()->GetComponent<engine::Collider2D>()->enabled(); }
  // The larger of the two axis distances, with z ignored: (0, 0) and (3, 4) are 4 apart.
  static float Gap(engine::Vec3 a, engine::Vec3 b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
};

}  // namespace

TEST_F(FruitPicking, TheSetUpBoxesDistinctKindsAndListsThreeOfThem) {
  const auto boxed = Boxed();
  ASSERT_EQ(boxed.size(), Stand().boxes.size());
  // A set drops duplicates, so equal sizes mean that no two boxes hold the same kind.
  EXPECT_EQ(std::set<Kind>(boxed.begin(), boxed.end()).size(), boxed.size());
  ASSERT_EQ(Stand()._fruitListitem.size(), 3u);
  std::set<Kind> listed;
  for (auto& line : Stand()._fruitListitem) {
    listed.insert(line->_fruitData);
    EXPECT_NE(std::find(boxed.begin(), boxed.end(), line->_fruitData), boxed.end());
    EXPECT_GE(line->fruitToPick, 1);
    EXPECT_LE(line->fruitToPick, 3);
    // The line's number and the pending entries are two records of the same wish, and accepting
    // fruit relies on them matching.
    EXPECT_EQ(std::count(Stand()._fruitsRemainToPick.begin(), Stand()._fruitsRemainToPick.end(), line->_fruitData),
              line->fruitToPick);
  }
  EXPECT_EQ(listed.size(), 3u);
  // Every fruit's hit area fits its size.
  for (Kind kind : boxed) {
    const float radius = kind->size == fruitSize::big ? 0.35f : kind->size == fruitSize::medium ? 0.25f : 0.2f;
    for (Fruit* f : FruitsOf(kind))
      EXPECT_FLOAT_EQ(f->gameObject()->GetComponent<engine::CircleCollider2D>()->radius(), radius);
  }
}

TEST_F(FruitPicking, FourApplesAtALineForThreeKeepThreeAndSendTheFourthBackWithAHint) {
  // Four fruits of one kind are needed to send one more than the line asks for.
  const auto kinds = Boxed(4);
  ASSERT_GE(kinds.size(), 2u);
  const Kind apple = kinds[0], pear = kinds[1];
  List({{apple, 3}, {pear, 2}});
  int pearTips = 0;
  Hub().fruitTip.Add(&pearTips, [&](Kind k) { pearTips += k == pear ? 1 : 0; });
  const auto apples = FruitsOf(apple);
  for (int i = 0; i < 4; ++i) Send(apples[static_cast<std::size_t>(i)]);  // all in flight at once

  // By 0.55 s the four have landed and been judged, but the refused one is still on its way back.
  // The next half second brings it home.
  Seconds(0.55f);
  EXPECT_EQ(Picked(apple), 3);
  // When the fourth apple lands no apple is pending, but two pear entries are, and each raises a
  // tip.
  EXPECT_EQ(pearTips, 2) << "one tip per pear still wanted, raised by the fourth apple";
  EXPECT_EQ(std::count(Stand()._fruitsRemainToPick.begin(), Stand()._fruitsRemainToPick.end(), apple), 0);
  Seconds(0.5f);
  EXPECT_LT(Gap(apples[3]->transform()->position(), apples[3]->initPosition), 0.01f);
  EXPECT_TRUE(Touchable(apples[3]));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Touchable(apples[static_cast<std::size_t>(i)])) << "accepted fruit stays in";
  // The handler captures a local by reference, so it is taken off before that local goes out of
  // scope.
  Hub().fruitTip.Remove(&pearTips);
}

TEST_F(FruitPicking, AFruitIsJudgedWhenItLands) {
  const auto kinds = Boxed(2);
  ASSERT_GE(kinds.size(), 3u);
  const Kind wanted = kinds[0], other = kinds[1], stranger = kinds[2];
  struct Case {
    const char* what;
    Kind list;  // the only line, for one fruit
    Kind sent;
    bool stays;
  } cases[] = {
      {"wanted kind", wanted, wanted, true},
      {"a kind on no line", other, stranger, false},
      {"a kind on no line, whatever the list", stranger, wanted, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Two are wanted, so one accepted fruit leaves an entry pending and the line is not finished
    // during the case.
    List({{k.list, 2}});
    Fruit* f = FruitsOf(k.sent)[0];
    const engine::Vec3 home = f->initPosition;
    // Clears earlier sounds so that OneShots holds just this landing, one correct or one wrong.
    engine::Audio::Device().ClearRecorded();
    Send(f);
    Seconds(1.0f);
    EXPECT_EQ(Picked(k.sent), k.stays ? 1 : 0);
    // An accepted fruit stays in the basket and deaf to touch; a refused one is back home and can
    // be taken again. Both checks are therefore the negation of stays.
    EXPECT_EQ(Touchable(f), !k.stays);
    EXPECT_EQ(Gap(f->transform()->position(), home) < 0.01f, !k.stays);
    EXPECT_EQ(OneShots(), std::vector<std::string>{k.stays ? "correct" : "wrong"});
    // Put the stand back as it was for the next case.
    f->transform()->SetPosition(home);
    // The cases share one stand, and an accepted fruit would otherwise stay untouchable and out of
    // its place for a later case.
    f->SetHitArea(true);
  }
}

TEST_F(FruitPicking, ATapAndADropBothSendTheFruitToTheBasket) {
  const Kind apple = Boxed(2)[0];
  struct Case {
    const char* what;
    bool tap;
    std::vector<std::string> sounds;
  } cases[] = {{"tap", true, {"click", "correct"}}, {"drag and drop far from the basket", false, {"grab", "drop", "correct"}}};
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    List({{apple, 3}});
    // Takes a different apple for each case, because the one from the tap is already in the basket
    // and no longer answers touch.
    Fruit* f = FruitsOf(apple)[static_cast<std::size_t>(n++)];
    const engine::Vec3 at = f->transform()->position();
    engine::Audio::Device().ClearRecorded();
    if (k.tap) TapWorld(at);
    else DragWorld(at, {-5.5f, 1.5f, 0});
    Seconds(0.7f);
    EXPECT_EQ(Picked(apple), 1);
    EXPECT_FALSE(Touchable(f));
    EXPECT_EQ(OneShots(), k.sounds);
  }
}

TEST_F(FruitPicking, TheSlotMovesOnForEveryFruitSentAndWraps) {
  const auto kinds = Boxed(2);
  Basket& basket = TheBasket();
  // Three slots make the wrap come up within four sends: starting at 0 the slot goes 1, 2, 0, 1.
  basket.placeholders.resize(3);
  basket.currentPlaceHolder = 0;
  List({{kinds[0], 1}});
  // Refused fruit goes first, to show that the slot moves on whether or not the fruit will be
  // accepted. Each kind has at least two fruits, so four sends are available.
  std::vector<Fruit*> sent = FruitsOf(kinds[1]);  // none of them wanted
  for (Fruit* f : FruitsOf(kinds[0])) sent.push_back(f);
  const int expected[] = {1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) {
    Send(sent[static_cast<std::size_t>(i)]);
    EXPECT_EQ(basket.currentPlaceHolder, expected[i]) << "at once, before landing, for send " << i;
  }
}

TEST_F(FruitPicking, TheWeighingOpensAsSoonAsTheThirdLineIsDoneEvenWithFruitInFlight) {
  const auto kinds = Boxed(2);
  ASSERT_GE(kinds.size(), 4u);
  List({{kinds[0], 1}, {kinds[1], 1}, {kinds[2], 1}});
  int leaving = 0;
  Scenes to = Scenes::menu;
  // Counts the requests as well as noting the target, so a second request from the late fruit
  // would be seen.
  Hub().GoToScene.Add(&leaving, [&](Scenes s, engine::Vec3, const engine::Sprite*) {
    ++leaving;
    to = s;
  });
  Send(FruitsOf(kinds[0])[0]);
  Send(FruitsOf(kinds[1])[0]);
  Seconds(0.3f);
  Send(FruitsOf(kinds[2])[0]);
  Seconds(0.1f);
  Send(FruitsOf(kinds[3])[0]);  // still flying when the third lands
  // The third fruit has now flown for 0.55 s and landed, while the fourth has had just 0.45 s. Its
  // kind is therefore absent from the picked counts although the scene change has been requested.
  Seconds(0.45f);
  EXPECT_EQ(leaving, 1);
  EXPECT_EQ(to, Scenes::fruits_weight);
  EXPECT_FALSE(GameManager::current->fruitsPicked.Contains(kinds[3]));
  Hub().GoToScene.Remove(&leaving);
  Seconds(2.0f);
  EXPECT_EQ(SceneName(), "fruits_weight") << "no celebration between the two scenes";
}

TEST_F(FruitPicking, AKindWantedTwiceIsHintedTwicePerWrongFruitAndEachOfItsFruitsShakesOnce) {
  const auto kinds = Boxed(2);
  const Kind pear = kinds[0], stranger = kinds[1];
  List({{pear, 2}});
  int tips = 0;
  Hub().fruitTip.Add(&tips, [&](Kind k) { tips += k == pear ? 1 : 0; });
  // The tween count is compared before and after, so tweens left from the set-up must have ended
  // first.
  Seconds(1.0f);  // quiet: nothing else tweens
  const int before = engine::Tween::Count();
  // The call itself raises the hints, one per pending entry, so two pending pears give two tips.
  // The returned false says that the kind is not wanted.
  EXPECT_FALSE(Stand().CheckFruitInList(stranger));
  EXPECT_EQ(tips, 2);
  EXPECT_EQ(engine::Tween::Count() - before, static_cast<int>(FruitsOf(pear).size()))
      << "a repeated tip restarts the shake instead of adding one";
  EXPECT_TRUE(Stand().CheckFruitInList(pear));
  EXPECT_EQ(tips, 2) << "a wanted kind gives no hint";
  Hub().fruitTip.Remove(&tips);
}
