/*
 * Checks the synthesized sounds against a table of expected lengths and loop flags. The fixture
 * registers the sounds, then the tests fetch clips by name and measure length, loudness, edges and
 * loop seams. The loop flag decides which loudness limits apply and whether a clip must start and
 * end near zero or join onto itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundBank.hpp"
#include "game/audio/GameSounds.hpp"
#include "tests/support/AudioLevels.hpp"

namespace Supermarket_Game {
namespace {

using engine::AudioClip;
using engine::SoundBank;

using test::Levels;
using test::Measure;

// Largest step between neighbouring frames of one channel.
int LargestStep(const AudioClip& clip, int channel) {
  const auto s = clip.samples();
  const auto ch = static_cast<std::size_t>(clip.channels());
  int largest = 0;
  // Samples are interleaved, so neighbours in one channel lie ch apart. In stereo, channel 1
  // starts at index 3 and is compared with index 1, then 5 with 3. A clip of a single frame gives
  // 0.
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

class BuiltInClips : public ::testing::Test {
 protected:
  void SetUp() override { RegisterGameSounds(); }
};

TEST_F(BuiltInClips, EveryNameTheGameUsesIsBuiltIn) {
  // Equal size plus the lookup of each row means that bank and table hold the same names, so a new
  // sound also needs a row in kClips.
  ASSERT_EQ(SoundBank::Names().size(), std::size(kClips));
  for (const ClipCase& c : kClips) EXPECT_TRUE(SoundBank::Has(c.name)) << c.name;
}

TEST_F(BuiltInClips, AreAudibleQuietAndOfPlausibleLength) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(std::string(c.name));
    const AudioClip* clip = SoundBank::Get(c.name);
    // Stops the test here, since the lines below dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);

    const Levels levels = Measure(*clip);
    const double peakLimit = c.loops ? kMusicPeakDb : kSoundPeakDb;
    // The peak must lie in a window from 6 dB under the limit to 0.05 dB over it, the latter being
    // tolerance for rounding.
    EXPECT_LE(levels.peakDb, peakLimit + 0.05);
    EXPECT_GE(levels.peakDb, peakLimit - 6) << "too quiet to hear over the music";
    // Average level is capped 8 dB lower for music than for one-shots, which leaves room for
    // effects played over it.
    EXPECT_LE(levels.rmsDb, c.loops ? -26 : -18);
    EXPECT_GE(levels.rmsDb, -45) << "barely more than silence";
  }
}

TEST_F(BuiltInClips, OneShotsStartAndEndSilently) {
  // A non-zero first or last sample is heard as a click on every play.
  for (const ClipCase& c : kClips) {
    // Loops are exempt because their ends meet each other; the seam test covers them.
    if (c.loops) continue;
    SCOPED_TRACE(std::string(c.name));
    const auto s = SoundBank::Get(c.name)->samples();
    EXPECT_LE(std::abs(s.front()), 16);
    EXPECT_LE(std::abs(s.back()), 16);
  }
}

TEST_F(BuiltInClips, MusicLoopsJoinWithoutAJump) {
  for (const ClipCase& c : kClips) {
    if (!c.loops) continue;
    SCOPED_TRACE(std::string(c.name));
    const AudioClip& clip = *SoundBank::Get(c.name);
    const auto s = clip.samples();
    const auto ch = static_cast<std::size_t>(clip.channels());
    for (std::size_t channel = 0; channel < ch; ++channel) {
      // Compares the first frame with the last, channel by channel. In a stereo clip of 10
      // samples, channel 1 compares index 1 with index 9.
      const int seam = std::abs(s[channel] - s[s.size() - ch + channel]);
      // The jump at the restart may be no bigger than one the clip already contains, so it does
      // not stand out as a click.
      EXPECT_LE(seam, LargestStep(clip, static_cast<int>(channel)));
      // Nothing rings out at the end only to vanish at the restart.
      EXPECT_LE(seam, 2000);
    }
  }
}

TEST_F(BuiltInClips, SynthesisIsDeterministic) {
  for (std::string_view name : {"pop", "celebration"}) {
    const auto a = SoundBank::Synthesize(name);
    const auto b = SoundBank::Synthesize(name);
    // Both results must exist before they are dereferenced. The comparison then covers length as
    // well as every sample.
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(std::ranges::equal(a->samples(), b->samples())) << name;
  }
}

}  // namespace
}  // namespace Supermarket_Game
