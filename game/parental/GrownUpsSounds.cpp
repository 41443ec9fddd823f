/*
 * Synthesises the five grown-ups sounds in code and plays them through the current AudioManager.
 * Each recipe mixes a few instrument notes and finishes them into a named clip at a peak set
 * relative to kSoundPeakDb. GrownUpsClip runs a recipe when its sound is first asked for, and
 * PlayGrownUpsSound passes the result on.
 */
#include "game/parental/GrownUpsSounds.hpp"

#include <array>
#include <memory>

#include "engine/audio/Instruments.hpp"
#include "engine/audio/Synth.hpp"
#include "game/audio/GameSounds.hpp"
#include "game/framework/AudioManager.hpp"

namespace Supermarket_Game {
namespace {

using namespace engine::synth;

// Peaks 3 dB under kSoundPeakDb, the quietest of the five, as it sounds on every digit.
engine::AudioClip Key() {
  Mixdown mix(0.18, 1, Ending::Fade);
  Mallet(mix, 0, 76, 1.0f, 0, 0.08);
  mix.Add(Noise{.duration = 0.01, .amp = 0.2f, .lowPass = 3000, .highPass = 400});
  return std::move(mix).Finish("grownups_key", kSoundPeakDb - 3);
}

engine::AudioClip Open() {
  Mixdown mix(0.9, 1, Ending::Fade);
  Mallet(mix, 0.00, 72, 0.8f, 0, 0.2);
  Mallet(mix, 0.07, 76, 0.85f, 0, 0.2);
  Mallet(mix, 0.14, 79, 0.9f, 0, 0.25);
  Bell(mix, 0.21, 84, 0.35f, 0, 0.4);
  return std::move(mix).Finish("grownups_open", kSoundPeakDb);
}

engine::AudioClip Shut() {
  Mixdown mix(0.45, 1, Ending::Fade);
  Mallet(mix, 0.00, 67, 0.8f, 0, 0.15);
  Mallet(mix, 0.10, 60, 0.9f, 0, 0.2);
  return std::move(mix).Finish("grownups_shut", kSoundPeakDb - 2);
}

engine::AudioClip Link() {
  Mixdown mix(0.25, 1, Ending::Fade);
  Bell(mix, 0, 88, 0.6f, 0, 0.08);
  Mallet(mix, 0, 76, 0.5f, 0, 0.1);
  return std::move(mix).Finish("grownups_link", kSoundPeakDb - 2);
}

engine::AudioClip Sparkle() {
  Mixdown mix(1.0, 1, Ending::Fade);
  const std::array<int, 4> notes{84, 88, 91, 96};
  // The four bells start 0.06 s apart, at 0, 0.06, 0.12 and 0.18 s, and ring over one another.
  for (std::size_t i = 0; i < notes.size(); ++i) Bell(mix, 0.06 * static_cast<double>(i), notes[i], 0.5f, 0, 0.3);
  Pad(mix, 0.0, 72, 0.4, 0.2f);
  return std::move(mix).Finish("grownups_sparkle", kSoundPeakDb - 1);
}

}  // namespace

const engine::AudioClip* GrownUpsClip(GrownUpsSound sound) {
  // One slot per GrownUpsSound value, indexed by it, so a new sound needs a larger array and its
  // own case below. The clips are held until the program ends, so returned pointers stay valid.
  static std::array<std::unique_ptr<engine::AudioClip>, 5> clips;
  auto& clip = clips[static_cast<std::size_t>(sound)];
  if (!clip) {
    switch (sound) {
      case GrownUpsSound::Key: clip = std::make_unique<engine::AudioClip>(Key()); break;
      case GrownUpsSound::Open: clip = std::make_unique<engine::AudioClip>(Open()); break;
      case GrownUpsSound::Shut: clip = std::make_unique<engine::AudioClip>(Shut()); break;
      case GrownUpsSound::Link: clip = std::make_unique<engine::AudioClip>(Link()); break;
      case GrownUpsSound::Sparkle: clip = std::make_unique<engine::AudioClip>(Sparkle()); break;
    }
  }
  return clip.get();
}

void PlayGrownUpsSound(GrownUpsSound sound) {
  if (AudioManager::current) AudioManager::current->PlaySound(GrownUpsClip(sound));
}

}  // namespace Supermarket_Game
