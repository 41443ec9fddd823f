#pragma once
// Holds the grown-ups texts and the language they are shown in. The first
// container made reads the "TextsParental" table once and becomes Instance;
// later ones stay empty. The language is the stored "idioma" when the table
// has it, else the device's, else English.
//
//   auto* texts = engine::GameObject::Create("Texts")->AddComponent<GameTextsContainerParental>();
//   texts->SetLanguage(LanguageCode::FR, true);   // the language chooser: stored
//
// While it runs, the number keys 1 to 5 pick English, Spanish, French,
// Italian and Portuguese (not stored). Every SetTextParental follows the
// language within a frame.

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/parental/LanguageCode.hpp"
#include "game/parental/TextsParental.hpp"

namespace Supermarket_Game {

class GameTextsContainerParental : public engine::Component {
 public:
  static inline engine::Ref<GameTextsContainerParental> Instance;
  static constexpr std::string_view PP_language = "idioma";
  // The table read by the first container; tests point it elsewhere.
  std::string resource = "TextsParental";

  TextsParental texts_;
  LanguageCode language_ = LanguageCode::EN;

  std::string GetText(std::string_view textCode) const { return texts_.GetText(language_, textCode); }
  // `store` writes the language's name under "idioma" and saves.
  void SetLanguage(LanguageCode language, bool store);
  // The stored language when `texts` has it, else the device's when it
  // has that, else English. A stored name it cannot use is kept, not used.
  static LanguageCode ChooseLanguage(const TextsParental& texts);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Supermarket_Game
