/*
 * Builds the grown-ups area in code and wires its buttons to ParentalController. BuildGrownUpsArea
 * makes the canvas and controller, then the rating question, the gate and the menu, and leaves the
 * area switched off until the corner button turns it on. The builders store their panels and
 * animators in the controller, which later shows, shrinks and hides them. Words come from table
 * keys through MakeTableText, so they need the texts container. Press handlers hold engine::Ref
 * handles and test them before use.
 */
#include "game/parental/GrownUpsArea.hpp"

#include <array>
#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/parental/GameTextsContainerParental.hpp"
#include "game/parental/GrownUpsSounds.hpp"
#include "game/parental/ParentalController.hpp"
#include "game/parental/SetTextParental.hpp"
#include "game/rate/PoUpRate.hpp"

namespace Supermarket_Game {
namespace {

const engine::Color kInk = engine::Color::FromBytes(59, 42, 74);

// Grows from 0.7 to 1.04 in 0.22 s, then settles to 1 by 0.3 s; the overshoot gives the pop.
std::shared_ptr<const engine::AnimationClip> OpenClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Open");
  clip->AddTrack("", engine::AnimProperty::Scale)
      .Key(0, engine::Vec3{0.7f, 0.7f, 1})
      .Key(0.22f, engine::Vec3{1.04f, 1.04f, 1}, engine::Ease::OutQuad)
      .Key(0.3f, engine::Vec3{1, 1, 1});
  return clip;
}

// Its 0.2 s must match kCloseSeconds in ParentalController.cpp, the delay after which the panel or
// the whole area is switched off. A longer clip would be cut short.
std::shared_ptr<const engine::AnimationClip> CloseClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Close");
  clip->AddTrack("", engine::AnimProperty::Scale)
      .Key(0, engine::Vec3{1, 1, 1})
      .Key(0.2f, engine::Vec3{0, 0, 1}, engine::Ease::InBack);
  return clip;
}

// Pops in when enabled; "CloseTrigger" shrinks it away in 0.2 s.
engine::Animator* AddPanelAnimator(engine::GameObject* panel) {
  // Both clips are built once and shared by the gate and the menu, so a change to either shows in
  // both panels.
  static const auto open = OpenClip();
  static const auto close = CloseClip();
  auto* animator = panel->AddComponent<engine::Animator>();
  animator->AddState(open);
  animator->AddState(close);
  animator->BindTrigger("CloseTrigger", "Close");
  animator->SetDefaultState("Open");
  return animator;
}

engine::ui::RectTransform* Rect(engine::Component* c) { return c->gameObject()->GetComponent<engine::ui::RectTransform>(); }

engine::GameObject* Stretch(engine::Transform* parent, std::string name) {
  engine::GameObject* go = engine::ui::CreateElement(std::move(name), parent);
  auto* rt = go->GetComponent<engine::ui::RectTransform>();
  // Anchors at opposite corners with a zero size delta make the element exactly as large as its
  // parent, whatever the screen size.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  return go;
}

template <class F>
engine::ui::Button* Pressable(engine::ui::Button* button, F action) {
  // Takes a callable with captured values, for presses that need a digit, a language or a method
  // pointer; plain method calls are bound directly with onClick.Add.
  button->onClick.Add(button, std::move(action), button);
  return button;
}

// A link button of the menu's column: coloured pill, glyph, table text.
engine::ui::Button* WideButton(engine::Transform* parent, std::string name, const char* sprite, const char* icon,
                               std::string key) {
  auto* button = kit::MakeButton(parent, name, sprite, kit::kCenter, {0, 0}, {420, 100});
  // Lets the pill art stretch to the full 420 by 100 instead of keeping its own proportions.
  button->gameObject()->GetComponent<engine::ui::Image>()->SetPreserveAspect(false);
  // The glyph ignores presses, so a tap on it reaches the button underneath.
  kit::MakeImage(button->transform(), name + "Icon", icon, kit::kCenter, {-160, 4}, {64, 64})->SetRaycastTarget(false);
  MakeTableText(button->transform(), name + "Text", std::move(key), 40, 6, 300, 80, 34);
  return button;
}

