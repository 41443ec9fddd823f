/*
 * Plays the bakery stand through its live controller: loaves are dropped by calling their drag
 * handlers, time is stepped by hand, and the outcome is read from recorded sounds, loaf positions
 * and the per-shape counters in NumberBreads. The fixture starts the scene afresh before each of
 * its tests, so a test may overwrite bags, counters or bread data without putting them back. The
 * first test needs no scene, since it calls the static name parser alone. The later ones go from
 * dealing and dropping, through belt movement, to how a game ends and how a set-up is drawn or
 * refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/input/PointerEventData.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "game/bakery/Bread.hpp"
#include "game/bakery/BreadLine.hpp"
#include "game/bakery/BreadPickingController.hpp"
#include "game/bakery/ShoppingBag.hpp"
#include "game/celebration/Celebration.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;
using ShapeType = Shape::ShapeType;

namespace {

// Holds the steps shared by the scene tests. The helpers read the controller anew on each call
// instead of keeping a pointer to it.
class Bakery : public test::GameFixture {
 protected:
  void SetUp() override {
    StartIn(Scenes::bakery);
    // Lets the scene's opening pass first. The recording is cleared after it, so that sounds from
    // the start of the scene can't be mistaken for the answer to a drop.
    Seconds(1.6f);
    engine::Audio::Device().ClearRecorded();
  }
  BreadPickingController& Game() { return *BreadPickingController::current; }
  ShoppingBag& Bag(int i) { return *Game().shoppingBags[static_cast<std::size_t>(i)]; }

  // A loaf still on the belts, of `shape` or (with `other`) of a shape no bag has.
  Bread* LoafOf(ShapeType shape, bool other = false) {
    // Returns the first match in dealing order, or null when none is left. Loaves already taken
    // are inactive and are passed over, so repeated calls move on to fresh ones. With `other` set,
    // `shape` is ignored.
    for (auto& loaf : Game().Breads()) {
      if (!loaf || !loaf->activeSelf()) continue;
      auto* bread = loaf->GetComponent<Bread>();
      const bool bagShape = std::any_of(Game().shoppingBags.begin(), Game().shoppingBags.end(),
                                        [&](auto& bag) { return bag->shapeType == bread->shapeType; });
      if (other ? !bagShape : bread->shapeType == shape) return bread;
    }
    return nullptr;
  }

  // A drag of the loaf that lets go at `at`, as the finger does it.
  void DropAt(Bread* bread, engine::Vec3 at) {
    // The loaf is detached from its slot with its world position kept, so the belt no longer
    // carries it, and it must be in place before OnEndDrag, because the bags judge the distance
    // during that call. Callers read the sounds and rejectCount straight afterwards, with no frame
    // in between.
    engine::PointerEventData e;
    bread->OnBeginDrag(e);
    bread->transform()->SetParent(nullptr, true);
    bread->transform()->SetPosition(at);
    bread->OnEndDrag(e);
  }

  std::vector<std::string> OneShots() {
    // Keeps one-shot clips and drops other kinds of audio event, in the order they were played.
    // The list covers everything since the last ClearRecorded.
    std::vector<std::string> clips;
    for (const auto& e : engine::Audio::Device().Recorded())
      if (e.kind == engine::AudioEventKind::OneShot) clips.push_back(e.clip);
    return clips;
  }
  static bool Has(const std::vector<std::string>& clips, const char* clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }
  float FromSlot(Bread* bread) {
    // Measures in the plane and leaves z out, so a difference in depth doesn't count as being off
    // the slot. The loaf must have a container.
    return engine::Vec2::Distance(bread->transform()->position().xy(), bread->container->position().xy());
  }
};

}  // namespace

TEST(BakeryShapes, TheWordBeforeTheFirstUnderscoreNamesTheShapeExactly) {
  const struct {
    const char* name;
    ShapeType shape;
  } cases[] = {
      {"Circle_bun", ShapeType::CIRCLE},     {"Square_toast", ShapeType::SQUARE}, {"Triangle_scone", ShapeType::TRIANGLE},
      {"Heart_sweet", ShapeType::HEART},     {"Moon_croissant", ShapeType::MOON}, {"Heart", ShapeType::HEART},
      {"heart_sweet", ShapeType::CIRCLE},    {"HEART_sweet", ShapeType::CIRCLE},  {"Hearty_loaf", ShapeType::CIRCLE},
      {"Baguette_long", ShapeType::CIRCLE},  {"", ShapeType::CIRCLE},             {"_Heart", ShapeType::CIRCLE},
  };
  // A name without an underscore is taken whole, so "Heart" is a heart. The match is exact and
  // case-sensitive: "Hearty_loaf" gives the word "Hearty", which is no shape, and falls back to
  // CIRCLE.
  for (const auto& c : cases) EXPECT_EQ(BreadPickingController::GetShapeType(c.name), c.shape) << c.name;
}

TEST_F(Bakery, TheBagsHaveDistinctShapesAndTheLoavesAreDealtInTurnToTheBelts) {
  std::vector<ShapeType> shapes;
  for (auto& bag : Game().shoppingBags) shapes.push_back(bag->shapeType);
  // Sorting brings equal shapes next to each other, so adjacent_find reaches the end only if all
  // of them differ.
  std::sort(shapes.begin(), shapes.end());
  EXPECT_EQ(std::adjacent_find(shapes.begin(), shapes.end()), shapes.end());

  ASSERT_EQ(Game().Breads().size(), 21u);
  ASSERT_EQ(Game().lines.size(), 2u);
  const auto& belt0 = Game().lines[0]->breads;
  const auto& belt1 = Game().lines[1]->breads;
  EXPECT_EQ(belt0.size(), 11u);
  EXPECT_EQ(belt1.size(), 10u);
  // Even loaves go to belt 0 and odd ones to belt 1, at index i / 2: loaf 7 is belt1[3]. With 21
  // loaves the even side gets one more, hence 11 and 10.
  for (std::size_t i = 0; i < Game().Breads().size(); ++i) {
    const auto& belt = i % 2 == 0 ? belt0 : belt1;
    EXPECT_EQ(belt[i / 2].get(), Game().Breads()[i].get()) << "loaf " << i;
  }
  // The slots are named in order and each loaf rides its own.
  EXPECT_EQ(Game().lines[0]->container->GetChild(0)->gameObject()->name(), "container0");
  int counted = 0;
  for (auto& loaf : Game().Breads()) counted += loaf->GetComponent<Bread>()->container ? 1 : 0;
  EXPECT_EQ(counted, 21);
  // Recounts the loaves by shape, using the enum value as the index, and compares the result with
  // the controller's own counters. The end of the game depends on those counters matching what
  // rides on the belts.
  std::vector<int> perShape(5, 0);
  for (auto& loaf : Game().Breads()) perShape[static_cast<std::size_t>(loaf->GetComponent<Bread>()->shapeType)] += 1;
  EXPECT_EQ(perShape, Game().NumberBreads);
}

TEST_F(Bakery, ADropIsTakenOnlyByTheBagOfItsShapeAndStrictlyCloserThanTheLimit) {
  const struct {
    const char* name;
    float distance;
    bool otherBag;    // dropped on a bag of another shape
    bool bagless;     // a loaf of a shape no bag has
    bool taken;
    const char* sound;  // nullptr: neither "correct" nor "wrong"
  } cases[] = {
      {"at the limit", 1.5f, false, false, false, "wrong"},
      {"just inside", 1.49f, false, false, true, "correct"},
      // Its own bag hears the drop too, and it was not close to that one.
      {"on another bag, its own bag far", 0.0f, true, false, false, "wrong"},
      {"on a bag, no bag of its shape", 0.0f, false, true, false, nullptr},
  };
  // All cases run in one scene, one after another, so each clears the sounds and looks for a loaf
  // again. The accepted case uses up a loaf, which is why the count is read just before each drop
  // and not once at the top.
  for (const auto& c : cases) {
    engine::Audio::Device().ClearRecorded();
    ShoppingBag& bag = Bag(0);
    ShoppingBag& target = c.otherBag ? Bag(1) : bag;
    Bread* bread = LoafOf(bag.shapeType, c.bagless);
    ASSERT_NE(bread, nullptr) << c.name;
    const auto shape = static_cast<std::size_t>(bread->shapeType);
    const int left = Game().NumberBreads[shape];
    // The offset is along y alone, so the distance to the bag's centre is exactly the number in
    // the table: 1.5 is refused and 1.49 is taken.
    DropAt(bread, target.transform()->position() + engine::Vec3{0, c.distance, 0});
    const auto clips = OneShots();
    if (c.sound) {
      EXPECT_TRUE(Has(clips, c.sound)) << c.name;
    } else {
      EXPECT_FALSE(Has(clips, "wrong")) << c.name;
      EXPECT_FALSE(Has(clips, "correct")) << c.name;
    }
    // Every bag had its say; a taken loaf was rejected by the others only.
    EXPECT_EQ(bread->rejectCount, c.taken ? 2 : 0) << c.name;
    // Leaves time for a refused loaf to travel back and for a taken one to be switched off. Both
    // outcomes are checked after the same wait.
    Seconds(1.0f);
    if (c.taken) {
      EXPECT_FALSE(bread->gameObject()->activeSelf()) << c.name;
      EXPECT_EQ(Game().NumberBreads[shape], left - 1) << c.name;
    } else {
      EXPECT_TRUE(bread->gameObject()->activeSelf()) << c.name;
      EXPECT_LT(FromSlot(bread), 0.011f) << c.name << ": back on its slot";
      EXPECT_EQ(Game().NumberBreads[shape], left) << c.name;
    }
  }
}

TEST_F(Bakery, AReturningLoafChasesItsMovingSlotAndLocksOntoIt) {
  Bread* bread = LoafOf(Bag(0).shapeType);
  ASSERT_NE(bread, nullptr);
  DropAt(bread, {0, 3, 0});
  // Checks the flight at two moments: 0.2 s after the drop the loaf must still be more than 0.1
  // from its slot, and at 0.5 s it must have reached it.
  Seconds(0.2f);
  EXPECT_GT(FromSlot(bread), 0.1f) << "still on its way";
  Seconds(0.3f);
  EXPECT_LT(FromSlot(bread), 0.011f);
  // Locked on: it rides with the slot from now on.
  Seconds(1.0f);
  EXPECT_LT(FromSlot(bread), 0.011f);
  // Being the slot's child again is what makes the loaf ride along, as DropAt had taken it out of
  // the hierarchy.
  EXPECT_EQ(bread->transform()->parent(), bread->container.get());
}

TEST_F(Bakery, EveryDragRaisesTheLoafsSortingOrderByThirtyAndItStays) {
  Bread* bread = LoafOf(Bag(0).shapeType);
  ASSERT_NE(bread, nullptr);
  std::vector<int> before;
  // Orders are noted before the first drag, because the rise adds up: a renderer that starts at 4
  // must stand at 34, 64 and 94 after the three drags.
  for (auto& r : bread->spriteRenderers) before.push_back(r->sortingOrder());
  ASSERT_GE(before.size(), 2u);
  for (int drag = 1; drag <= 3; ++drag) {
    DropAt(bread, {0, 3, 0});
    // Long enough for the loaf to get back to its slot, so every drag starts from rest and not
    // from the middle of a return.
    Seconds(0.6f);
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(bread->spriteRenderers[i]->sortingOrder(), before[i] + 30 * drag) << "drag " << drag;
  }
}

TEST_F(Bakery, BeltsAndTheirSlotsRunTheirWayAndWrapAtTheEnds) {
  const struct {
    int belt;
    float direction;
  } cases[] = {{0, +1.0f}, {1, -1.0f}};
  // The table below relies on this: belt 1 runs towards smaller x, so its direction is -1.
  ASSERT_TRUE(Game().lines[1]->reverseDirection);
  for (const auto& c : cases) {
    BreadLine& line = *Game().lines[static_cast<std::size_t>(c.belt)];
    engine::Transform* slot = line.container->GetChild(0);
    engine::Transform* piece = line.lineParts[1].get();
    const float slotX = slot->position().x;
    const float pieceX = piece->localPosition().x;
    Frames(10);
    // Multiplying by the direction lets one check serve both belts: a move of -0.2 on belt 1
    // becomes +0.2.
    EXPECT_GT((slot->position().x - slotX) * c.direction, 0.05f) << "belt " << c.belt;
    EXPECT_GT((piece->localPosition().x - pieceX) * c.direction, 0.05f) << "belt " << c.belt;

    // A slot about to pass its end comes back at the start.
    const engine::Vec3 left = line.leftBreadLimit->position();
    const engine::Vec3 right = line.rightBreadLimit->position();
    // Puts the slot 0.001 short of its exit, so the next frame carries it over. It must then stand
    // exactly on the opposite limit, with no overshoot added.
    slot->SetPosition(c.direction > 0 ? engine::Vec3{right.x - 0.001f, right.y, 0} : engine::Vec3{left.x + 0.001f, left.y, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(slot->position().x, c.direction > 0 ? left.x : right.x) << "belt " << c.belt;

    // The piece about to run off the end goes to the other end of the row.
    engine::Transform* leaving = c.direction > 0 ? line.lineParts.back().get() : line.lineParts.front().get();
    engine::Transform* far = c.direction > 0 ? line.lineParts.front().get() : line.lineParts.back().get();
    engine::Vec3 p = leaving->localPosition();
    p.x = c.direction * (line.lineLimit - 0.0001f);
    leaving->SetLocalPosition(p);
    // Read before the frame, because the far part moves during that same frame and the expected
    // place has to allow for it.
    const float farX = far->localPosition().x;
    Frames(1);
    // The far part advances by one frame of speed, and the leaving part is set one part distance
    // behind it. Say farX is -6, speed 1.2 and the distance 4 on belt 0: -6 + 0.02 - 4 = -9.98.
    const float expected = farX + c.direction * line.speed / 60.0f - c.direction * line.linePartsDistance;
    EXPECT_NEAR(leaving->localPosition().x, expected, 1e-3f) << "belt " << c.belt;
    // The list must be reordered along with the positions, or the next wrap would pick the wrong
    // part.
    EXPECT_EQ(c.direction > 0 ? line.lineParts.front().get() : line.lineParts.back().get(), leaving) << "belt " << c.belt;
  }
}

TEST_F(Bakery, TheGameEndsAtTheFirstAcceptedLoafAfterWhichNoLoafOfABagsShapeRemains) {
  GameManager& gm = *GameManager::current;
  // The bakery has to be on the shopping list, since the test later looks up that entry to see it
  // ticked off.
  ASSERT_NE(ShoppingList::EntryOf(gm.currentShoppingList, Stands::bakery), nullptr);
  std::vector<bool> bagShape(5, false);
  for (auto& bag : Game().shoppingBags) bagShape[static_cast<std::size_t>(bag->shapeType)] = true;
  // Two loaves of the first bag's shape left, none of the others; loaves of
  // shapes no bag has keep riding and do not count.
  for (std::size_t s = 0; s < 5; ++s) Game().NumberBreads[s] = bagShape[s] ? 0 : 4;
  Game().NumberBreads[static_cast<std::size_t>(Bag(0).shapeType)] = 2;

  // Calls the controller directly instead of dropping loaves. This pick takes the count from 2 to
  // 1, so nothing may be bought yet.
  Game().PickBread(Bag(0).shapeType);
  EXPECT_TRUE(gm.newItemsPurchased.empty());
  EXPECT_FALSE(Game()._celebration);

  // Now the count reaches 0 for the bags' shapes, while the other shapes still stand at 4. The
  // purchase and the tick on the list are checked at once, with no frame in between.
  Game().PickBread(Bag(0).shapeType);
  ASSERT_EQ(gm.newItemsPurchased.size(), 1u);
  auto* art = gm.newItemsPurchased[0]->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->sprite()->name(), "bakery_checkout_bag");
  EXPECT_EQ(gm.lastStandPurchased, Stands::bakery);
  EXPECT_TRUE(*gm.currentShoppingList.Find(ShoppingList::EntryOf(gm.currentShoppingList, Stands::bakery)));
  EXPECT_TRUE(Game()._celebration);
  Seconds(1.6f);
  EXPECT_NE(engine::FindObjectOfType<Celebration>(), nullptr);
  // By now the scene has changed, so the bakery's controller is no longer asked for anything. The
  // purchase is looked for in itemsBuy instead of newItemsPurchased.
  Seconds(4.5f);
  EXPECT_EQ(SceneName(), "supermarket");
  EXPECT_EQ(gm.itemsBuy.size(), 1u);
}

TEST_F(Bakery, ASetUpWithoutALoafForAnyBagIsDrawnAgain) {
  // Only hearts: a set-up whose bags have no heart can never end.
  const auto* heart = engine::Resources::Load<SO_ColorableSprites>("ScriptableObjects/Breads/Heart_sweet");
  ASSERT_NE(heart, nullptr);
  for (bool sameShapes : {false, true}) {
    Game().BreadsData = {heart};
    Game().useSameShapesAsShoppingBags = sameShapes;
    // The shapes are drawn at random, so a single round could pass by luck. Twenty rounds in both
    // modes make a set-up without a heart bag very likely to show.
    for (int round = 0; round < 20; ++round) {
      ASSERT_TRUE(Game().SetUpGame());
      const bool heartBag = std::any_of(Game().shoppingBags.begin(), Game().shoppingBags.end(),
                                        [](auto& bag) { return bag->shapeType == ShapeType::HEART; });
      EXPECT_TRUE(heartBag) << "round " << round;
      EXPECT_EQ(Game().NumberBreads[static_cast<std::size_t>(ShapeType::HEART)], 21);
    }
  }
}

TEST_F(Bakery, ContentThatCanNeverFitABagEndsWithOneErrorLine) {
  const struct {
    const char* name;
    bool noKinds, noBags, noLoaves;
  } cases[] = {{"no bread kinds", true, false, false}, {"no bags", false, true, false}, {"no loaves", false, false, true}};
  // Copies of the working content, so each case breaks one thing and gets the other parts back
  // whole.
  const auto kinds = Game().BreadsData;
  const auto bags = Game().shoppingBags;
  for (const auto& c : cases) {
    Game().BreadsData = c.noKinds ? std::vector<const SO_ColorableSprites*>{} : kinds;
    Game().shoppingBags = c.noBags ? decltype(Game().shoppingBags){} : bags;
    // Setting both ends of the range to the same number fixes the amount of bread: 0 for the case
    // without loaves, 21 for the others.
    Game().minBreads = Game().maxBreads = c.noLoaves ? 0 : 21;
    Game().useSameShapesAsShoppingBags = true;
    // Created anew for each case and before the set-up, so the count of one covers this attempt
    // alone. It also shows that the redrawing gives up instead of logging on every try.
    engine::LogCapture log;
    EXPECT_FALSE(Game().SetUpGame()) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;
    EXPECT_TRUE(log.Contains("Bakery")) << c.name;
    EXPECT_TRUE(Game().Breads().empty()) << c.name;
  }
}
