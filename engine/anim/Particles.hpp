#pragma once
// Ready-made effects of the game, each a ParticleSystem added to `go` that
// starts at once:
//
//   engine::Particles::SmokePuff(GameObject::Create("Smoke", placeholder));
//   engine::Particles::Confetti(celebration, {});   // every confetti sprite
//
// SmokePuff and Burst are one-shots that destroy their object when done;
// Confetti leaves its object to its owner. The *Settings functions give the
// same settings for templates and variations.

#include <string_view>
#include <vector>

#include "engine/anim/ParticleSystem.hpp"

namespace engine {

class Particles {
 public:
  // A soft white puff that swells and fades (a choice made on the cake).
  static ParticleSystem* SmokePuff(GameObject* go);
  // Bits flung out in every direction and falling (a popped balloon).
  static ParticleSystem* Burst(GameObject* go, Color tint = Color::White());
  // Tinted paper shot upwards that tumbles down. Each particle takes one of
  // `sprites` and a colour of that sprite's palette; none given: every
  // sprite whose name starts with "confetti_".
  static ParticleSystem* Confetti(GameObject* go, const std::vector<const Sprite*>& sprites);

  static ParticleSystem::Settings SmokePuffSettings();
  static ParticleSystem::Settings BurstSettings(Color tint = Color::White());
  static ParticleSystem::Settings ConfettiSettings(const std::vector<const Sprite*>& sprites);

  // The palette a tintable sprite carries in its name: RRGGBB entries after
  // the "#", joined by "_". Malformed entries are skipped with one warning.
  static std::vector<Color> PaletteFromName(std::string_view spriteName);
  static std::vector<const Sprite*> ConfettiSprites();
};

}  // namespace engine