// Makes the year gate: a card with a lock, two lines of text, the entry field and ten digit keys.
// It hands the controller numeros, _animNumeros and solution, which the controller uses to show
// the gate, shrink it and print the digits typed.
void BuildGate(ParentalController& gate, engine::Transform* safe) {
  auto* card = kit::MakeImage(safe, "Numeros", "gu_card_gate", kit::kCenter, {0, 0}, {700, 620});
  engine::GameObject* panel = card->gameObject();
  gate.numeros = panel;
  gate._animNumeros = AddPanelAnimator(panel);
  engine::Transform* t = card->transform();
  kit::MakeImage(t, "Lock", "gu_lock", kit::kCenter, {-250, 240}, {96, 103})->SetRaycastTarget(false);
  MakeTableText(t, "GateTitle", "GATE_TITLE", 20, 240, 440, 80, 52, true);
  MakeTableText(t, "GateAsk", "GATE_ASK", 0, 140, 600, 70, 36);
  kit::MakeImage(t, "Entry", "gu_entry", kit::kCenter, {0, 50}, {420, 110})->SetRaycastTarget(false);
  gate.solution = kit::MakeText(t, "Solution", "", kit::kCenter, {0, 52}, {400, 100}, 72, kInk);

  engine::Ref<ParentalController> owner = &gate;
  for (int k = 0; k < 10; ++k) {
    const int digit = (k + 1) % 10;  // 1 2 3 4 5 / 6 7 8 9 0
    // Two rows of five, 120 apart and centred on the card. For k = 7 the digit is 8, x is -240 +
    // 120 * 2 = 0 and y is -205, the lower row.
    const float x = -240.0f + 120.0f * static_cast<float>(k % 5);
    const float y = k < 5 ? -90.0f : -205.0f;
    const std::string name = "Key" + std::to_string(digit);
    auto* key = kit::MakeButton(t, name, "gu_key", kit::kCenter, {x, y}, {110, 103});
    kit::MakeText(key->transform(), name + "Label", std::to_string(digit), kit::kCenter, {0, 6}, {100, 90}, 60, kInk);
    // The digit is captured by value, so each key keeps its own after the loop moves on.
    Pressable(key, [owner, digit] {
      if (owner) owner->PutChar(digit);
    });
  }
  auto* close = kit::MakeButton(t, "CloseGate", "ui_button_close", kit::kCenter, {300, 262}, {92, 92});
  close->onClick.Add<&ParentalController::CloseNumeros>(&gate);
}

