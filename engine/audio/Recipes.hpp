#pragma once
// The game's built-in clips, synthesised from code: nothing is loaded from
// disk. Each call builds a fresh clip; SoundBank keeps the one in use.
//
//   std::optional<AudioClip> click = engine::SynthesizeClip("click");

#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace engine {

// Loudest peak of one-shot sounds and of music loops, in dBFS.
inline constexpr double kSoundPeakDb = -12.0;
inline constexpr double kMusicPeakDb = -18.0;

std::span<const std::string_view> BuiltInClipNames();

// Null for a name that is not built in.
std::optional<AudioClip> SynthesizeClip(std::string_view name);

namespace recipes {
AudioClip MenuMusic();
AudioClip SupermarketMusic();
}  // namespace recipes

}  // namespace engine
