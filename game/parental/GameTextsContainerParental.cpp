/*
 * Decides which language the grown-ups texts appear in and shares one loaded table through
 * Instance. Awake claims Instance, reads the table named by resource, then lets ChooseLanguage
 * weigh the stored setting against the table's columns. SetLanguage changes what GetText returns
 * from then on.
 */
#include "game/parental/GameTextsContainerParental.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"

namespace Supermarket_Game {

LanguageCode GameTextsContainerParental::ChooseLanguage(const TextsParental& texts) {
  const LanguageCode device = TextsParental::GetSystemLanguage();
  const std::string stored = engine::Settings::GetString(GameTextsContainerParental::PP_language, LanguageName(device));
  const auto language = ParseLanguage(stored);
  // A stored "DE" parses to nothing and falls through to the device's language. With nothing
  // stored, the device's name takes this same path.
  if (language && texts.HasLanguage(*language)) return *language;
  engine::Log::Warning("texts: language \"{}\" has no texts; showing {}", stored,
                       texts.HasLanguage(device) ? LanguageName(device) : "EN");
  return texts.HasLanguage(device) ? device : LanguageCode::EN;
}

void GameTextsContainerParental::Awake() {
  if (Instance) return;
  Instance = this;
  texts_ = TextsParental(resource);
  language_ = ChooseLanguage(texts_);
}

void GameTextsContainerParental::OnDestroy() {
  // A later container being destroyed must not clear the Instance of the first.
  if (Instance.get() == this) Instance = nullptr;
}

void GameTextsContainerParental::SetLanguage(LanguageCode language, bool store) {
  language_ = language;
  if (!store) return;
  engine::Settings::SetString(PP_language, LanguageName(language));
  engine::Settings::Save();
}

void GameTextsContainerParental::Update() {
  // Pairs are spelled out because keys 4 and 5 run IT, PT while LanguageCode runs PT, IT.
  static constexpr std::pair<engine::Key, LanguageCode> kKeys[] = {
      {engine::Key::Num1, LanguageCode::EN}, {engine::Key::Num2, LanguageCode::ES}, {engine::Key::Num3, LanguageCode::FR},
      {engine::Key::Num4, LanguageCode::IT}, {engine::Key::Num5, LanguageCode::PT},
  };
  for (const auto& [key, language] : kKeys)
    if (engine::Input::GetKeyDown(key)) SetLanguage(language, false);
}

}  // namespace Supermarket_Game
