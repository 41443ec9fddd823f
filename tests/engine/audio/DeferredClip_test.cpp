#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Synth.hpp"

// Clips know their length at once and make their sound when it is wanted (or
// ahead, on a worker thread). Whichever way, what is heard must be what
// mixing at once gives, and a run that only needs lengths mixes nothing.
namespace {

using engine::AudioClip;
namespace synth = engine::synth;

AudioClip Chime() {
  synth::Mixdown mix(0.3, 2, synth::Ending::Fade);
  mix.Add(synth::Tone{.start = 0, .duration = 0.1, .freq = synth::Midi(84), .pan = -0.5f});
  mix.Add(synth::Noise{.start = 0.05, .duration = 0.05, .amp = 0.3f});
  return std::move(mix).Finish("chime", -12);
}

std::vector<std::int16_t> Samples(const AudioClip& c) { return {c.samples().begin(), c.samples().end()}; }

}  // namespace

TEST(DeferredClip, MeasuringARecipeGivesItsLengthWithoutItsSound) {
  const AudioClip mixed = Chime();
  std::optional<AudioClip> measured;
  {
    synth::MeasureOnly measuring;
    measured.emplace(Chime());
  }
  EXPECT_EQ(measured->frames(), mixed.frames());
  EXPECT_EQ(measured->channels(), mixed.channels());
  EXPECT_EQ(measured->length(), mixed.length());
  const auto silent = Samples(*measured);
  EXPECT_EQ(silent.size(), mixed.samples().size());
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](std::int16_t s) { return s == 0; }));
  EXPECT_NE(Samples(Chime()), silent) << "measuring ends with its scope";
}

TEST(DeferredClip, SoundMadeLateOrAheadIsTheSoundMixedAtOnce) {
  const AudioClip mixed = Chime();
  struct Case {
    const char* name;
    bool ahead;
    long extra;  // samples the maker gives beyond the clip's length (negative: fewer)
  };
  for (const Case& c : {Case{"late", false, 0}, Case{"ahead", true, 0}, Case{"long maker", true, 6}, Case{"short maker", false, -6}}) {
    std::atomic<int> made{0};
    const AudioClip clip = AudioClip::Deferred("chime", mixed.channels(), mixed.frames(), [&] {
      ++made;
      std::vector<std::int16_t> s = Samples(Chime());
      s.resize(static_cast<std::size_t>(static_cast<long>(s.size()) + c.extra), 0);
      return s;
    });
    EXPECT_EQ(clip.length(), mixed.length()) << c.name;
    if (c.ahead) clip.Prepare();
    std::vector<std::int16_t> want = Samples(mixed);
    if (c.extra < 0) std::fill(want.end() + c.extra, want.end(), 0);
    EXPECT_EQ(Samples(clip), want) << c.name;
    EXPECT_EQ(Samples(clip), want) << c.name << ", asked again";
    EXPECT_EQ(made.load(), 1) << c.name << ": made once";
  }
}

// Mixing ahead must not compete with the frame loop for a core, and must not
// lower the frame loop's own priority with it.
TEST(DeferredClip, SoundMadeAheadIsMadeBelowTheFrameLoopsPriority) {
  const int loop = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  std::atomic<int> maker{-100};
  const AudioClip clip = AudioClip::Deferred("chime", 1, 10, [&] {
    maker = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return std::vector<std::int16_t>(10, 0);
  });
  clip.Prepare();
  (void)clip.samples();
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), loop);
  if (loop < 19) {
    EXPECT_GT(maker.load(), loop);
  }
}
