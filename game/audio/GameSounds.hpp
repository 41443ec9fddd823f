#pragma once
// The game's clips, synthesised from code: nothing is loaded from disk.
// RegisterGameSounds hands every recipe to the engine's SoundBank, which
// builds a clip the first time it is asked for.
//
//   Supermarket_Game::RegisterGameSounds();
//   const engine::AudioClip* click = engine::SoundBank::Get("click");

#include "engine/audio/AudioClip.hpp"

namespace Supermarket_Game {

// Loudest peak of one-shot sounds and of music loops, in dBFS.
inline constexpr double kSoundPeakDb = -12.0;
inline constexpr double kMusicPeakDb = -18.0;

// Registers every clip the game plays; calling it again changes nothing.
void RegisterGameSounds();

namespace recipes {
engine::AudioClip MenuMusic();
engine::AudioClip SupermarketMusic();
}  // namespace recipes

}  // namespace Supermarket_Game
