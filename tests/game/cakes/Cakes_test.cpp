/*
 * Walks the cake shop through its steps (base, colour, decoration, box, end) by clicking or
 * dragging option icons and confirming, then inspects the cake built under CakePlaceholder. A
 * choice places or repaints a piece, and confirming moves to the next step, so the helpers have to
 * be called in that order. Later tests put data of their own into the controller to reach steps
 * with nothing to offer and a box with a single layer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/input/PointerEventData.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "game/cakes/CakeData.hpp"
#include "game/cakes/CakeOption.hpp"
#include "game/cakes/CakeOptionImage.hpp"
#include "game/cakes/CakesController.hpp"
#include "game/celebration/Celebration.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;
using State = CakesController::State;

namespace {

class CakeShop : public test::GameFixture {
 protected:
  void SetUp() override {
    StartIn(Scenes::cakes);
    Seconds(1.6f);
  }
  CakesController& Shop() { return *CakesController::current; }
  engine::Transform* Cake() { return Shop().CakePlaceholder->transform(); }

  // Searches the slot's children for the icon component, since a slot may hold other things too.
  // Gives null for a slot with no option, and Tap and DragTo use the result unchecked.
  CakeOptionImage* Icon(std::size_t slot) {
    engine::Transform* s = Shop().cakeOptionsPlaceholders[slot].get();
    for (int i = 0; i < s->childCount(); ++i)
      if (auto* icon = s->GetChild(i)->gameObject()->GetComponent<CakeOptionImage>()) return icon;
    return nullptr;
  }
  void Tap(std::size_t slot) {
    Icon(slot)->OnPointerClick(engine::PointerEventData{});
    Frames(1);
  }
  // Press on the icon, drag to the screen point, let go there.
  void DragTo(std::size_t slot, engine::Vec2 screen) {
    // The same event serves all three calls, so the drag begins, moves and ends at the target
    // point.
    engine::PointerEventData e;
    e.position = screen;
    CakeOptionImage* icon = Icon(slot);
    icon->OnBeginDrag(e);
    icon->OnDrag(e);
    icon->OnEndDrag(e);
    Frames(1);
  }
  // A failed ASSERT leaves this helper but not the test that called it, so the checks after it
  // still run and may fail as well.
  void Confirm() {
    ASSERT_TRUE(Shop().ConfirmSelection->activeSelf()) << "confirm pressed before a choice";
    Shop().ChangeState();
    Frames(1);
  }
  int Smokes() { return Shop().particlesPlaceholder->childCount(); }
  engine::Color LayerColour(engine::Transform* piece, const char* layer) {
    return piece->Find(layer)->gameObject()->GetComponent<engine::SpriteRenderer>()->color();
  }
};

}  // namespace

TEST_F(CakeShop, EachStepShowsItsOptionsInOrderAndHidesConfirmUntilAChoice) {
  const auto cakes = engine::Resources::LoadAll<SO_Cake>(SO_Cake::kFolder);
  ASSERT_GE(cakes.size(), 3u);
  EXPECT_EQ(Shop().currentState, State::Base);
  EXPECT_FALSE(Shop().ConfirmSelection->activeSelf());
  // Options fill the slots in the order the resources are loaded, so slot i must show cake i.
  for (std::size_t i = 0; i < cakes.size(); ++i) EXPECT_EQ(Icon(i)->_cake, cakes[i]);
  EXPECT_FLOAT_EQ(Icon(0)->transform()->localScale().x, 3.5f);

  // More cakes than slots: the first ones, one per slot.
  Shop().cakeOptionsPlaceholders.resize(2);
  // Enters the same step again so that the icons are rebuilt for the two slots left. The frame
  // after it comes before the count, which must find one icon in each slot and none from the first
  // round.
  Shop().ChangeState(State::Base);
  Frames(1);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Shop().cakeOptionsPlaceholders[i]->childCount(), 1);
    EXPECT_EQ(Icon(i)->_cake, cakes[i]);
  }

  Tap(1);
  EXPECT_TRUE(Shop().ConfirmSelection->activeSelf());
  Confirm();
  EXPECT_EQ(Shop().currentState, State::Color);
  EXPECT_FALSE(Shop().ConfirmSelection->activeSelf());
  // The second cake was chosen, so the colours on offer must be those of cakes[1], not of the
  // first cake.
  EXPECT_EQ(Icon(0)->_colors, cakes[1]->colorSets[0]);
  EXPECT_FLOAT_EQ(Icon(0)->transform()->localScale().x, 4.0f);
}

TEST_F(CakeShop, TwoBasesInARowLeaveOnlyTheSecondWithTwoPuffsOfSmoke) {
  Tap(0);
  Tap(1);
  // One puff for each choice, and the first is still there when the second appears.
  EXPECT_EQ(Smokes(), 2);
  Frames(1);
  ASSERT_EQ(Cake()->childCount(), 1);
  EXPECT_EQ(Cake()->GetChild(0)->gameObject(), Shop().currentBase.get());
  EXPECT_EQ(Shop().currentBase->GetComponent<CakeOption>()->_cake, Icon(1)->_cake);
  EXPECT_EQ(Shop()._currentCake, Icon(1)->_cake);
  // Looks through the whole scene, not just under the cake, so a replaced base left elsewhere
  // would be found. The icons don't count, as they are found by a different component.
  EXPECT_EQ(engine::FindObjectsOfType<CakeOption>().size(), 1u);
}

TEST_F(CakeShop, ADropFarFromTheCakeStillChoosesAndPutsThePieceOnTheCake) {
  DragTo(2, {20, 700});
  ASSERT_TRUE(Shop().currentBase);
  EXPECT_EQ(Shop().currentBase->transform()->parent(), Cake());
  // The piece must be moved to the cake as well as parented to it. Only x and y are compared,
  // which leaves the depth free.
  const engine::Vec3 at = Shop().currentBase->transform()->position();
  EXPECT_NEAR(at.x, Cake()->position().x, 1e-4f);
  EXPECT_NEAR(at.y, Cake()->position().y, 1e-4f);
  for (auto* r : Shop().currentBase->GetComponentsInChildren<engine::SpriteRenderer>()) EXPECT_EQ(r->sortingLayerName(), "Gameplay");
  EXPECT_TRUE(Shop().ConfirmSelection->activeSelf());
}

TEST_F(CakeShop, ColourChoicesRepaintTheSameBaseAndLeaveNoPieceBehind) {
  Tap(0);
  Confirm();
  // Kept to compare identity later: a colour choice has to repaint this very object, not put a new
  // one in its place.
  engine::GameObject* base = Shop().currentBase.get();
  const SO_Cake* cake = Shop()._currentCake;
  ASSERT_GE(cake->colorSets.size(), 2u);
  for (std::size_t pick : {0u, 1u}) {
    // The first colour is tapped and the second dragged, so both ways of choosing are held to the
    // same result.
    if (pick == 0) {
      Tap(pick);
    } else {
      DragTo(pick, {640, 300});
    }
    Frames(1);
    const auto& colours = cake->colorSets[pick]->colors;
    EXPECT_EQ(Shop().currentBase.get(), base) << "the base changed in the colour step";
    EXPECT_EQ(Cake()->childCount(), 1);
    EXPECT_EQ(engine::FindObjectsOfType<CakeOption>().size(), 1u) << "a piping bag stayed";
    // The colours run opposite to the layer names: the first colour of a set goes to Layer_2 and
    // the second to Layer_1.
    EXPECT_EQ(LayerColour(base->transform(), "Layer_2"), colours[0]);
    EXPECT_EQ(LayerColour(base->transform(), "Layer_1"), colours[1]);
    EXPECT_EQ(Shop()._currentColor, cake->colorSets[pick]);
  }
}

TEST_F(CakeShop, ConfirmAfterTheBoxHandsTheWholeCakeToTheCheckoutAndLeavesWithACelebration) {
  GameManager& gm = *GameManager::current;
  // A copy, not a reference, because it is compared entry by entry after the purchase. The list
  // must come out the same, with nothing added and nothing ticked.
  const auto listBefore = gm.currentShoppingList;
  Tap(0);
  Confirm();
  Tap(1);
  Confirm();
  Tap(2);
  Tap(0);  // a second decoration replaces the first
  Confirm();
  Tap(1);
  Confirm();

  EXPECT_EQ(Shop().currentState, State::End);
  ASSERT_EQ(gm.newItemsPurchased.size(), 1u);
  engine::GameObject* bought = gm.newItemsPurchased[0].get();
  EXPECT_EQ(bought, Shop().CakePlaceholder.get());
  // A set, so the order of the children doesn't matter, while an extra or missing piece does.
  std::set<engine::GameObject*> parts;
  for (int i = 0; i < bought->transform()->childCount(); ++i) parts.insert(bought->transform()->GetChild(i)->gameObject());
  EXPECT_EQ(parts, (std::set<engine::GameObject*>{Shop().currentBase.get(), Shop().currentDecoration.get(),
                                                  Shop().currentBox.get()}));
  EXPECT_EQ(gm.lastStandPurchased, Stands::cakes);
  EXPECT_EQ(gm.currentShoppingList.Count(), listBefore.Count());
  for (const auto& [entry, done] : listBefore) EXPECT_EQ(*gm.currentShoppingList.Find(entry), done);

  // Decoration over the base, the box's front over both, its back behind.
  engine::Transform* box = Shop().currentBox->transform();
  // The box's last two children are its back and its front, in that order, so the back is found by
  // counting from the end.
  const int back = box->GetChild(box->childCount() - 2)->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder();
  EXPECT_EQ(back, -20);
  // Starts below any order expected here, so the loop ends with the base's highest one. Every
  // decoration layer must lie above that.
  int baseTop = -1000;
  for (auto* r : Shop().currentBase->GetComponentsInChildren<engine::SpriteRenderer>()) baseTop = std::max(baseTop, r->sortingOrder());
  for (auto* r : Shop().currentDecoration->GetComponentsInChildren<engine::SpriteRenderer>()) EXPECT_GT(r->sortingOrder(), baseTop);
  // The front needs more than 20 of clearance: with the base's top at 5 it must be at 26 or
  // higher.
  EXPECT_GT(box->GetChild(box->childCount() - 1)->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), baseTop + 20);

  Seconds(1.6f);
  EXPECT_NE(engine::FindObjectOfType<Celebration>(), nullptr);
  Seconds(4.5f);
  EXPECT_EQ(SceneName(), "supermarket");
  ASSERT_EQ(gm.itemsBuy.size(), 1u);
  // Base, decoration and box must all come through the change of scene together with the cake that
  // holds them.
  EXPECT_EQ(gm.itemsBuy[0]->transform()->childCount(), 3);
}

TEST_F(CakeShop, TheBakerCheersEveryChoiceEvenRepeatedOnes) {
  auto* baker = engine::GameObject::Find("Baker")->GetComponent<engine::Animator>();
  ASSERT_NE(baker, nullptr);
  const std::set<std::string> cheers = {"bien1", "bien2", "bien3"};
  std::set<std::string> seen;
  for (int choice = 0; choice < 12; ++choice) {
    // About half a second at 60 frames per second. A cheer that had simply gone on would then show
    // a stateTime near 0.5, while a restarted one is a frame or so old and stays under 0.05.
    Frames(30);  // back to idle or mid-cheer: either way the next choice restarts one
    Tap(static_cast<std::size_t>(choice % 2));
    EXPECT_TRUE(cheers.count(baker->currentState())) << "choice " << choice << ": " << baker->currentState();
    EXPECT_LT(baker->stateTime(), 0.05f) << "choice " << choice;
    seen.insert(baker->currentState());
  }
  // Twelve choices have to bring up all three cheers, so a baker stuck on one of them fails here.
  EXPECT_EQ(seen, cheers);
}

TEST_F(CakeShop, AStepWithNothingToOfferIsSkippedWithAWarning) {
  // A cake made by hand, borrowing its base and one colour set from the first real cake. The
  // controller gets a plain pointer to it, so it is declared outside the loop.
  SO_Cake bare;
  bare.name = "bare";
  bare.cakeBase = engine::Resources::LoadAll<SO_Cake>(SO_Cake::kFolder)[0]->cakeBase;
  const auto* set = engine::Resources::LoadAll<SO_Cake>(SO_Cake::kFolder)[0]->colorSets[0];
  const struct {
    const char* name;
    bool colours, decorations;
    State from, lands;
  } cases[] = {
      {"no decorations", true, false, State::Color, State::Box},
      {"no colour sets", false, true, State::Base, State::Decoration},
      {"neither", false, false, State::Base, State::Box},
  };
  for (const auto& c : cases) {
    bare.colorSets = c.colours ? std::vector<const SO_CakeColorSet*>{set} : std::vector<const SO_CakeColorSet*>{};
    bare.decorations = c.decorations ? std::vector<const SO_ColorableSprites*>{bare.cakeBase}
                                     : std::vector<const SO_ColorableSprites*>{};
    // Sets the cake and the step directly instead of playing up to them. ChangeState then looks
    // for the next step with something to offer: from Base with neither colours nor decorations,
    // it passes Color and Decoration and lands in Box.
    Shop()._currentCake = &bare;
    Shop().currentState = c.from;
    engine::LogCapture log;
    Shop().ChangeState();
    Frames(1);
    EXPECT_EQ(Shop().currentState, c.lands) << c.name;
    // At least one, as the last case skips two steps in one go.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1) << c.name;
    EXPECT_NE(Icon(0), nullptr) << c.name << ": the step it lands in offers something";
  }
}

TEST_F(CakeShop, ABoxWithoutABackLayerIsPutOnTheCakeWithAWarning) {
  SO_ColorableSprites flat;
  flat.sprites = {engine::Resources::LoadAll<SO_ColorableSprites>(CakesController::kBoxesFolder)[0]->sprites[0]};
  // Builds a box piece from the icon's own template, but with a single sprite. It therefore has
  // one child, and there is no second-to-last one to serve as the back.
  engine::GameObject* piece = engine::Instantiate(Icon(0)->_GO_cakeOption.get());
  piece->SetActive(true);
  piece->GetComponent<ColorObject>()->Inicialization(&flat, -1);
  ASSERT_EQ(piece->transform()->childCount(), 1);
  // Starts after the piece is built, so the warning counted must come from BoxSelected. The piece
  // must be accepted all the same, or the player couldn't go on.
  engine::LogCapture log;
  Shop().BoxSelected(piece->GetComponent<CakeOption>());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(Shop().currentBox.get(), piece);
  EXPECT_EQ(piece->transform()->parent(), Cake());
  EXPECT_TRUE(Shop().ConfirmSelection->activeSelf());
}