// Makes the menu shown once the gate is passed: links on the left, social buttons, language chips
// and the rating button on the right. The popup must already exist, because the rating button's
// handler keeps a handle to it.
void BuildInfo(ParentalController& menu, engine::Transform* safe, engine::GameObject* popup) {
  auto* card = kit::MakeImage(safe, "Info", "gu_card_menu", kit::kCenter, {0, 0}, {1060, 660});
  engine::GameObject* panel = card->gameObject();
  menu.info = panel;
  menu._animInfo = AddPanelAnimator(panel);
  // Lets the rating button switch off input to the whole menu while the question is up.
  auto* lock = panel->AddComponent<engine::ui::CanvasGroup>();
  engine::Transform* t = card->transform();
  MakeTableText(t, "MenuTitle", "MENU_TITLE", 0, 262, 700, 80, 54, true);

  // The column of links, laid out anew each time the menu opens.
  engine::GameObject* column = engine::ui::CreateElement("Links", t);
  auto* columnRect = column->GetComponent<engine::ui::RectTransform>();
  // Both anchors are the same point, so the size delta below is the column's real size and an
  // anchored position of {0, 0} puts it in place. ParentalController::ResetColumn relies on this
  // when it zeroes that position.
  columnRect->SetAnchors({0.27f, 0.44f}, {0.27f, 0.44f});
  columnRect->SetSizeDelta({440, 460});
  auto* hlg = column->AddComponent<engine::ui::VerticalLayoutGroup>();
  // Four buttons of 100 and three gaps of 14 take 442 of the column's 460; a fifth button would
  // not fit at this size.
  hlg->SetSpacing(14);
  hlg->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  hlg->SetChildForceExpand(false, false);
  // The controller switches this layout group off and on again to make it place the buttons
  // afresh.
  menu.hlg = hlg;
  struct Link {
    const char* name;
    const char* sprite;
    const char* icon;
    const char* key;
    void (ParentalController::*open)();
  } links[] = {
      {"RateApp", "gu_button_yellow", "gu_icon_star", "MENU_RATE", &ParentalController::RateApp},
      {"MoreGames", "gu_button_purple", "gu_icon_games", "MENU_MORE", &ParentalController::MoreGames},
      {"Website", "gu_button_blue", "gu_icon_globe", "MENU_WEB", &ParentalController::OpenMarvlo},
      {"Privacy", "gu_button_green", "gu_icon_shield", "MENU_PRIVACY", &ParentalController::OpenPrivacy},
  };
  engine::Ref<ParentalController> owner = &menu;
  for (const Link& l : links) {
    // Copies the method pointer into the handler, since the links array is gone once this function
    // returns.
    const auto open = l.open;
    Pressable(WideButton(column->transform(), l.name, l.sprite, l.icon, l.key), [owner, open] {
      if (owner) (owner.get()->*open)();
    });
  }

  MakeTableText(t, "Follow", "MENU_FOLLOW", 240, 170, 420, 50, 36);
  struct Social {
    const char* name;
    const char* sprite;
    void (ParentalController::*open)();
  } socials[] = {
      {"Twitter", "gu_social_bird", &ParentalController::OpenTwitter},
      {"Facebook", "gu_social_f", &ParentalController::OpenFacebook},
      {"Instagram", "gu_social_camera", &ParentalController::OpenInstagram},
      {"Tiktok", "gu_social_note", &ParentalController::OpenTiktok},
  };
  // The four buttons stand at 75, 185, 295 and 405, centred on 240 like the heading above them.
  float x = 75;
  for (const Social& s : socials) {
    const auto open = s.open;
    Pressable(kit::MakeButton(t, s.name, s.sprite, kit::kCenter, {x, 95}, {96, 96}), [owner, open] {
      if (owner) (owner.get()->*open)();
    });
    x += 110;
  }

  MakeTableText(t, "Language", "MENU_LANGUAGE", 240, 10, 420, 50, 36);
  // The chooser: the chosen language's chip is lit; the choice is stored.
  auto chips = std::make_shared<std::array<engine::Ref<engine::ui::Image>, 5>>();
  // The index is also the LanguageCode value, so this loop, the chips array and LanguageLabel must
  // all keep the enum's order. Three chips go on the first row at 100, 240 and 380; the last two
  // are shifted by 70 to 170 and 310, which keeps both rows centred on 240.
  for (int i = 0; i < 5; ++i) {
    const float cx = 100.0f + 140.0f * static_cast<float>(i % 3);
    const float cy = i < 3 ? -50.0f : -120.0f;
    const std::string name = "Lang" + std::string(LanguageName(static_cast<LanguageCode>(i)));
    auto* chip = kit::MakeButton(t, name, "gu_chip", kit::kCenter, {cx + (i < 3 ? 0.0f : 70.0f), cy}, {132, 60});
    (*chips)[static_cast<std::size_t>(i)] = chip->gameObject()->GetComponent<engine::ui::Image>();
    (*chips)[static_cast<std::size_t>(i)]->SetPreserveAspect(false);
    kit::MakeText(chip->transform(), name + "Text", LanguageLabel(i), kit::kCenter, {0, 3}, {128, 56}, 26, kInk);
    // The true stores the choice, unlike the number keys in GameTextsContainerParental::Update.
    Pressable(chip, [i] {
      PlayGrownUpsSound(GrownUpsSound::Link);
      if (auto texts = GameTextsContainerParental::Instance) texts->SetLanguage(static_cast<LanguageCode>(i), true);
    });
  }
  // Keeps the lit chip in step with the language, however it changed.
  class ChipLight : public engine::Component {
   public:
    // Shared with the builder, which fills it before handing it over; entry i belongs to language
    // i.
    std::shared_ptr<std::array<engine::Ref<engine::ui::Image>, 5>> chips;

   protected:
    // Reads the language every frame rather than on a chip press, so changes made by the number
    // keys light the right chip too. Without a texts container every chip is unlit.
    void LateUpdate() override {
      const auto texts = GameTextsContainerParental::Instance;
      for (std::size_t i = 0; i < chips->size(); ++i) {
        const bool on = texts && static_cast<std::size_t>(texts->language_) == i;
        if ((*chips)[i]) (*chips)[i]->SetSprite(engine::Sprites::Find(on ? "gu_chip_on" : "gu_chip"));
      }
    }
  };
  panel->AddComponent<ChipLight>()->chips = chips;

  auto* like = WideButton(t, "Enjoying", "gu_button_grey", "gu_icon_heart", "MENU_LIKE");
  // WideButton puts its button at the centre at full size, so here it is shrunk to 378 by 90 and
  // moved below the chips.
  like->transform()->SetLocalScale({0.9f, 0.9f, 1});
  Rect(like)->SetAnchoredPosition({240, -205});
  engine::Ref<engine::GameObject> question = popup;
  engine::Ref<engine::ui::CanvasGroup> menuLock = lock;
  Pressable(like, [question, menuLock] {
    if (!question) return;
    // The menu is locked before the question appears, and the callback that unlocks it is handed
    // over before the panel is activated. Without that callback the menu would stay dead after the
    // question.
    if (menuLock) menuLock->SetInteractable(false);
    question->GetComponent<PoUpRate>()->Inizialize([menuLock] {
      if (menuLock) menuLock->SetInteractable(true);
    });
    question->SetActive(true);
  });
  MakeTableText(t, "Note", "MENU_NOTE", 0, -285, 900, 40, 26);

  auto* close = kit::MakeButton(t, "CloseMenu", "ui_button_close", kit::kCenter, {470, 282}, {92, 92});
  close->onClick.Add<&ParentalController::CloseInfo>(&menu);
}

