/*
 * Checks the clip lookup by name, the synthesiser's mixdown and the WAV encoder. Clips are judged
 * by their samples: silence, peak level, energy in a stretch of time, and a byte comparison after
 * SDL has decoded the encoded file.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/audio/SoundBank.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/log/Log.hpp"
#include "StandInClips.hpp"
#include "tests/support/AudioLevels.hpp"

namespace engine {
namespace {

using test::Levels;
using test::Measure;

TEST(SoundBank, ReturnsTheSameClipEveryTime) {
  test::RegisterStandInClips();
  EXPECT_EQ(SoundBank::Get("click"), SoundBank::Get("click"));
  EXPECT_NE(SoundBank::Get("click"), SoundBank::Get("correct"));
}

TEST(SoundBank, UnknownNameWarnsOnceAndGivesShortSilence) {
  LogCapture log;
  // An unknown name still yields a usable clip, so callers need no null check. The silent clip is
  // kept and returned again, which is why the second request adds no warning, yet Has goes on
  // denying the name.
  const AudioClip* missing = SoundBank::Get("no_such_clip");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->name(), "no_such_clip");
  EXPECT_GT(missing->frames(), 0u);
  EXPECT_LT(missing->length(), 0.2);
  EXPECT_TRUE(std::ranges::all_of(missing->samples(), [](std::int16_t s) { return s == 0; }));
  EXPECT_FALSE(SoundBank::Has("no_such_clip"));

  EXPECT_EQ(SoundBank::Get("no_such_clip"), missing);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no_such_clip"));
}

TEST(Mixdown, FinishPutsThePeakExactlyAtTheTarget) {
  for (double db : {-6.0, -12.0, -18.0}) {
    synth::Mixdown mix(0.1, 1, synth::Ending::Fade);
    // An amplitude of 3 is far above each target, so Finish has to scale the mix down to reach it.
    mix.Add(synth::Tone{.duration = 0.05, .freq = 440, .amp = 3.0f});
    const AudioClip clip = std::move(mix).Finish("t", db);
    EXPECT_NEAR(Measure(clip).peakDb, db, 0.01) << db;
  }
}

TEST(Mixdown, LoopsWrapRingingTailsButOneShotsCutThem) {
  // A tone that starts near the end of a 1 s buffer and rings on past it.
  const synth::Tone late{.start = 0.9, .duration = 0.3, .freq = 440,
                         .env = {.attack = 0.001, .decay = 1, .sustain = 1, .release = 0.01}};
  // Adds up sample magnitudes over the first 0.1 s. Indexing by frame works because both clips
  // have one channel.
  const auto energyOfFirstTenth = [](const AudioClip& clip) {
    double sum = 0;
    for (std::size_t i = 0; i < AudioClip::kSampleRate / 10; ++i) sum += std::abs(clip.samples()[i]);
    return sum;
  };
  synth::Mixdown loop(1.0, 1, synth::Ending::Loop);
  // The tone starts at 0.9 s and lasts at least 0.3 s, so 0.2 s or more falls past the end. A loop
  // folds that back to its start and fills the measured tenth; the one-shot drops it and stays
  // silent there.
  loop.Add(late);
  synth::Mixdown once(1.0, 1, synth::Ending::Fade);
  once.Add(late);
  EXPECT_GT(energyOfFirstTenth(std::move(loop).Finish("loop", -12)), 1e5);
  EXPECT_EQ(energyOfFirstTenth(std::move(once).Finish("once", -12)), 0);
}

// SDL's record of a sound's format, as SDL_LoadWAV_RW fills it in.
using WavFormat = std::remove_pointer_t<decltype(SDL_LoadWAV_RW(nullptr, 0, nullptr, nullptr, nullptr))>;

TEST(Wav, SdlReadsBackTheSameSound) {
  test::RegisterStandInClips();
  const AudioClip& clip = *SoundBank::Get("jingle");
  const std::vector<std::uint8_t> wav = EncodeWav(clip);
  WavFormat read{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  // The 1 makes SDL close the memory stream itself. The decoded data is SDL's own buffer and goes
  // back through SDL_FreeWAV.
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &read, &data, &bytes),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(read.freq, AudioClip::kSampleRate);
  EXPECT_EQ(read.channels, clip.channels());
  EXPECT_EQ(read.format, AUDIO_S16LSB);
  // Samples are 16 bits, hence two bytes each. The sizes must agree first, as the comparison below
  // reads this many bytes from both sides.
  ASSERT_EQ(bytes, clip.samples().size() * 2);
  EXPECT_EQ(std::memcmp(data, clip.samples().data(), bytes), 0);
  SDL_FreeWAV(data);
}

}  // namespace
}  // namespace engine
