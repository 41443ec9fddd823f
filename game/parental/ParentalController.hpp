#pragma once
// The grown-ups area: a parental gate (a number pad for a year of birth) and,
// past it, the grown-ups menu of links out of the game. The menu opens the
// area by activating this component's object; closing deactivates it.
//
//   area->SetActive(true);                 // the gate, or the menu once passed
//   controller->PutChar(1);                // a pad key
//
// The gate passes when the current UTC calendar year minus the typed year
// lies within [minimumAge, maximumAge]; a fourth digit that does not pass
// closes the area. Passing holds for the life of this object, never stored.
// The links only open once the gate is passed.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Coroutine.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Text;
class VerticalLayoutGroup;
}  // namespace ui
}  // namespace engine

namespace Supermarket_Game {

class ParentalController : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> solution;
  engine::Ref<engine::Animator> _animNumeros;
  engine::Ref<engine::Animator> _animInfo;
  engine::Ref<engine::GameObject> numeros;
  engine::Ref<engine::GameObject> info;
  engine::Ref<engine::ui::VerticalLayoutGroup> hlg;
  bool isAdult = false;

  // Ages by calendar year, both ends included.
  int minimumAge = 18;
  int maximumAge = 99;
  // The current UTC calendar year; tests replace it.
  int (*utcYear)() = &CurrentUtcYear;

  std::string URL_MORE_Android = "market://search?q=pub:Lumabit";
  std::string URL_TWITTER = "https://x.com/lumabitgames";
  std::string URL_FACEBOOK = "https://www.facebook.com/lumabitgames";
  std::string URL_INSTAGRAM = "https://www.instagram.com/lumabitgames";
  std::string URL_TIKTOK = "https://www.tiktok.com/@lumabitgames";
  std::string URL_MARVLO = "https://www.lumabit.games";
  std::string URL_PRIVACY = "https://www.lumabit.games/privacy";

  // The digits typed so far, as shown.
  const std::string& entry() const { return entry_; }

  void PutChar(int i);
  void CloseNumeros();
  void CloseInfo();
  void CloseFromBackground();

  void RateApp();
  void MoreGames();
  void OpenTwitter();
  void OpenFacebook();
  void OpenInstagram();
  void OpenTiktok();
  void OpenMarvlo();
  void OpenPrivacy();

  static int CurrentUtcYear();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void CheckAnswer();
  void Show(const std::string& text);
  void Close(engine::Animator* animator);
  void Open(const std::string& address);
  void ResetColumn();
  engine::Coroutine RefreshLayout();

  std::string entry_;
  bool closing_ = false;
};

}  // namespace Supermarket_Game