// Makes the rating question with its yes and no buttons bound to PoUpRate, and returns the card
// switched off. The menu's rating button is what activates it.
engine::GameObject* BuildQuestion(engine::Transform* safe) {
  auto* card = kit::MakeImage(safe, "PopUpRate", "gu_card_popup", kit::kCenter, {0, 0}, {620, 400});
  engine::Transform* t = card->transform();
  auto* popup = card->gameObject()->AddComponent<PoUpRate>();
  kit::MakeImage(t, "Heart", "gu_icon_heart", kit::kCenter, {0, 140}, {90, 90})->SetRaycastTarget(false);
  MakeTableText(t, "PopUpText", "POPUP_TEXT", 0, 30, 520, 120, 38);
  auto* yes = kit::MakeButton(t, "PopUpYes", "gu_button_green", kit::kCenter, {-140, -110}, {250, 90});
  yes->gameObject()->GetComponent<engine::ui::Image>()->SetPreserveAspect(false);
  MakeTableText(yes->transform(), "PopUpYesText", "POPUP_YES", 0, 5, 230, 70, 30);
  yes->onClick.Add<&PoUpRate::Yes>(popup);
  auto* no = kit::MakeButton(t, "PopUpNo", "gu_button_grey", kit::kCenter, {140, -110}, {250, 90});
  no->gameObject()->GetComponent<engine::ui::Image>()->SetPreserveAspect(false);
  MakeTableText(no->transform(), "PopUpNoText", "POPUP_NO", 0, 5, 230, 70, 30);
  no->onClick.Add<&PoUpRate::No>(popup);
  card->gameObject()->SetActive(false);
  return card->gameObject();
}

}  // namespace

// Indexed by LanguageCode value: 3 gives "Português" and 4 "Italiano". Anything outside 0 to 4
// gives "English".
std::string LanguageLabel(int language) {
  static const char* kLabels[] = {"English", "Español", "Français", "Português", "Italiano"};
  return language >= 0 && language < 5 ? kLabels[language] : "English";
}

engine::GameObject* MakeTableText(engine::Transform* parent, std::string name, std::string key, float x, float y,
                                  float width, float height, float fontSize, bool onColour) {
  // The label starts empty; the SetTextParental added below gets the key and supplies the words.
  // On coloured art the text is white with an ink outline, elsewhere plain ink.
  auto* label = kit::MakeText(parent, std::move(name), "", kit::kCenter, {x, y}, {width, height}, fontSize,
                              onColour ? engine::Color::White() : kInk);
  if (onColour) label->SetOutline(4, kInk);
  label->gameObject()->AddComponent<SetTextParental>()->textCode = std::move(key);
  return label->gameObject();
}

ParentalController* BuildGrownUpsArea(engine::Transform* menuCanvas) {
  // An existing container is kept, along with the language it already holds.
  if (!GameTextsContainerParental::Instance)
    engine::GameObject::Create("GrownUpsTexts")->AddComponent<GameTextsContainerParental>();

  engine::Transform* canvas = kit::MakeCanvas("GrownUps", 50);
  engine::GameObject* area = canvas->gameObject();
  auto* controller = area->AddComponent<ParentalController>();

  // Added before the cards so that it lies behind them: a press beside a card lands here and
  // closes the area, while a press on a card does not.
  auto* dim = Stretch(canvas, "Background")->AddComponent<engine::ui::Image>();
  dim->SetColor(engine::Color::FromBytes(40, 28, 56, 150));
  dim->gameObject()->AddComponent<engine::ui::Button>()->onClick.Add<&ParentalController::CloseFromBackground>(controller);

  engine::GameObject* safe = Stretch(canvas, "Safe");
  safe->AddComponent<engine::ui::SafeAreaFitter>();
  // Built first so the menu can wire to it; moved on top of the menu below.
  engine::GameObject* question = BuildQuestion(safe->transform());
  BuildGate(*controller, safe->transform());
  BuildInfo(*controller, safe->transform(), question);
  // Siblings added later draw on top, and the question was added first, so without this the gate
  // and menu would cover it.
  question->transform()->SetAsLastSibling();
  // Switched off only after everything is wired, so each later activation runs the controller's
  // OnEnable with its panels in place.
  area->SetActive(false);

  // Lives on the menu's canvas, not in the area, because it has to be pressable while the area is
  // off. The negative y moves it down from the top edge.
  auto* button = kit::MakeButton(menuCanvas, "GrownUpsButton", "menu_button_grownups", kit::kTopLeft,
                                 {kGrownUpsButtonMargin, -kGrownUpsButtonMargin},
                                 {kGrownUpsButtonSide, kGrownUpsButtonSide});
  engine::Ref<engine::GameObject> target = area;
  Pressable(button, [target] {
    if (AudioManager::current) AudioManager::current->PlaySound(AudioManager::current->click);
    if (target) target->SetActive(true);
  });
  return controller;
}

}  // namespace Supermarket_Game
