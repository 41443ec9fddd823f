/*
 * Plays the payment scene through to its end by calling the handlers that clicks, drags and key
 * presses would reach. A price is set before the scene loads, a way of paying is chosen, and then
 * coins, the card or the phone do the paying. The helpers look up the scene's objects anew at each
 * call, so a test can load the scene again in a loop without holding stale pointers. Waits are run
 * in frames and seconds and must follow the step whose animation they cover. Tests that complete a
 * payment finish with the closing celebration and the return to the menu.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/input/PointerEventData.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/celebration/Celebration.hpp"
#include "game/payment/CardPayment.hpp"
#include "game/payment/MoneyPayment.hpp"
#include "game/payment/PayOptions.hpp"
#include "game/payment/PayTimeController.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;

namespace {

class Payment : public test::GameFixture {
 protected:
  // The price goes into the GameManager after the direct start is prepared and before the scene
  // loads, so the scene finds it in place from its first frame.
  void StartPaying(int price) {
    PrepareDirectStart(Scenes::paytime);
    GameManager::current->currentPriceToPay = price;
    engine::SceneManager::LoadScene(static_cast<int>(Scenes::paytime));
    Frames(2);
    Seconds(4);  // the tray and its choices are in
  }
  PayTimeController& Pay() { return *PayTimeController::current; }
  PayOptions& Options() { return *engine::FindObjectOfType<PayOptions>(); }
  DataPhoneCard& Terminal() { return *engine::FindObjectOfType<DataPhoneCard>(); }
  // Gives the first button of that value, or null when the tray has none.
  Money* Button(int value) {
    for (auto* m : engine::FindObjectsOfType<Money>())
      if (m->moneyValue == value) return m;
    return nullptr;
  }
  // The event of a drag in progress. The dragged object travels in pointerDrag, so the terminal
  // can be entered with the card or the phone without a real pointer.
  engine::PointerEventData DragOf(engine::GameObject* dragged, engine::Vec2 at = {}) {
    engine::PointerEventData e;
    e.dragging = true;
    e.pointerDrag = dragged;
    e.position = at;
    return e;
  }
  // Lets the closing overlay and the final celebration run; true when it
  // had its extra effects.
  bool FinalCelebrationThenMenu() {
    Seconds(1.6f);
    Frames(2);
    Celebration* party = engine::FindObjectOfType<Celebration>();
    // Read into a bool now, because the next wait leads to the menu and the celebration may not
    // outlive the scene change.
    const bool extras = party && party->othersCelebrations;
    Seconds(4.2f);
    return extras && SceneName() == "menu";
  }
  void Type(const std::string& digits) {
    for (char c : digits) Terminal().EnterNumber(c - '0');
  }
};

}  // namespace

TEST_F(Payment, CashRefusesOverpaymentAndTheLastCoinEndsTheTrip) {
  StartPaying(7);
  Options().MoneyOptionSelected();
  Seconds(1.3f);
  Frames(2);
  ASSERT_NE(Button(10), nullptr);
  // 10 is more than the 7 owed, so the click must pay nothing.
  Button(10)->OnPointerClick({});
  EXPECT_EQ(Pay().pricePayed, 0);
  Button(5)->OnPointerClick({});
  EXPECT_EQ(Pay().Left(), 2);
  EXPECT_EQ(Pay().vendorText->text(), "2");
  struct {
    int value;
    bool fits;
  } after5[] = {{1, true}, {2, true}, {5, false}, {10, false}};
  // With 5 of the 7 paid, 2 is left: 1 fits, 2 fits exactly, 5 and 10 would overpay.
  for (const auto& k : after5) EXPECT_EQ(Button(k.value)->Fits(), k.fits) << k.value;
  Button(10)->OnPointerClick({});
  EXPECT_EQ(Pay().Left(), 2);
  // The last 2 dragged and dropped anywhere.
  Button(2)->OnBeginDrag({});
  // The event names no dragged object and an arbitrary spot, so the coin has to count wherever the
  // drag ends. Paying 2 of 2 must set the end flags within that same call, as no frame runs before
  // the checks.
  Button(2)->OnDrag(DragOf(nullptr, {300, 300}));
  Button(2)->OnEndDrag({});
  EXPECT_EQ(Pay().Left(), 0);
  EXPECT_TRUE(Pay()._celebration);
  EXPECT_TRUE(Pay()._endGame);
  EXPECT_TRUE(FinalCelebrationThenMenu());
}

TEST_F(Payment, AWrongNumberShakesAndClearsAndTheSameNoteStaysValid) {
  StartPaying(20);
  Options().CreditCardOptionSelected();
  Seconds(1.3f);
  Frames(2);
  auto* card = engine::FindObjectOfType<CreditCard>();
  ASSERT_NE(card, nullptr);
  Type("1234");
  EXPECT_TRUE(Terminal().currentNumberOnScreen.empty()) << "keys typed before the card were taken";

  Terminal().OnPointerEnter(DragOf(card->gameObject()));
  // A copy of the sequence handle, compared below with the field to show that the second pass did
  // not start another reaction.
  const engine::Sequence reaction = Terminal().sequence;
  EXPECT_TRUE(reaction.IsActive());
  // A second pass over the terminal while it reacts changes nothing.
  Terminal().OnPointerEnter(DragOf(card->gameObject()));
  EXPECT_EQ(Terminal().sequence, reaction);
  // The reaction needs this time to bring up the keyboard, and digits typed earlier would be lost.
  Seconds(0.4f);
  ASSERT_TRUE(Terminal().keyBoard->blocksRaycasts());
  EXPECT_EQ(Terminal().screenText->text(), "_ _ _ _");
  EXPECT_FALSE(card->draggable);

  const std::string secret = engine::FindObjectOfType<CardPayementController>()->_secretNumber;
  std::string wrong = secret;
  // Changes just the last digit, so the number is wrong for certain yet still four digits long:
  // 4827 becomes 4828, and 4829 becomes 4820.
  wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
  Type(wrong.substr(0, 3));
  EXPECT_EQ(Terminal().screenText->text(), wrong.substr(0, 3));
  // The fourth digit triggers the check, so the screen is back to blanks in the same call, with
  // the shake running.
  Type(wrong.substr(3));
  EXPECT_EQ(Terminal().screenText->text(), "_ _ _ _");
  EXPECT_TRUE(Terminal().currentNumberOnScreen.empty());
  EXPECT_TRUE(Terminal().sequence.IsActive());
  EXPECT_FALSE(Pay()._endGame);
  // Gives the shake time to run before the right number is typed.
  Seconds(0.5f);

  // The number read before the mistake is used again: a failed try must not draw a new one.
  Type(secret);
  EXPECT_TRUE(Terminal().checkIcon->activeSelf());
  EXPECT_FALSE(Pay()._endGame) << "the trip ends only after the terminal's reaction";
  Seconds(1.8f);
  EXPECT_TRUE(Pay()._endGame);
  EXPECT_TRUE(FinalCelebrationThenMenu());
}

TEST_F(Payment, TheCardDroppedElsewhereGoesBackAndThePhoneStays) {
  struct Case {
    const char* name;
    bool card;
  } cases[] = {{"card", true}, {"phone", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    StartPaying(12);
    if (k.card) {
      Options().CreditCardOptionSelected();
    } else {
      Options().PhoneOptionSelected();
    }
    Seconds(1.3f);
    Frames(2);
    // The casts bring both branches to the shared base, since the two pointer types have no common
    // type by themselves.
    PayingObject* payer = k.card ? static_cast<PayingObject*>(engine::FindObjectOfType<CreditCard>())
                                 : static_cast<PayingObject*>(engine::FindObjectOfType<Mobile>());
    ASSERT_NE(payer, nullptr);
    auto* rt = payer->gameObject()->GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 home = rt->anchoredPosition();
    payer->OnBeginDrag(DragOf(payer->gameObject()));
    // While it is dragged the payer lets raycasts through to what lies beneath. They must be back
    // after the drop, or it could not be picked up again.
    EXPECT_FALSE(payer->gameObject()->GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts());
    payer->OnDrag(DragOf(payer->gameObject(), {200, 600}));
    Frames(1);
    const engine::Vec2 dropped = rt->anchoredPosition();
    payer->OnEndDrag(DragOf(payer->gameObject(), {200, 600}));
    Seconds(0.7f);
    EXPECT_TRUE(payer->gameObject()->GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts());
    const engine::Vec2 now = rt->anchoredPosition();
    // Neither payer was brought to the terminal: the card has to glide home within the wait, while
    // the phone keeps the place where it was let go.
    const engine::Vec2 expected = k.card ? home : dropped;
    EXPECT_NEAR(now.x, expected.x, 0.5f);
    EXPECT_NEAR(now.y, expected.y, 0.5f);
    EXPECT_TRUE(payer->draggable);
  }
}

TEST_F(Payment, NothingToPayStillEnds) {
  struct Case {
    const char* name;
    void (PayOptions::*choose)();
  } cases[] = {{"cash", &PayOptions::MoneyOptionSelected},
               {"card", &PayOptions::CreditCardOptionSelected},
               {"phone", &PayOptions::PhoneOptionSelected}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    StartPaying(0);
    (Options().*k.choose)();
    Seconds(1.3f);
    Frames(2);
    // Cash brings neither a card nor a phone, so no branch runs and the trip must end by itself
    // after the choice.
    if (auto* card = engine::FindObjectOfType<CreditCard>()) {
      Terminal().OnPointerEnter(DragOf(card->gameObject()));
      Seconds(0.5f);
      Type(engine::FindObjectOfType<CardPayementController>()->_secretNumber);
      Seconds(1.8f);
    } else if (auto* phone = engine::FindObjectOfType<Mobile>()) {
      Terminal().OnPointerEnter(DragOf(phone->gameObject()));
      Seconds(0.4f);
      // Once the phone has paid the terminal takes no more drags.
      Terminal().OnPointerEnter(DragOf(phone->gameObject()));
      Seconds(1.8f);
    }
    EXPECT_TRUE(Pay()._endGame);
    EXPECT_TRUE(FinalCelebrationThenMenu());
  }
}

TEST_F(Payment, TheSecretNumberHasFourDigitsAndNeverStartsWithZero) {
  StartPaying(5);
  // If a leading zero came up one time in ten, 300 notes would all miss it with a chance of about
  // 2 in 10^14.
  for (int i = 0; i < 300; ++i) {
    engine::GameObject* go = engine::GameObject::Create("note");
    auto* note = go->AddComponent<CardPayementController>();
    Frames(1);
    // A reference into the component, so it must not be used after the object is destroyed at the
    // end of the pass.
    const std::string& n = note->_secretNumber;
    ASSERT_EQ(n.size(), 4u) << n;
    EXPECT_NE(n[0], '0') << n;
    for (char c : n) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << n;
    engine::Object::DestroyImmediate(go);
  }
}
