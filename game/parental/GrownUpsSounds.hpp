#pragma once
// The grown-ups area's own sounds, synthesised on first use and kept for the
// run: a soft wooden key, a rising chime when the gate opens, a gentle low
// close, a bright tick for links and buttons, and a sparkle for the rating
// prompts.
//
//   PlayGrownUpsSound(GrownUpsSound::Open);   // through the game's AudioManager

#include <cstdint>

namespace engine {
class AudioClip;
}

namespace Supermarket_Game {

enum class GrownUpsSound : std::uint8_t { Key, Open, Shut, Link, Sparkle };

const engine::AudioClip* GrownUpsClip(GrownUpsSound sound);
// Does nothing without an AudioManager.
void PlayGrownUpsSound(GrownUpsSound sound);

}  // namespace Supermarket_Game
