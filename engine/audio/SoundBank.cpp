#include "engine/audio/SoundBank.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Recipes.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/log/Log.hpp"

namespace engine {
namespace {

constexpr double kSilenceSeconds = 0.05;

using ClipMap = std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>;

ClipMap& Clips() {
  static ClipMap clips;
  return clips;
}

bool& SynthesizingAhead() {
  static bool ahead = false;
  return ahead;
}

}  // namespace

const AudioClip* SoundBank::Get(std::string_view name) {
  ClipMap& clips = Clips();
  if (auto it = clips.find(name); it != clips.end()) return it->second.get();

  std::unique_ptr<AudioClip> clip;
  std::optional<AudioClip> measured;
  {
    synth::MeasureOnly measuring;
    measured = SynthesizeClip(name);
  }
  if (measured) {
    // Runs the recipe again for real when the samples are wanted: a headless
    // run, which needs only lengths, never mixes a sound.
    clip = std::make_unique<AudioClip>(AudioClip::Deferred(
        std::string(name), measured->channels(), measured->frames(),
        [n = std::string(name)] { return std::move(*SynthesizeClip(n)).TakeSamples(); }));
    if (SynthesizingAhead()) clip->Prepare();
  } else {
    Log::Warning("audio: no clip named \"{}\", playing silence", name);
    const auto frames = static_cast<std::size_t>(kSilenceSeconds * AudioClip::kSampleRate);
    clip = std::make_unique<AudioClip>(std::string(name), 1, std::vector<std::int16_t>(frames, 0));
  }
  const AudioClip* result = clip.get();
  clips.emplace(std::string(name), std::move(clip));
  return result;
}

void SoundBank::SetSynthesizeAhead(bool ahead) { SynthesizingAhead() = ahead; }

bool SoundBank::Has(std::string_view name) {
  for (std::string_view n : BuiltInClipNames()) {
    if (n == name) return true;
  }
  return false;
}

void SoundBank::Preload() {
  for (std::string_view name : BuiltInClipNames()) Get(name)->samples();
}

}  // namespace engine
