#pragma once
// Constants every scene shares. A scene's build index equals its `Scenes`
// value, and the value names double as scene names.

#include <cstdint>
#include <string_view>

namespace Supermarket_Game {

enum class Scenes : std::int32_t {
  splash = 0,
  menu = 1,
  characters = 2,
  supermarket = 3,
  fruits = 4,
  fruits_weight = 5,
  toys = 6,
  cakes = 7,
  bakery = 8,
  products = 9,
  checkout = 10,
  paytime = 11,
};

enum class Stands : std::int32_t { fruits = 0, toys = 1, cakes = 2, bakery = 3, products = 4, checkout = 5 };

enum class Characters : std::int32_t { dizaz = 0, rudo = 1, vire = 2, zivi = 3 };

enum class fruitSize : std::int32_t { small = 0, medium = 1, big = 2 };

struct GlobalConstants {
  static constexpr std::string_view DIZAZ = "Dizaz";
  static constexpr std::string_view LILY = "Rudo";
  static constexpr std::string_view VIRE = "Vire";
  static constexpr std::string_view ZIVI = "Zivi";
  static constexpr int kSceneCount = 12;
};

// The value name of a scene, e.g. "fruits_weight".
std::string_view SceneName(Scenes scene);

// The character name text, which is also the walking character's skin.
std::string_view CharacterName(Characters character);

}  // namespace Supermarket_Game
