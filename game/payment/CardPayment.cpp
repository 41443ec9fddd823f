/*
 * Runs a card or phone payment as a chain of events between the note, the dragged object and the
 * terminal. A card dragged over the terminal starts a reaction, whose end opens the keypad and
 * raises CreditCardChecked; that brings in the note and retires the card. Four typed digits go out
 * as SecretNumberIntroduced, the note's controller answers with SecretNumberChecked, and the
 * terminal shakes or finishes. A phone skips the digits and goes straight to success. Handlers are
 * added on enable, so EventManager::current must exist by then.
 */
#include "game/payment/CardPayment.hpp"

#include "engine/core/Random.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/payment/PayTimeController.hpp"
#include "game/payment/UiMotion.hpp"

namespace Supermarket_Game {
namespace {

constexpr const char* kEmptyEntry = "_ _ _ _";

void PlayCorrect() {
  if (AudioManager* audio = AudioManager::current.get()) audio->PlaySound(audio->correct);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// --- the note -------------------------------------------------------------

void CardPayementController::OnEnable() {
  if (!EventManager::current) return;
  EventManager::current->SecretNumberIntroduced.Add<&CardPayementController::CheckSecretNumber>(this);
  EventManager::current->CreditCardChecked.Add<&CardPayementController::NoteComesIn>(this);
}

void CardPayementController::OnDisable() {
  if (!EventManager::current) return;
  EventManager::current->SecretNumberIntroduced.Remove<&CardPayementController::CheckSecretNumber>(this);
  EventManager::current->CreditCardChecked.Remove<&CardPayementController::NoteComesIn>(this);
}

void CardPayementController::Start() {
  // The lower bound of 1000 rules out numbers shorter than the four digits EnterNumber collects.
  _secretNumber = std::to_string(engine::Random::Range(1000, 10000));
  if (!secretNumberText) return;
  secretNumberText->SetText(_secretNumber);
  if (engine::Transform* note = secretNumberText->transform()->parent()) note->gameObject()->SetActive(false);
}

void CardPayementController::NoteComesIn() {
  engine::Transform* note = secretNumberText ? secretNumberText->transform()->parent() : nullptr;
  auto* rt = note ? note->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rt) return;
  // It waits out of sight, off its place and turned, until it is shown.
  const engine::Vec2 place = rt->anchoredPosition();
  const float turn = rt->transform()->localRotation();
  // The place and turn were read before this shift, so the tweens end exactly where the note was
  // laid out. A note at (0, 0) with no turn waits at (250, 200) turned by -90 and comes back from
  // there.
  rt->SetAnchoredPosition(place + engine::Vec2{250, 200});
  rt->transform()->SetLocalRotation(turn - 90);
  // The callback runs later, so it holds a Ref it can test instead of the raw pointer.
  engine::Ref<engine::GameObject> noteObject = note->gameObject();
  // The 0.8 s delay and the 1.0 s interval both pass before the note appears, about 1.8 s in; the
  // move and the turn then run together for 1.5 s.
  engine::Tween::Sequence()
      .SetDelay(0.8f)
      .AppendInterval(1.0f)
      .AppendCallback([noteObject] {
        if (noteObject) noteObject->SetActive(true);
      })
      .Append(ui_motion::AnchorTo(rt, place, 1.5f))
      .Join(engine::Tween::LocalRotate(rt->transform(), turn, 1.5f));
}

void CardPayementController::CheckSecretNumber(const std::string& numberInserted) {
  // A wrong number is reported too, because the terminal answers false with a shake.
  if (EventManager::current && EventManager::current->SecretNumberChecked.HasHandlers())
    EventManager::current->SecretNumberChecked(numberInserted == _secretNumber);
}

// --- the card and the phone -------------------------------------------------

void PayingObject::Start() {
  if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>())
    initPosition = {rt->anchoredPosition().x, rt->anchoredPosition().y, 0};
}

void PayingObject::BlockRaycasts(bool on) {
  if (auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>()) group->SetBlocksRaycasts(on);
}

void PayingObject::MoveBack() {
  if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>())
    ui_motion::AnchorTo(rt, {initPosition.x, initPosition.y}, 0.6f);
}

void PayingObject::OnBeginDrag(const engine::PointerEventData&) { BlockRaycasts(false); }

void PayingObject::OnDrag(const engine::PointerEventData& e) {
  if (!draggable) return;
  if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>()) rt->SetScreenPosition(e.position);
}

void PayingObject::OnEndDrag(const engine::PointerEventData&) {
  // When the terminal took the object during this drag, draggable is already false. Leaving early
  // keeps the raycasts off, as Used() left them, and starts no second move back.
  if (!draggable) return;
  BlockRaycasts(true);
  if (ReturnsWhenDropped()) MoveBack();
}

// Reached through the checked events, possibly while the drag is still going on. Clearing
// draggable makes OnDrag stop following the pointer, which would otherwise fight the move back.
void PayingObject::Used() {
  MoveBack();
  BlockRaycasts(false);
  draggable = false;
}

void CreditCard::OnEnable() {
  if (EventManager::current) EventManager::current->CreditCardChecked.Add<&CreditCard::OnChecked>(this);
}

void CreditCard::OnDisable() {
  if (EventManager::current) EventManager::current->CreditCardChecked.Remove<&CreditCard::OnChecked>(this);
}

