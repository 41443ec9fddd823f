#pragma once
// The registry of the game's clips by name. A built-in clip's length is known
// the first time it is asked for; its sound is mixed when first played, or
// ahead on a worker thread (SetSynthesizeAhead), or all at once by Preload.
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

  // Clips asked for from now on start mixing on a worker thread at once
  // (runs that play sound); otherwise a clip is mixed when its samples are
  // first wanted, and a run that only needs lengths mixes nothing.
  static void SetSynthesizeAhead(bool ahead);

  // Mixes every built-in clip now, on this thread.
  static void Preload();
};

}  // namespace engine
