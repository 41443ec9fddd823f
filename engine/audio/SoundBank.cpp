/*
 * Maps names to recipes and, on first request, to clips that stay cached for the rest of the run.
 * Get looks in the cache before the recipes, so what it once returned for a name is fixed, silence
 * included, even if a recipe is registered later. A new clip's recipe runs first under MeasureOnly
 * for channels and frames, and again when the samples are wanted, so a recipe has to give the same
 * size each time.
 */
#include "engine/audio/SoundBank.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

// A function-local static is built on first use, so registration from another file's static
// initialiser finds it ready.
std::vector<std::pair<std::string, ClipRecipe>>& Recipes() {
  static std::vector<std::pair<std::string, ClipRecipe>> recipes;
  return recipes;
}

ClipRecipe FindRecipe(std::string_view name) {
  for (const auto& [n, recipe] : Recipes()) {
    if (n == name) return recipe;
  }
  return nullptr;
}

bool& SynthesizingAhead() {
  static bool ahead = false;
  return ahead;
}

}  // namespace

void SoundBank::Register(std::string_view name, ClipRecipe recipe) {
  auto& recipes = Recipes();
  auto it = std::find_if(recipes.begin(), recipes.end(), [&](const auto& r) { return r.first == name; });
  if (it != recipes.end()) {
    it->second = recipe;
  } else {
    recipes.emplace_back(std::string(name), recipe);
  }
}

std::optional<AudioClip> SoundBank::Synthesize(std::string_view name) {
  if (ClipRecipe recipe = FindRecipe(name)) return recipe();
  return std::nullopt;
}

const AudioClip* SoundBank::Get(std::string_view name) {
  ClipMap& clips = Clips();
  if (auto it = clips.find(name); it != clips.end()) return it->second.get();

  std::unique_ptr<AudioClip> clip;
  if (ClipRecipe recipe = FindRecipe(name)) {
    std::optional<AudioClip> measured;
    {
      // Scoped to the measuring run alone; the flag is restored before Prepare or any real mixing
      // on this thread.
      synth::MeasureOnly measuring;
      measured = recipe();
    }
    // Runs the recipe again for real when the samples are wanted: a headless
    // run, which needs only lengths, never mixes a sound. The recipe itself
    // is captured, so a worker never reads the registry.
    clip = std::make_unique<AudioClip>(AudioClip::Deferred(
        std::string(name), measured->channels(), measured->frames(),
        [recipe] { return recipe().TakeSamples(); }));
    if (SynthesizingAhead()) clip->Prepare();
  } else {
    Log::Warning("audio: no clip named \"{}\", playing silence", name);
    const auto frames = static_cast<std::size_t>(kSilenceSeconds * AudioClip::kSampleRate);
    clip = std::make_unique<AudioClip>(std::string(name), 1, std::vector<std::int16_t>(frames, 0));
  }
  // Taken before the move; the clip stays put on the heap while its owner goes into the map.
  const AudioClip* result = clip.get();
  clips.emplace(std::string(name), std::move(clip));
  return result;
}

void SoundBank::SetSynthesizeAhead(bool ahead) { SynthesizingAhead() = ahead; }

bool SoundBank::Has(std::string_view name) { return FindRecipe(name) != nullptr; }

std::vector<std::string> SoundBank::Names() {
  std::vector<std::string> names;
  for (const auto& r : Recipes()) names.push_back(r.first);
  return names;
}

void SoundBank::Preload() {
  for (const std::string& name : Names()) Get(name)->samples();
}

}  // namespace engine
