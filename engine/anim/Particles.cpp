/*
 * Builds the settings of three effects and adds a ParticleSystem with them to a given object. The
 * settings go in through AddComponent because playOnAwake reads them as soon as the system is
 * enabled. Confetti also collects its sprites by name prefix and reads each one's tints out of the
 * sprite's name, so renaming such art changes its colours or drops it from the effect.
 */
#include "engine/anim/Particles.hpp"

#include <charconv>

#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Sprites.hpp"

namespace engine {

// "confetti_a#FF8000_12" gives one colour, 255, 128, 0, and one warning for "12". A name without
// "#" gives an empty palette and no warning, and its particles then take startColor.
std::vector<Color> Particles::PaletteFromName(std::string_view spriteName) {
  std::vector<Color> palette;
  const std::size_t hash = spriteName.find('#');
  if (hash == std::string_view::npos) return palette;
  std::string_view rest = spriteName.substr(hash + 1);
  bool malformed = false;
  for (;;) {
    const std::size_t cut = rest.find('_');
    const std::string_view entry = rest.substr(0, cut);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value, 16);
    // All three tests are needed: from_chars stops quietly at the first character that is not
    // hexadecimal, so "12345G" has six characters and no error, and only the end pointer gives it
    // away.
    if (entry.size() == 6 && ec == std::errc{} && end == entry.data() + entry.size())
      palette.push_back(Color::FromBytes(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                                         static_cast<std::uint8_t>(value)));
    else
      malformed = true;
    if (cut == std::string_view::npos) break;
    rest = rest.substr(cut + 1);
  }
  if (malformed) Log::Warning("Sprite '{}': palette entries that are not RRGGBB were skipped", spriteName);
  return palette;
}

std::vector<const Sprite*> Particles::ConfettiSprites() {
  // An empty list is taken to mean that no art is loaded yet, so the effect also works before
  // anything else has asked for sprites.
  if (Sprites::All().empty()) Sprites::LoadAll();
  std::vector<const Sprite*> found;
  for (const Sprite* s : Sprites::All())
    if (s->name().starts_with("confetti_")) found.push_back(s);
  return found;
}

// Emission is over after 0.2 s, but the object goes only when the last puff dies, at most about
// 0.85 s after the burst. The largest puff grows to 0.75 * 1.9 = 1.425.
ParticleSystem::Settings Particles::SmokePuffSettings() {
  ParticleSystem::Settings s;
  s.duration = 0.2f;
  s.bursts = {{0, 9}};
  s.emitRadius = 0.25f;
  s.lifetime = {0.55f, 0.85f};
  s.speed = {0.6f, 1.5f};
  s.drag = 2.5f;
  s.gravity = {0, 0.6f};  // warm smoke drifts up
  s.size = {0.45f, 0.75f};
  s.endSize = 1.9f;
  s.sizeEase = Ease::OutQuad;
  s.rotation = {0, 360};
  s.rotationSpeed = {-60, 60};
  s.colorOverLifetime = {{0, {1, 1, 1, 0.95f}}, {0.5f, {1, 1, 1, 0.7f}}, {1, {1, 1, 1, 0}}};
  s.sprites = {{Sprites::Find("fx_smoke"), {}}};
  s.stopAction = ParticleSystem::StopAction::Destroy;
  return s;
}

// Spread is left at its default of 360, which sends the bits all round. The tint is the start
// colour, and the life colours multiply it, so they are white and change only the alpha.
ParticleSystem::Settings Particles::BurstSettings(Color tint) {
  ParticleSystem::Settings s;
  s.duration = 0.1f;
  s.bursts = {{0, 16}};
  s.emitRadius = 0.15f;
  s.lifetime = {0.5f, 0.8f};
  s.speed = {3, 6};
  s.drag = 1.5f;
  s.gravity = {0, -7};
  s.size = {0.6f, 1};
  s.endSize = 0.3f;
  s.rotationSpeed = {-360, 360};
  s.startColor = tint;
  s.colorOverLifetime = {{0, Color::White()}, {0.7f, Color::White()}, {1, {1, 1, 1, 0}}};
  s.sprites = {{Sprites::Find("fx_dot"), {}}};
  s.stopAction = ParticleSystem::StopAction::Destroy;
  return s;
}

// One cycle owes 50 from the burst and about 0.6 * 40 = 24 from the rate, well below the cap of
// 150. Raise the cap along with either, or particles are left out without a message.
ParticleSystem::Settings Particles::ConfettiSettings(const std::vector<const Sprite*>& sprites) {
  ParticleSystem::Settings s;
  s.duration = 0.6f;
  s.bursts = {{0, 50}};
  s.rate = 40;  // a second wave follows the first burst
  s.maxParticles = 150;
  s.emitBox = {1.5f, 0.1f};
  s.direction = 90;
  s.spread = 70;
  s.lifetime = {2.5f, 3.5f};
  s.speed = {6, 11};
  s.drag = 1.6f;
  s.gravity = {0, -6};
  s.size = {0.8f, 1.3f};
  s.rotation = {0, 360};
  s.rotationSpeed = {-540, 540};
  s.colorOverLifetime = {{0, Color::White()}, {0.8f, Color::White()}, {1, {1, 1, 1, 0}}};
  // Null entries in the caller's list are passed over; only an empty list brings in the confetti
  // sprites found by name.
  for (const Sprite* sprite : sprites.empty() ? ConfettiSprites() : sprites)
    if (sprite) s.sprites.push_back({sprite, PaletteFromName(sprite->name())});
  if (s.sprites.empty()) Log::Warning("Confetti: no confetti sprites; the effect shows nothing");
  return s;
}

ParticleSystem* Particles::SmokePuff(GameObject* go) { return go->AddComponent<ParticleSystem>(SmokePuffSettings()); }

ParticleSystem* Particles::Burst(GameObject* go, Color tint) { return go->AddComponent<ParticleSystem>(BurstSettings(tint)); }

ParticleSystem* Particles::Confetti(GameObject* go, const std::vector<const Sprite*>& sprites) {
  return go->AddComponent<ParticleSystem>(ConfettiSettings(sprites));
}

}  // namespace engine
