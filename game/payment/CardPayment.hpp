#pragma once
// Card and phone. The child drags the card or the phone onto the terminal;
// the terminal punches and shakes. The phone pays at once; the card brings
// in a note with a four-digit secret number, which the child types on the
// keypad. A wrong number shakes the terminal and the child types again.
//
//   card->AddComponent<engine::ui::CanvasGroup>();   // the card must let the pointer through while dragged
//   card->AddComponent<CreditCard>();
//   terminal->AddComponent<DataPhoneCard>()->keyBoard = keypadGroup;
//
// All live with the payment scene.

#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/tween/Tween.hpp"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace Supermarket_Game {

// The note with the secret number; `secretNumberText`'s parent is the note.
class CardPayementController : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> secretNumberText;
  std::string _secretNumber;

  void CheckSecretNumber(const std::string& numberInserted);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void NoteComesIn();
};

// What the card and the phone share: dragged over the terminal, they let
// the pointer through so the terminal notices them.
class PayingObject : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  engine::Vec3 initPosition;
  bool draggable = true;

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 protected:
  void Start() override;
  // The terminal took it: back to its place, for good.
  void Used();
  virtual bool ReturnsWhenDropped() const = 0;

 private:
  void BlockRaycasts(bool on);
  void MoveBack();
};

class CreditCard final : public PayingObject {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool ReturnsWhenDropped() const override { return true; }

 private:
  void OnChecked() { Used(); }
};

class Mobile final : public PayingObject {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool ReturnsWhenDropped() const override { return false; }

 private:
  void OnChecked() { Used(); }
};

// The card terminal with its keypad.
class DataPhoneCard : public engine::Component, public engine::IPointerEnterHandler {
 public:
  engine::Ref<engine::GameObject> wirelessPaymentIcon;
  engine::Ref<engine::ui::Text> screenText;
  engine::Ref<engine::GameObject> checkIcon;
  float punchScaleValue = 1.2f;
  float punchScaleDuration = 0.2f;
  std::int32_t punchScaleVibration = 2;
  float shakeRotationDuration = 0.3f;
  float shakeRotationStrength = 10.0f;
  std::int32_t shakeRotationVibrato = 3;
  engine::Ref<engine::ui::CanvasGroup> keyBoard;
  engine::Sequence sequence;
  std::string currentNumberOnScreen;

  void OnPointerEnter(const engine::PointerEventData& e) override;
  // A key of the keypad: 0 to 9.
  void EnterNumber(int numberPressed);
  void SecretNumberChecked(bool isRight);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Sequence React(bool shake);
  void SwitchToNumberEntry();
  // Once the phone has touched it, the terminal takes no more drags.
  bool phoneUsed_ = false;
};

}  // namespace Supermarket_Game
