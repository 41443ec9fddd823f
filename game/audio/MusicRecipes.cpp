/*
 * Renders the two background loops from note tables. Each tune is eight bars, each pairing a chord
 * with a melody; the tables hold beats, and the Loop's tempo turns them into seconds. Both
 * functions walk the bars in order, lay the melody first, then bass, chords and percussion beat by
 * beat, and finish the mix as a looping clip at the music peak level.
 */
#include <array>
#include <span>

#include "engine/audio/Instruments.hpp"
#include "game/audio/GameSounds.hpp"

namespace Supermarket_Game::recipes {
namespace {

using engine::AudioClip;
using namespace engine::synth;

struct Note {
  double beat;    // from the start of its bar
  double length;  // in beats
  int pitch;      // MIDI
};

struct Bar {
  std::array<int, 3> chord;  // MIDI, the lowest note is the root
  // A view, not a copy: the notes must outlive the bar, which the namespace-level tables below do.
  std::span<const Note> melody;
};

// Eight bars of 4/4 at `bpm`, an exact whole number of frames per beat so the
// loop never drifts against a beat-counting listener.
struct Loop {
  int bpm;
  // Has to agree with bpm: 100 x 26460 / 60 and 112 x 23625 / 60 both give 44100 frames per
  // second. Changing one without the other puts the notes out of step with the loop's length.
  std::size_t framesPerBeat;
  double beat() const { return 60.0 / bpm; }
  std::size_t frames(std::size_t bars) const { return bars * 4 * framesPerBeat; }
};

// --- Menu: C major, I-vi-IV-V, a relaxed mallet tune.
constexpr Note kMenu1[] = {{0, 1, 76}, {1, 1, 79}, {2, 1.5, 84}, {3.5, 0.5, 83}};
constexpr Note kMenu2[] = {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 76}, {3, 1, 72}};
constexpr Note kMenu3[] = {{0, 1, 77}, {1, 1, 81}, {2, 1.5, 84}, {3.5, 0.5, 81}};
constexpr Note kMenu4[] = {{0, 1, 79}, {1, 0.5, 77}, {1.5, 0.5, 76}, {2, 2, 74}};
constexpr Note kMenu5[] = {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 0.5, 86}, {3.5, 0.5, 84}};
constexpr Note kMenu6[] = {{0, 1.5, 81}, {1.5, 0.5, 84}, {2, 1, 81}, {3, 1, 76}};
constexpr Note kMenu7[] = {{0, 1, 77}, {1, 1, 81}, {2, 1, 79}, {3, 1, 74}};
// The last two notes, 71 and 74, climb towards the 76 that opens the first bar, which leads the
// ear over the loop point.
constexpr Note kMenu8[] = {{0, 2.5, 72}, {3, 0.5, 71}, {3.5, 0.5, 74}};

// The first entry lies well below the others because the bass plays it alone. kF has no third; the
// melody's 81 supplies it.
constexpr std::array<int, 3> kC{48, 64, 67}, kAm{45, 60, 64}, kF{41, 60, 65}, kG{43, 59, 62};

const Bar kMenuBars[] = {{kC, kMenu1}, {kAm, kMenu2}, {kF, kMenu3}, {kG, kMenu4},
                         {kC, kMenu5}, {kAm, kMenu6}, {kF, kMenu7}, {kC, kMenu8}};

// --- Supermarket: G major, oom-pah bass, bouncy staccato lead.
constexpr Note kShop1[] = {{0, .5, 71}, {.5, .5, 74}, {1, .5, 79}, {1.5, .5, 74},
                           {2, 1, 71}, {3, .5, 74}, {3.5, .5, 76}};
constexpr Note kShop2[] = {{0, .5, 76}, {.5, .5, 72}, {1, .5, 76}, {1.5, .5, 79}, {2, 1, 76}, {3, 1, 72}};
constexpr Note kShop3[] = {{0, .5, 74}, {.5, .5, 78}, {1, .5, 81}, {1.5, .5, 78},
                           {2, 1, 74}, {3, .5, 72}, {3.5, .5, 71}};
constexpr Note kShop4[] = {{0, 1, 67}, {1, .5, 71}, {1.5, .5, 74}, {2, 2, 79}};
constexpr Note kShop5[] = {{0, .5, 76}, {.5, .5, 79}, {1, .5, 83}, {1.5, .5, 79},
                           {2, 1, 76}, {3, .5, 74}, {3.5, .5, 76}};
