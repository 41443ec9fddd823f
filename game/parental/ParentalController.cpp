/*
 * Runs the grown-ups area: a birth-year gate, then a menu of links that open only once isAdult is
 * set. Each activation resets the entry and shows the gate or the menu depending on isAdult.
 * Digits go from PutChar to CheckAnswer, which either opens the menu or, at the fourth digit,
 * closes the area. Every close goes through Close, which shrinks the panel and then switches the
 * whole object off.
 */
#include "game/parental/ParentalController.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/parental/GrownUpsSounds.hpp"
#include "game/rate/StoreLinks.hpp"

namespace Supermarket_Game {
namespace {

constexpr float kCloseSeconds = 0.2f;
constexpr const char* kCloseTrigger = "CloseTrigger";

}  // namespace

int ParentalController::CurrentUtcYear() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day{today}.year());
}

void ParentalController::Start() { ResetColumn(); }

// Clears closing_ left by the last close; otherwise the keys and close buttons would stay dead on
// reopening.
void ParentalController::OnEnable() {
  ResetColumn();
  closing_ = false;
  entry_.clear();
  Show("");
  if (numeros) numeros->SetActive(!isAdult);
  if (info) info->SetActive(isAdult);
  StartCoroutine(RefreshLayout());
}

void ParentalController::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Back)) CloseFromBackground();
}

void ParentalController::ResetColumn() {
  if (!hlg) return;
  if (auto* rt = hlg->gameObject()->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({0, 0});
}

// Switches the layout group off at one frame's end and on at the next, so that it lays the links
// out again. hlg is tested after each wait because it may have gone meanwhile.
engine::Coroutine ParentalController::RefreshLayout() {
  co_await engine::WaitForEndOfFrame{};
  if (hlg) hlg->SetEnabled(false);
  co_await engine::WaitForEndOfFrame{};
  if (hlg) hlg->SetEnabled(true);
}

void ParentalController::Show(const std::string& text) {
  if (solution) solution->SetText(text);
}

void ParentalController::PutChar(int i) {
  // Digits count only on an open gate: not past it, nor while it shuts.
  if (isAdult || closing_ || i < 0 || i > 9) return;
  entry_ += std::to_string(i);
  Show(entry_);
  PlayGrownUpsSound(GrownUpsSound::Key);
  CheckAnswer();
}

// Runs after every digit. With a utcYear() of 2024, "19" gives an age of 2005 and "1990" gives 34;
// the first age within both limits, ends included, passes.
void ParentalController::CheckAnswer() {
  std::string digits;
  std::copy_if(entry_.begin(), entry_.end(), std::back_inserter(digits),
               [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
  int year = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
  const bool read = error == std::errc{} && end == digits.data() + digits.size();
  const int age = utcYear() - year;
  if (read && age >= minimumAge && age <= maximumAge) {
    isAdult = true;
    PlayGrownUpsSound(GrownUpsSound::Open);
    if (_animNumeros) _animNumeros->SetTrigger(kCloseTrigger);
    engine::Ref<engine::GameObject> gate = numeros;
    // Leaves the gate visible while it shrinks over the opening menu, then hides it.
    Invoke(
        [gate] {
          if (gate) gate->SetActive(false);
        },
        kCloseSeconds);
    if (info) info->SetActive(true);
    StartCoroutine(RefreshLayout());
    return;
  }
  // Closed like any other close: a wrong year is not announced.
  if (entry_.size() > 3) CloseNumeros();
}

// closing_ makes a second close, or digits typed during the 0.2 s, do nothing. OnEnable resets it.
void ParentalController::Close(engine::Animator* animator) {
  if (closing_) return;
  closing_ = true;
  PlayGrownUpsSound(GrownUpsSound::Shut);
  if (animator) animator->SetTrigger(kCloseTrigger);
  Invoke([this] { gameObject()->SetActive(false); }, kCloseSeconds);
}

void ParentalController::CloseNumeros() { Close(_animNumeros.get()); }
void ParentalController::CloseInfo() { Close(_animInfo.get()); }

void ParentalController::CloseFromBackground() {
  // Just after the gate is passed both panels are active, and the menu takes precedence.
  if (info && info->activeSelf()) {
    CloseInfo();
  } else {
    CloseNumeros();
  }
}

void ParentalController::Open(const std::string& address) {
  if (!isAdult) {
    engine::Log::Warning("grown-ups: a link was pressed before the gate was passed; not opened");
    return;
  }
  PlayGrownUpsSound(GrownUpsSound::Link);
  engine::Application::OpenURL(address);
}

void ParentalController::RateApp() { Open(StoreDetailsLink()); }
void ParentalController::MoreGames() { Open(URL_MORE_Android); }
void ParentalController::OpenTwitter() { Open(URL_TWITTER); }
void ParentalController::OpenFacebook() { Open(URL_FACEBOOK); }
void ParentalController::OpenInstagram() { Open(URL_INSTAGRAM); }
void ParentalController::OpenTiktok() { Open(URL_TIKTOK); }
void ParentalController::OpenMarvlo() { Open(URL_MARVLO); }
void ParentalController::OpenPrivacy() { Open(URL_PRIVACY); }

}  // namespace Supermarket_Game
