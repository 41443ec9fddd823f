#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/audio/Recipes.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/log/Log.hpp"

namespace engine {
namespace {

double ToDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

struct Levels {
  double peakDb;
  double rmsDb;
};

Levels Measure(const AudioClip& clip) {
  double peak = 0, sum = 0;
  for (std::int16_t s : clip.samples()) {
    const double x = s / 32768.0;
    peak = std::max(peak, std::abs(x));
    sum += x * x;
  }
  const double rms = clip.samples().empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples().size()));
  return {ToDb(peak), ToDb(rms)};
}

// Largest step between neighbouring frames of one channel.
int LargestStep(const AudioClip& clip, int channel) {
  const auto s = clip.samples();
  const auto ch = static_cast<std::size_t>(clip.channels());
  int largest = 0;
  for (std::size_t i = ch + static_cast<std::size_t>(channel); i < s.size(); i += ch) {
    largest = std::max(largest, std::abs(s[i] - s[i - ch]));
  }
  return largest;
}

struct ClipCase {
  std::string_view name;
  double minSeconds, maxSeconds;
  bool loops;
};

// What the game relies on: music loops long enough not to tire, the jingle's
// length drives the studio splash, the celebration fills its 4 s.
constexpr ClipCase kClips[] = {
    {"click", 0.03, 0.2, false},       {"correct", 0.2, 1.2, false},      {"wrong", 0.2, 1.0, false},
    {"grab", 0.05, 0.4, false},        {"drop", 0.05, 0.5, false},        {"music", 16, 24, true},
    {"music_supermarket", 16, 24, true}, {"jingle", 2, 3, false},         {"celebration", 3, 4, false},
    {"scan_beep", 0.05, 0.4, false},   {"pop", 0.05, 0.4, false},         {"coin", 0.2, 1.0, false},
    {"cash_register", 0.4, 1.5, false},
};

TEST(BuiltInClips, EveryNameTheGameUsesIsBuiltIn) {
  ASSERT_EQ(BuiltInClipNames().size(), std::size(kClips));
  for (const ClipCase& c : kClips) EXPECT_TRUE(SoundBank::Has(c.name)) << c.name;
}

TEST(BuiltInClips, AreAudibleQuietAndOfPlausibleLength) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(std::string(c.name));
    const AudioClip* clip = SoundBank::Get(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);

    const Levels levels = Measure(*clip);
    const double peakLimit = c.loops ? kMusicPeakDb : kSoundPeakDb;
    EXPECT_LE(levels.peakDb, peakLimit + 0.05);
    EXPECT_GE(levels.peakDb, peakLimit - 6) << "too quiet to hear over the music";
    EXPECT_LE(levels.rmsDb, c.loops ? -26 : -18);
    EXPECT_GE(levels.rmsDb, -45) << "barely more than silence";
  }
}

TEST(BuiltInClips, OneShotsStartAndEndSilently) {
  // A non-zero first or last sample is heard as a click on every play.
  for (const ClipCase& c : kClips) {
    if (c.loops) continue;
    SCOPED_TRACE(std::string(c.name));
    const auto s = SoundBank::Get(c.name)->samples();
    EXPECT_LE(std::abs(s.front()), 16);
    EXPECT_LE(std::abs(s.back()), 16);
  }
}

TEST(BuiltInClips, MusicLoopsJoinWithoutAJump) {
  for (const ClipCase& c : kClips) {
    if (!c.loops) continue;
    SCOPED_TRACE(std::string(c.name));
    const AudioClip& clip = *SoundBank::Get(c.name);
    const auto s = clip.samples();
    const auto ch = static_cast<std::size_t>(clip.channels());
    for (std::size_t channel = 0; channel < ch; ++channel) {
      const int seam = std::abs(s[channel] - s[s.size() - ch + channel]);
      EXPECT_LE(seam, LargestStep(clip, static_cast<int>(channel)));
      // Nothing rings out at the end only to vanish at the restart.
      EXPECT_LE(seam, 2000);
    }
  }
}

TEST(BuiltInClips, SynthesisIsDeterministic) {
  for (std::string_view name : {"pop", "celebration"}) {
    const auto a = SynthesizeClip(name);
    const auto b = SynthesizeClip(name);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(std::ranges::equal(a->samples(), b->samples())) << name;
  }
}

TEST(SoundBank, ReturnsTheSameClipEveryTime) {
  EXPECT_EQ(SoundBank::Get("click"), SoundBank::Get("click"));
  EXPECT_NE(SoundBank::Get("click"), SoundBank::Get("correct"));
}

TEST(SoundBank, UnknownNameWarnsOnceAndGivesShortSilence) {
  LogCapture log;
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
    mix.Add(synth::Tone{.duration = 0.05, .freq = 440, .amp = 3.0f});
    const AudioClip clip = std::move(mix).Finish("t", db);
    EXPECT_NEAR(Measure(clip).peakDb, db, 0.01) << db;
  }
}

TEST(Mixdown, LoopsWrapRingingTailsButOneShotsCutThem) {
  // A tone that starts near the end of a 1 s buffer and rings on past it.
  const synth::Tone late{.start = 0.9, .duration = 0.3, .freq = 440,
                         .env = {.attack = 0.001, .decay = 1, .sustain = 1, .release = 0.01}};
  const auto energyOfFirstTenth = [](const AudioClip& clip) {
    double sum = 0;
    for (std::size_t i = 0; i < AudioClip::kSampleRate / 10; ++i) sum += std::abs(clip.samples()[i]);
    return sum;
  };
  synth::Mixdown loop(1.0, 1, synth::Ending::Loop);
  loop.Add(late);
  synth::Mixdown once(1.0, 1, synth::Ending::Fade);
  once.Add(late);
  EXPECT_GT(energyOfFirstTenth(std::move(loop).Finish("loop", -12)), 1e5);
  EXPECT_EQ(energyOfFirstTenth(std::move(once).Finish("once", -12)), 0);
}

// SDL's record of a sound's format, as SDL_LoadWAV_RW fills it in.
using WavFormat = std::remove_pointer_t<decltype(SDL_LoadWAV_RW(nullptr, 0, nullptr, nullptr, nullptr))>;

TEST(Wav, SdlReadsBackTheSameSound) {
  const AudioClip& clip = *SoundBank::Get("jingle");
  const std::vector<std::uint8_t> wav = EncodeWav(clip);
  WavFormat read{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &read, &data, &bytes),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(read.freq, AudioClip::kSampleRate);
  EXPECT_EQ(read.channels, clip.channels());
  EXPECT_EQ(read.format, AUDIO_S16LSB);
  ASSERT_EQ(bytes, clip.samples().size() * 2);
  EXPECT_EQ(std::memcmp(data, clip.samples().data(), bytes), 0);
  SDL_FreeWAV(data);
}

}  // namespace
}  // namespace engine
