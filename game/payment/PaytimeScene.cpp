// The payment: the counter with the cashier, the card terminal on the
// right, the tray with the three ways to pay sliding in at the bottom, and
// the three panels that open from it.
#include <string>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/payment/CardPayment.hpp"
#include "game/payment/MoneyPayment.hpp"
#include "game/payment/PayOptions.hpp"
#include "game/payment/PayTimeController.hpp"

namespace Supermarket_Game {
namespace {

const engine::Color kInk = engine::Color::FromBytes(59, 42, 74);

engine::ui::RectTransform* Rect(engine::Component* c) { return c->gameObject()->GetComponent<engine::ui::RectTransform>(); }

// An invisible rectangle that only marks a place, turn and size.
engine::ui::RectTransform* Mark(engine::Transform* canvas, std::string name, engine::Vec2 at, engine::Vec2 size,
                                float turn = 0) {
  engine::GameObject* go = engine::ui::CreateElement(std::move(name), canvas);
  auto* rt = go->GetComponent<engine::ui::RectTransform>();
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  go->transform()->SetLocalRotation(turn);
  return rt;
}

// A panel over the whole screen, closed until its choice is made.
engine::GameObject* Area(engine::Transform* canvas, std::string name) {
  engine::GameObject* go = engine::ui::CreateElement(std::move(name), canvas);
  auto* rt = go->GetComponent<engine::ui::RectTransform>();
  // Anchored corner to corner with no extra size, the panel fills the canvas and shares its
  // centre. A centred child therefore lies at the same spot as a centred child of the canvas,
  // which is what lets BuildCard and BuildPhone copy positions from the marks.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  return go;
}

// Hands the price text back to the caller because it goes to PayTimeController's payMachineText,
// while the other parts are wired to DataPhoneCard inside BuildTerminal.
struct Terminal {
  DataPhoneCard* terminal;
  engine::ui::Text* price;
};

// A punch adds its strength to the scale: 1.2 on a terminal at scale 1 would
// make it 2.2 times its size. The terminal's object is held at this scale and
// its art drawn inside at the inverse, so the punch peaks at 1 + 1.2 / 8,
// about 1.15 times: a nudge.
constexpr float kTerminalHoldScale = 8;
constexpr float kTerminalArtScale = 0.72f;

// The terminal's picture is 320x560; its parts sit where the picture has them.
Terminal BuildTerminal(engine::Transform* canvas) {
  engine::GameObject* holder = engine::ui::CreateElement("Terminal", canvas);
  auto* held = holder->GetComponent<engine::ui::RectTransform>();
  held->SetAnchoredPosition({440, -10});
  // The hold scale multiplies this again: 320 * 0.72 / 8 = 28.8 wide, shown 230.4 wide, and 560
  // becomes 50.4, shown 403.2. The rectangle thus covers just the art inside it, which is scaled
  // by the same 0.09 below.
  held->SetSizeDelta(engine::Vec2{320, 560} * (kTerminalArtScale / kTerminalHoldScale));
  holder->transform()->SetLocalScale({kTerminalHoldScale, kTerminalHoldScale, 1});
  auto* terminal = holder->AddComponent<DataPhoneCard>();
  auto* body = kit::MakeImage(holder->transform(), "TerminalArt", "terminal", kit::kCenter, {0, 0}, {320, 560});
  const float art = kTerminalArtScale / kTerminalHoldScale;
  body->transform()->SetLocalScale({art, art, 1});
  engine::Transform* t = body->transform();
  auto* contactless = kit::MakeImage(t, "Contactless", "terminal_contactless", kit::kCenter, {0, 0}, {320, 560});
  contactless->SetRaycastTarget(false);
  terminal->wirelessPaymentIcon = contactless->gameObject();
  auto* price = kit::MakeText(t, "Price", "0", kit::kCenter, {-70, 186}, {140, 50}, 46, kInk);
  terminal->screenText = kit::MakeText(t, "Entry", "_ _ _ _", kit::kCenter, {0, 125}, {240, 70}, 56, kInk);
  // The entry and the tick share the display: they reach from 90 to 160 and from 75 to 205 above
  // the centre, so they would overlap if both were shown. Both start hidden, and DataPhoneCard
  // holds them through its fields.
  terminal->screenText->gameObject()->SetActive(false);
  auto* tick = kit::MakeImage(t, "Paid", "paid_tick", kit::kCenter, {0, 140}, {130, 130});
  tick->SetRaycastTarget(false);
  terminal->checkIcon = tick->gameObject();
  tick->gameObject()->SetActive(false);

  auto* keypad = kit::MakeImage(t, "Keypad", "", kit::kCenter, {0, -99}, {296, 322});
  keypad->SetColor({1, 1, 1, 0});
  auto* group = keypad->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  // The keys take no touches until this is turned on; PlayPaytime also reads it as the sign that
  // the number can be typed.
  group->SetBlocksRaycasts(false);
  terminal->keyBoard = group;
  // -1 is the key that clears the entry and -2 leaves a gap; negative values cannot clash with the
  // digits 0 to 9.
  const int layout[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-1, 0, -2}};
  engine::Ref<DataPhoneCard> owner = terminal;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int key = layout[row][col];
      if (key == -2) continue;
      // The sprite name is also the object's name, and TypeSecret finds a digit's key by it, such
      // as key_7.
      const std::string sprite = key == -1 ? "key_clear" : "key_" + std::to_string(key);
      // Columns are 98 apart and rows 80, counted from the pad's centre: 7, in row 2 and column 0,
      // lands at (-98, -40), and 0 at (0, -120). The 90x76 keys together span 286x316, inside the
      // 296x322 pad.
      const engine::Vec2 at{-98.0f + 98.0f * static_cast<float>(col), 120.0f - 80.0f * static_cast<float>(row)};
      auto* button = kit::MakeButton(keypad->transform(), sprite, sprite, kit::kCenter, at, {90, 76});
      button->onClick.Add(
          button, [owner, key] {
            if (!owner) return;
            // The rub-out key starts the number again.
            if (key < 0) {
              owner->currentNumberOnScreen.clear();
              if (owner->screenText) owner->screenText->SetText("_ _ _ _");
              return;
            }
            owner->EnterNumber(key);
          },
          button);
    }
  }
  return {terminal, price};
}