void Mobile::OnEnable() {
  if (EventManager::current) EventManager::current->MobileChecked.Add<&Mobile::OnChecked>(this);
}

void Mobile::OnDisable() {
  if (EventManager::current) EventManager::current->MobileChecked.Remove<&Mobile::OnChecked>(this);
}

// --- the terminal -------------------------------------------------------------

void DataPhoneCard::OnEnable() {
  if (EventManager::current) EventManager::current->SecretNumberChecked.Add<&DataPhoneCard::SecretNumberChecked>(this);
}

void DataPhoneCard::OnDisable() {
  if (EventManager::current)
    EventManager::current->SecretNumberChecked.Remove<&DataPhoneCard::SecretNumberChecked>(this);
}

void DataPhoneCard::Start() {
  if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>()) ui_motion::SlideIn(rt, {0, 1500}, 1.5f);
}

// Builds the reaction but does not store it; callers assign it to `sequence`, so that the IsActive
// and Kill calls there act on it. Punch and shake start together, so with the default 0.2 s and
// 0.3 s the pair lasts 0.3 s.
engine::Sequence DataPhoneCard::React(bool shake) {
  engine::Transform* t = transform();
  engine::Sequence s = engine::Tween::Sequence();
  s.Append(engine::Tween::PunchScale(t, {punchScaleValue, punchScaleValue, 0}, punchScaleDuration, punchScaleVibration, 1));
  if (shake)
    s.Join(engine::Tween::ShakeRotation(t, shakeRotationDuration, engine::Vec3{0, 0, shakeRotationStrength},
                                        shakeRotationVibrato, 0, true));
  return s;
}

void DataPhoneCard::OnPointerEnter(const engine::PointerEventData& e) {
  // An active reaction blocks a new one, so moving the card out and in again cannot start a second
  // payment before the first has been reported.
  if (!e.dragging || !e.pointerDrag || phoneUsed_ || sequence.IsActive()) return;
  auto* payer = e.pointerDrag->GetComponent<PayingObject>();
  // A card that has paid already goes back to its place; it pays only once.
  if (!payer || !payer->draggable) return;
  // Any paying object that is not a Mobile takes the card's path.
  const bool phone = dynamic_cast<Mobile*>(payer) != nullptr;
  engine::Ref<DataPhoneCard> self = this;
  sequence = React(true);
  if (phone) {
    phoneUsed_ = true;
    sequence.OnComplete([self] {
      if (!self) return;
      self->sequence = {};  // done: the success must not finish it again
      self->SecretNumberChecked(true);
      SetShown(self->wirelessPaymentIcon, false);
      if (EventManager::current && EventManager::current->MobileChecked.HasHandlers()) EventManager::current->MobileChecked();
    });
  } else {
    // The phone gets this sound from SecretNumberChecked at the end of its reaction. The card's
    // success is still to come, so its first contact is confirmed here.
    PlayCorrect();
    sequence.OnComplete([self] {
      if (!self) return;
      self->SwitchToNumberEntry();
      if (EventManager::current && EventManager::current->CreditCardChecked.HasHandlers())
        EventManager::current->CreditCardChecked();
    });
  }
}

void DataPhoneCard::SwitchToNumberEntry() {
  // This runs from the sequence's own completion. Dropping the handle keeps the later Kill(true)
  // in SecretNumberChecked from finishing it again.
  sequence = {};
  SetShown(wirelessPaymentIcon, false);
  if (screenText) {
    screenText->gameObject()->SetActive(true);
    screenText->SetText(kEmptyEntry);
  }
  if (keyBoard) keyBoard->SetBlocksRaycasts(true);
}

void DataPhoneCard::EnterNumber(int numberPressed) {
  // The keys react only while the keypad is open.
  if (!keyBoard || !keyBoard->blocksRaycasts()) return;
  currentNumberOnScreen += std::to_string(numberPressed);
  if (screenText) screenText->SetText(currentNumberOnScreen);
  // The fourth digit submits without a confirm key: typing 4, 0, 7, 1 shows "4", "40", "407" and
  // then sends "4071".
  if (currentNumberOnScreen.size() < 4) return;
  // The entry is copied and cleared before the event goes out, so whatever the answer sets off,
  // the next try starts empty.
  const std::string entered = currentNumberOnScreen;
  currentNumberOnScreen.clear();
  if (screenText) screenText->SetText(kEmptyEntry);
  if (EventManager::current && EventManager::current->SecretNumberIntroduced.HasHandlers())
    EventManager::current->SecretNumberIntroduced(entered);
}

void DataPhoneCard::SecretNumberChecked(bool isRight) {
  // A reaction still running is finished at once: punches and shakes end
  // where they began.
  sequence.Kill(true);
  if (!isRight) {
    sequence = React(true);
    return;
  }
  PlayCorrect();
  if (screenText) screenText->gameObject()->SetActive(false);
  SetShown(checkIcon, true);
  // Paid: no more typing.
  if (keyBoard) keyBoard->SetBlocksRaycasts(false);
  // Success punches without a shake, then the terminal moves by 1500 and only then does the game
  // end. Without a RectTransform the move is left out and the game ends right after the punch.
  sequence = React(false);
  if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>())
    sequence.Append(ui_motion::AnchorBy(rt, {0, 1500}, 1.5f));
  sequence.OnComplete([] {
    if (PayTimeController::current) PayTimeController::current->EndGame();
  });
}

}  // namespace Supermarket_Game
