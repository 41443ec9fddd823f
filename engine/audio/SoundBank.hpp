#pragma once
// The registry of clips by name. A clip is made from its recipe the first
// time it is asked for (or all at once by Preload); the engine ships no
// recipes, the game registers its own.
//
//   engine::SoundBank::Register("click", &MakeClick);
//   const engine::AudioClip* click = engine::SoundBank::Get("click");
//
// Returned pointers are never null and stay valid until the process ends.
// Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

// Builds a fresh clip each call.
using ClipRecipe = AudioClip (*)();

class SoundBank {
 public:
  // Registering a name again replaces its recipe for clips not made yet.
  static void Register(std::string_view name, ClipRecipe recipe);

  // An unknown name logs one warning (the first time it is asked for) and
  // gives a short silent clip of that name, so callers can play it anyway.
  static const AudioClip* Get(std::string_view name);

  // Whether a recipe of that name is registered.
  static bool Has(std::string_view name);

  // Registered names, in the order they were first registered.
  static std::vector<std::string> Names();

  // A fresh clip from the recipe, not kept; null for an unknown name.
  static std::optional<AudioClip> Synthesize(std::string_view name);

  // Synthesises every registered clip now, e.g. during the splash.
  static void Preload();
};

}  // namespace engine