void BuildCash(engine::Transform* canvas, PayOptions& options, engine::GameObject* bubble) {
  engine::GameObject* area = Area(canvas, "MoneyOptionArea");
  auto* cash = area->AddComponent<MoneyPaymentOption>();
  cash->vendorText = bubble;
  struct Kind {
    const char* name;
    const char* sprite;
    int value;
    engine::Vec2 at, size;
    float worldScale;
  } kinds[] = {
      {"Coin1", "coin_1", 1, {110, 95}, {130, 130}, 0.6f},
      {"Coin2", "coin_2", 2, {275, 95}, {150, 150}, 0.6f},
      {"Note5", "note_5", 5, {480, 95}, {240, 128}, 0.6f},
      {"Note10", "note_10", 10, {760, 95}, {240, 128}, 0.6f},
  };
  // Must stay in the order of kinds, because i walks both together: Coin1 goes to coin1Option and
  // Note10 to note10Option. A new kind needs a slot here too, or the index runs past the end.
  engine::Ref<engine::ui::RectTransform>* slots[] = {&cash->coin1Option, &cash->coin2Option, &cash->note5Option,
                                                    &cash->note10Option};
  int i = 0;
  for (const auto& k : kinds) {
    // What lands on the counter: a copy of this, made at each payment.
    auto* model = kit::MakeSprite(std::string(k.name) + "Money", k.sprite, {0, 0, 0}, "Items");
    model->transform()->SetLocalScale({k.worldScale, k.worldScale, 1});
    model->gameObject()->SetActive(false);

    auto* image = kit::MakeImage(area->transform(), k.name, k.sprite, kit::kBottomLeft, k.at, k.size);
    // The table gives the centre of the picture, so the pivot moves to the middle and the position
    // is set again for it. Coin1, 130 wide at x 110, then spans 45 to 175 from its anchor.
    image->rectTransform()->SetPivot({0.5f, 0.5f});
    image->rectTransform()->SetAnchoredPosition(k.at);
    auto* money = image->gameObject()->AddComponent<Money>();
    money->moneyValue = k.value;
    money->GO_Money = model->gameObject();
    *slots[i++] = image->rectTransform();
  }
  area->SetActive(false);
  options.MoneyOptionArea = area;
}

void BuildCard(engine::Transform* canvas, PayOptions& options, engine::ui::RectTransform* place) {
  engine::GameObject* area = Area(canvas, "CardOptionArea");
  // On the wall between the cashier and the terminal, clear of both.
  auto* note = kit::MakeImage(area->transform(), "Note", "pin_note", kit::kCenter, {80, 150}, {260, 225});
  note->transform()->SetLocalRotation(-4);
  auto* secret = area->AddComponent<CardPayementController>();
  secret->secretNumberText = kit::MakeText(note->transform(), "SecretNumber", "", kit::kCenter, {0, -8}, {230, 80}, 60, kInk);

  // The place is the same mark the chosen card slides to in PayOptions::Choose, so this card takes
  // over at that position, size and turn without a jump.
  auto* card = kit::MakeImage(area->transform(), "Card", "card", kit::kCenter, place->anchoredPosition(), place->sizeDelta());
  card->transform()->SetLocalRotation(place->transform()->localRotation());
  card->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  card->gameObject()->AddComponent<CreditCard>();
  area->SetActive(false);
  options.CardOptionArea = area;
}

