/*
 * Runs the choice of payment as a chain of tweens: the tray slides in, its completion calls
 * ShowChoices, and a choice starts to bob when its own slide ends. A button press enters Choose,
 * which sets chosen_, stops the tweens on the choices and builds one closing sequence. That
 * sequence's completion hides the tray and the choices and opens the chosen area. Callbacks hold
 * Refs and test them, since the component or a rectangle may be gone by then.
 */
#include "game/payment/PayOptions.hpp"

#include "engine/tween/Tween.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/payment/UiMotion.hpp"

namespace Supermarket_Game {
namespace {

constexpr engine::Vec2 kBelow{0, -1000};

void SetShown(engine::ui::RectTransform* rt, bool shown) {
  if (rt) rt->gameObject()->SetActive(shown);
}

// Runs two endless punches, one on the position keyed to the rectangle and one on the scale keyed
// to its transform, so stopping the bob takes a kill on both.
void Bob(engine::ui::RectTransform* rt) {
  engine::Tween::Punch(
      rt, [rt] { return engine::Vec3{rt->anchoredPosition().x, rt->anchoredPosition().y, 0}; },
      [rt](engine::Vec3 v) { rt->SetAnchoredPosition({v.x, v.y}); }, {0, 20, 0}, 2.5f, 1, 1)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetEase(engine::Ease::Linear);
  engine::Tween::PunchScale(rt->transform(), {0.02f, 0.02f, 0}, 2.5f, 1, 1)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetEase(engine::Ease::Linear);
}

void StopWhereItStands(engine::ui::RectTransform* rt) {
  if (!rt) return;
  engine::Tween::Kill(rt);
  engine::Tween::Kill(rt->transform());
}

// Takes the place, turn and size of `to`.
void TakePlaceOf(engine::Sequence& s, engine::ui::RectTransform* rt, engine::ui::RectTransform* to) {
  if (!rt || !to) return;
  s.Insert(0, ui_motion::AnchorTo(rt, to->anchoredPosition(), 1.2f))
      .Insert(0, engine::Tween::LocalRotate(rt->transform(), to->transform()->localRotation(), 1.2f))
      .Insert(0, ui_motion::SizeTo(rt, to->sizeDelta(), 1.2f));
}

}  // namespace

void PayOptions::Start() {
  SetShown(money.get(), false);
  SetShown(card.get(), false);
  SetShown(phone.get(), false);
  if (!Tray) return;
  engine::Ref<PayOptions> self = this;
  ui_motion::SlideIn(Tray.get(), kBelow, 1.5f).OnComplete([self] {
    if (self) self->ShowChoices();
  });
}

void PayOptions::ShowChoices() {
  if (chosen_) return;
  const engine::Ref<engine::ui::RectTransform> choices[] = {money, card, phone};
  float delay = 0;
  for (const auto& choice : choices) {
    if (choice) {
      engine::ui::RectTransform* rt = choice.get();
      SetShown(rt, true);
      ui_motion::SlideIn(rt, kBelow, 1.5f).SetDelay(delay).OnComplete([choice] {
        if (choice) Bob(choice.get());
      });
    }
    // Added even for a missing choice, so the starts stay at 0, 0.4 and 0.8 seconds whichever are
    // set.
    delay += 0.4f;
  }
}

void PayOptions::MoneyOptionSelected() { Choose(Choice::money); }
void PayOptions::CreditCardOptionSelected() { Choose(Choice::card); }
void PayOptions::PhoneOptionSelected() { Choose(Choice::phone); }

void PayOptions::Choose(Choice choice) {
  if (chosen_) return;
  chosen_ = true;
  // Slides and bobs must end before the closing tweens start, or two tweens would write the same
  // anchored position. All three are stopped, as a press can come while a later choice is still
  // sliding in.
  StopWhereItStands(money.get());
  StopWhereItStands(card.get());
  StopWhereItStands(phone.get());
  if (AudioManager::current) AudioManager::current->PlaySound(AudioManager::current->click);

  engine::Sequence s = engine::Tween::Sequence();
  auto away = [&s](const engine::Ref<engine::ui::RectTransform>& rt) {
    if (rt) s.Insert(0, ui_motion::AnchorBy(rt.get(), kBelow, 0.5f));
  };
  engine::Ref<engine::ui::RectTransform> trayTo;
  engine::Ref<engine::GameObject> area;
  switch (choice) {
    case Choice::money:
      // Cash has no destination mark: all three choices leave, and the area brings its own coins
      // and notes.
      away(money);
      away(phone);
      away(card);
      trayTo = trayMoney;
      area = MoneyOptionArea;
      break;
    case Choice::card:
      away(money);
      away(phone);
      TakePlaceOf(s, card.get(), cardDestination.get());
      trayTo = TrayCard;
      area = CardOptionArea;
      break;
    case Choice::phone:
      away(money);
      away(card);
      TakePlaceOf(s, phone.get(), phoneDestination.get());
      trayTo = TrayPhone;
      area = PhoneOptionArea;
      break;
  }
  // Everything is inserted at 0 and runs together: the unchosen leave in 0.5 seconds while the
  // tray takes 1.2, so the panel opens after about 1.2 seconds.
  if (Tray && trayTo) s.Insert(0, ui_motion::AnchorTo(Tray.get(), trayTo->anchoredPosition(), 1.2f));
  engine::Ref<PayOptions> self = this;
  s.OnComplete([self, area] {
    if (!self) return;
    // The chosen choice now lies where the panel's own card or phone
    // waits: the panel takes over from it.
    SetShown(self->Tray.get(), false);
    SetShown(self->money.get(), false);
    SetShown(self->card.get(), false);
    SetShown(self->phone.get(), false);
    if (area) area->SetActive(true);
  });
}

}  // namespace Supermarket_Game
