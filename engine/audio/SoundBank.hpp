#pragma once
// The registry of clips by name; the engine ships no recipes, the game
// registers its own. A clip's length is known the first time it is asked
// for; its sound is mixed when first played, or ahead on a worker thread
// (SetSynthesizeAhead), or all at once by Preload.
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

  // Clips asked for from now on start mixing on a worker thread at once
  // (runs that play sound); otherwise a clip is mixed when its samples are
  // first wanted, and a run that only needs lengths mixes nothing.
  static void SetSynthesizeAhead(bool ahead);

  // Mixes every registered clip now, on this thread.
  static void Preload();
};

}  // namespace engine