// Same handover as in BuildCard: the phone copies the mark that the phone choice ends on, here
// (10, -150), 170x304, turned by -8.
void BuildPhone(engine::Transform* canvas, PayOptions& options, engine::ui::RectTransform* place) {
  engine::GameObject* area = Area(canvas, "PhoneOptionArea");
  auto* phone = kit::MakeImage(area->transform(), "Phone", "phone", kit::kCenter, place->anchoredPosition(), place->sizeDelta());
  phone->transform()->SetLocalRotation(place->transform()->localRotation());
  phone->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  phone->gameObject()->AddComponent<Mobile>();
  area->SetActive(false);
  options.PhoneOptionArea = area;
}

}  // namespace

// Order matters here: the canvas comes before the elements on it, the marks before BuildCard and
// BuildPhone read them, and the bubble before BuildCash is given it. The controller and the
// options are filled through their public fields, which their Start methods read.
void BuildPaytimeScene(engine::Scene&) {
  kit::MakeCamera(kit::kSky);
  auto* controller = engine::GameObject::Create("PayTimeController")->AddComponent<PayTimeController>();
  controller->colorLista = engine::Color::FromBytes(225, 190, 231);
  kit::MakeSprite("Background", "pay_bg", {0, 0, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});
  kit::MakeSprite("Cashier", "cashier", {-3.6f, -1.1f, 0}, "Default");
  engine::GameObject* counter = engine::GameObject::Create("MoneyPlace");
  // Cash lands within 0.4 units of this point, since MoneySelected adds a random spread: x from
  // -1.0 to -0.2 and y from -1.6 to -0.8.
  counter->transform()->SetPosition({-0.6f, -1.2f, 0});
  controller->moneyPlaceHolder = counter->transform();

  engine::Transform* canvas = kit::MakeCanvas();
  // The cashier's bubble: bubble / its text's holder / the text.
  auto* bubble = kit::MakeImage(canvas, "VendorBubble", "bubble", kit::kCenter, {-230, 215}, {230, 205});
  // The layer between bubble and text is needed: PayTimeController::Start hides the grandparent of
  // the text, so without this holder the canvas itself would be switched off.
  engine::GameObject* holder = engine::ui::CreateElement("Content", bubble->transform());
  holder->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({230, 205});
  controller->vendorText = kit::MakeText(holder->transform(), "VendorText", "0", kit::kCenter, {10, 20}, {180, 110}, 80, kInk);

  const Terminal terminal = BuildTerminal(canvas);
  controller->payMachineText = terminal.price;

  auto* options = engine::GameObject::Create("PayOptions")->AddComponent<PayOptions>();
  options->Tray = Rect(kit::MakeImage(canvas, "Tray", "tray", kit::kCenter, {-170, -225}, {760, 264}));
  // The tray leaves downwards whichever way is chosen. Its top edge ends at -700 + 132 = -568,
  // below the -360 edge of a 720-high layout.
  options->trayMoney = Mark(canvas, "TrayMoney", {-170, -700}, {760, 264});
  options->TrayCard = Mark(canvas, "TrayCard", {-170, -700}, {760, 264});
  options->TrayPhone = Mark(canvas, "TrayPhone", {-170, -700}, {760, 264});
  // The card and the phone wait on the counter top, right of the till and
  // below the note, where the child's finger can fetch them.
  options->cardDestination = Mark(canvas, "CardDestination", {10, -185}, {300, 194}, 8);
  options->phoneDestination = Mark(canvas, "PhoneDestination", {10, -150}, {170, 304}, -8);

  struct Choice {
    const char* name;
    const char* sprite;
    float x;
    void (PayOptions::*pick)();
    engine::Ref<engine::ui::RectTransform> PayOptions::*slot;
  } choices[] = {
      {"PayCash", "choice_cash", -420, &PayOptions::MoneyOptionSelected, &PayOptions::money},
      {"PayCard", "choice_card", -170, &PayOptions::CreditCardOptionSelected, &PayOptions::card},
      {"PayPhone", "choice_phone", 80, &PayOptions::PhoneOptionSelected, &PayOptions::phone},
  };
  engine::Ref<PayOptions> owner = options;
  for (const auto& c : choices) {
    // The place given here is where the slide ends; SlideIn starts the button 1000 lower, at
    // -1205. The x values step by 250 around the tray's centre at -170.
    auto* button = kit::MakeButton(canvas, c.name, c.sprite, kit::kCenter, {c.x, -205}, {200, 200});
    // Copied out because the press comes after choices, a local array, is gone.
    const auto pick = c.pick;
    button->onClick.Add(
        button, [owner, pick] {
          if (owner) (owner.get()->*pick)();
        },
        button);
    options->*c.slot = Rect(button);
  }

  BuildCash(canvas, *options, bubble->gameObject());
  BuildCard(canvas, *options, options->cardDestination.get());
  BuildPhone(canvas, *options, options->phoneDestination.get());
}

}  // namespace Supermarket_Game
