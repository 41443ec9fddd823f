/*
 * Builds the selection screen: the controller and background first, then a row of buttons, each
 * with a name label below it. Every button gets a CharacterButton that holds its character, and a
 * press goes through that component to the controller.
 */
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/characters/CharacterSelection.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"

namespace Supermarket_Game {

void BuildCharactersScene(engine::Scene&) {
  kit::MakeCamera(kit::kSky);
  auto* controller = engine::GameObject::Create("CharacterSelectionController")->AddComponent<CharacterSelectionController>();
  controller->colorLista = engine::Color::FromBytes(200, 230, 201);
  kit::MakeSprite("Background", "splash_game_background", {0, 0, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});

  engine::Transform* canvas = kit::MakeCanvas();
  // Runs in step with `sprites`: entry i of both describes one button, and the loop's count of 4
  // must match their length.
  const Characters all[] = {Characters::dizaz, Characters::rudo, Characters::vire, Characters::zivi};
  const char* sprites[] = {"character_button_dizaz", "character_button_rudo", "character_button_vire", "character_button_zivi"};
  for (int i = 0; i < 4; ++i) {
    // Gives -450, -150, 150 and 450: centred on the canvas, with 50 between buttons 250 wide.
    const float x = -450.0f + 300.0f * static_cast<float>(i);
    const std::string name(CharacterName(all[i]));
    auto* button = kit::MakeButton(canvas, name, sprites[i], kit::kCenter, {x, 20}, {250, 250});
    auto* pick = button->gameObject()->AddComponent<CharacterButton>();
    pick->character = all[i];
    button->onClick.Add<&CharacterButton::CharacterSelected>(pick);
    kit::MakeText(canvas, name + " label", name, kit::kCenter, {x, -150}, {260, 60}, 44,
                  engine::Color::FromBytes(59, 42, 74));
    // Each picture bobs on its own beat, inviting a tap.
    engine::Tween::Rotate(button->transform(), 4.0f, 0.8f + 0.15f * static_cast<float>(i))
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
  }
}

}  // namespace Supermarket_Game