constexpr Note kShop6[] = {{0, .5, 72}, {.5, .5, 76}, {1, .5, 79}, {1.5, .5, 76}, {2, 1, 72}, {3, 1, 76}};
constexpr Note kShop7[] = {{0, .5, 78}, {.5, .5, 76}, {1, .5, 74}, {1.5, .5, 72},
                           {2, .5, 71}, {2.5, .5, 69}, {3, 1, 66}};
constexpr Note kShop8[] = {{0, 1.5, 67}, {2, .5, 71}, {2.5, .5, 74}, {3, .5, 74}, {3.5, .5, 69}};

constexpr std::array<int, 3> kGM{43, 59, 62}, kCM{48, 60, 64}, kDM{50, 57, 62}, kEm{40, 59, 64};

const Bar kShopBars[] = {{kGM, kShop1}, {kCM, kShop2}, {kDM, kShop3}, {kGM, kShop4},
                         {kEm, kShop5}, {kCM, kShop6}, {kDM, kShop7}, {kGM, kShop8}};

}  // namespace

AudioClip MenuMusic() {
  const Loop loop{100, 26460};
  const double b = loop.beat();
  Mixdown mix(loop.frames(std::size(kMenuBars)), 2, Ending::Loop);
  for (std::size_t i = 0; i < std::size(kMenuBars); ++i) {
    const Bar& bar = kMenuBars[i];
    // A beat lasts 0.6 s here, so bar 1 starts at 2.4 s and the eight bars fill 19.2 s.
    const double at = static_cast<double>(i) * 4 * b;
    for (const Note& n : bar.melody) {
      Mallet(mix, at + n.beat * b, n.pitch, 1.0f, 0.15f, 0.35);
      // Doubles the mallet with a held tone for 80 percent of the note, 0.48 s for one beat,
      // leaving a gap before the next.
      Pad(mix, at + n.beat * b, n.pitch, n.length * b * 0.8, 0.18f, 0.15f);
    }
    for (int beat = 0; beat < 4; ++beat) {
      const double t = at + beat * b;
      if (beat % 2 == 0) {
        // Root on the first beat, then a fifth (7 semitones) higher on the third: 48 and 55 in a C
        // bar.
        Bass(mix, t, bar.chord[0] + (beat == 2 ? 7 : 0), b * 0.9, 0.5f);
        Kick(mix, t, 0.45f);
      } else {
        // The root is raised an octave to sit near the other notes: a C bar plays 60, 64, 67.
        for (int note : bar.chord) Pluck(mix, t, note == bar.chord[0] ? note + 12 : note, b * 0.5, 0.16f, -0.3f);
      }
      Shaker(mix, t + b / 2, 0.07f, 0.4f);
    }
  }
  return std::move(mix).Finish("music", kMusicPeakDb);
}

AudioClip SupermarketMusic() {
  const Loop loop{112, 23625};
  const double b = loop.beat();
  Mixdown mix(loop.frames(std::size(kShopBars)), 2, Ending::Loop);
  for (std::size_t i = 0; i < std::size(kShopBars); ++i) {
    const Bar& bar = kShopBars[i];
    const double at = static_cast<double>(i) * 4 * b;
    for (const Note& n : bar.melody) {
      // Cutting notes to 60 percent makes the lead staccato: a half-beat note sounds for about
      // 0.16 s.
      Pluck(mix, at + n.beat * b, n.pitch, n.length * b * 0.6, 0.7f, 0.1f);
      Mallet(mix, at + n.beat * b, n.pitch + 12, 0.25f, 0.3f, 0.2);
    }
    for (int beat = 0; beat < 4; ++beat) {
      const double t = at + beat * b;
      if (beat % 2 == 0) {
        Bass(mix, t, bar.chord[0] + (beat == 2 ? 7 : 0), b * 0.6, 0.55f);
        Kick(mix, t, 0.5f);
      } else {
        // The root is left out, since the bass has it; these two notes answer on the second and
        // fourth beats.
        for (int note : {bar.chord[1], bar.chord[2]}) Pluck(mix, t, note, b * 0.35, 0.2f, -0.35f);
        Clap(mix, t, 0.18f, 0.1f);
      }
      // A softer, shorter echo of the chord halfway through every beat, including those where the
      // bass plays.
      for (int note : {bar.chord[1], bar.chord[2]}) Pluck(mix, t + b * 0.5, note, b * 0.25, 0.08f, -0.35f);
      Shaker(mix, t + b / 2, 0.08f, 0.4f);
      // Half the level of the shaker between the beats, so the off-beat stays the stronger one.
      Shaker(mix, t, 0.04f, 0.4f);
    }
  }
  return std::move(mix).Finish("music_supermarket", kMusicPeakDb);
}

}  // namespace Supermarket_Game::recipes
