#pragma once
// The registry of the game's clips by name. Built-in clips are synthesised
// the first time they are asked for (or all at once by Preload).
//
//   const engine::AudioClip* click = engine::SoundBank::Get("click");
//
// Returned pointers are never null and stay valid until the process ends.
// Main thread only.

#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace engine {

class SoundBank {
 public:
  // An unknown name logs one warning (the first time it is asked for) and
  // gives a short silent clip of that name, so callers can play it anyway.
  static const AudioClip* Get(std::string_view name);

  static bool Has(std::string_view name);

  // Synthesises every built-in clip now, e.g. during the splash.
  static void Preload();
};

}  // namespace engine
