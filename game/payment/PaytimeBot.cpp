// The bot at the payment: it picks cash, card or phone as its seed draws,
// pays exactly in cash, drags the card or the phone onto the terminal and
// types the secret number, now and then wrongly first.
#include <initializer_list>
#include <string>

#include "engine/render/Screen.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/payment/CardPayment.hpp"
#include "game/payment/MoneyPayment.hpp"
#include "game/payment/PayTimeController.hpp"

namespace Supermarket_Game {
namespace {

engine::GameObject* Shown(const char* name) { return engine::GameObject::Find(name); }

// Whether a child sees the whole button: one still sliding in from below
// the screen is not there to be tapped yet. (Canvas units are screen pixels
// on the 1280x720 layout.)
bool InView(engine::GameObject* go) {
  const auto at = bot::Autoplay::ScreenOf(go);
  auto* rt = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!at || !rt) return false;
  const engine::Vec2 half = rt->sizeDelta() * 0.5f;
  return at->x - half.x >= 0 && at->y - half.y >= 0 && at->x + half.x <= static_cast<float>(engine::Screen::width()) &&
         at->y + half.y <= static_cast<float>(engine::Screen::height());
}

bool AllInView(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (!InView(Shown(name))) return false;
  return true;
}

void DragOnto(bot::Autoplay& b, engine::GameObject* what, engine::GameObject* onto) {
  auto from = bot::Autoplay::ScreenOf(what);
  auto to = bot::Autoplay::ScreenOf(onto);
  if (!from || !to) {
    b.Wait(0.3f);
    return;
  }
  b.Drag(*from, *to, 0.9f);
  b.Wait(1.0f);
}

void PayCash(bot::Autoplay& b, PayTimeController& pay) {
  const struct {
    const char* name;
    int value;
  } money[] = {{"Note10", 10}, {"Note5", 5}, {"Coin2", 2}, {"Coin1", 1}};
  if (!AllInView({"Coin1", "Coin2", "Note5", "Note10"})) {
    b.Wait(0.3f);
    return;
  }
  // Mostly the biggest that fits, sometimes a smaller one, as a child would.
  for (const auto& m : money) {
    if (m.value > pay.Left() || (m.value > 1 && b.Chance(0.3f))) continue;
    engine::GameObject* button = Shown(m.name);
    if (!button) break;
    b.Wait(0.6f + 0.4f * b.Value());
    if (b.Chance(0.5f)) {
      b.TapObject(button);
    } else if (auto from = bot::Autoplay::ScreenOf(button)) {
      b.Drag(*from, {*from + engine::Vec2{-80.0f * b.Value(), 330}}, 0.7f);
    }
    return;
  }
  b.Wait(0.3f);
}

void TypeSecret(bot::Autoplay& b, DataPhoneCard& terminal) {
  const auto* note = engine::FindObjectOfType<CardPayementController>();
  if (!note || note->_secretNumber.size() != 4) {
    b.Wait(0.3f);
    return;
  }
  std::string number = note->_secretNumber;
  // Now and then a finger slips on the last digit.
  if (b.Chance(0.3f)) number.back() = static_cast<char>('0' + (number.back() - '0' + 1) % 10);
  b.Wait(2.5f);  // the note comes in
  for (char digit : number) {
    if (engine::GameObject* key = Shown(("key_" + std::string(1, digit)).c_str())) b.TapObject(key);
    b.Wait(0.35f);
  }
  (void)terminal;
  b.Wait(1.0f);
}

void PlayPaytime(bot::Autoplay& b) {
  PayTimeController* pay = PayTimeController::current.get();
  DataPhoneCard* terminal = engine::FindObjectOfType<DataPhoneCard>();
  if (!pay || !terminal) {
    b.Wait(0.3f);
    return;
  }
  if (Shown("MoneyOptionArea")) return PayCash(b, *pay);
  if (Shown("CardOptionArea")) {
    if (terminal->keyBoard && terminal->keyBoard->blocksRaycasts()) return TypeSecret(b, *terminal);
    if (terminal->sequence.IsActive() || !Shown("Card")) return b.Wait(0.3f);
    return DragOnto(b, Shown("Card"), terminal->gameObject());
  }
  if (Shown("PhoneOptionArea")) {
    auto* phone = engine::FindObjectOfType<Mobile>();
    if (!phone || !phone->draggable) return b.Wait(0.5f);
    return DragOnto(b, phone->gameObject(), terminal->gameObject());
  }
  // The tray: wait until the three choices have come into view, look at
  // them for a moment, then pick one.
  if (!AllInView({"PayCash", "PayCard", "PayPhone"})) return b.Wait(0.3f);
  const char* choices[] = {"PayCash", "PayCard", "PayPhone"};
  engine::GameObject* choice = Shown(choices[b.Range(0, 3)]);
  // Where it shows now; it only bobs from here on.
  const auto at = bot::Autoplay::ScreenOf(choice);
  b.Wait(0.4f + 0.6f * b.Value());
  if (at) b.Tap(*at);
  b.Wait(1.6f);
}

}  // namespace

void RegisterPaytimeBot() { bot::Autoplay::RegisterPlayer(Scenes::paytime, PlayPaytime); }

}  // namespace Supermarket_Game
