/*
 * Builds the one-shot sounds from tones, noise and instruments, and registers them together with
 * the two music loops. Each recipe opens a Mixdown of fixed length, adds its layers at times in
 * seconds from the start, and ends with Finish, which takes over the mix and is given a name and a
 * peak level. RegisterGameSounds passes the name and function of each table entry to the
 * SoundBank.
 */
#include <array>
#include <cstdint>

#include "engine/audio/Instruments.hpp"
#include "engine/audio/SoundBank.hpp"
#include "game/audio/GameSounds.hpp"

namespace Supermarket_Game {
namespace {

using engine::AudioClip;
using namespace engine::synth;

AudioClip Click() {
  Mixdown mix(0.08, 1, Ending::Fade);
  // With no sustain, each tone dies away by itself and leaves just a tick.
  const Envelope tick{.attack = 0.001, .decay = 0.015, .sustain = 0, .release = 0.02};
  mix.Add(Tone{.duration = 0.03, .freq = 1400, .freqEnd = 900, .env = tick});
  mix.Add(Tone{.duration = 0.02, .freq = 2800, .freqEnd = 1900, .amp = 0.25f, .env = tick});
  return std::move(mix).Finish("click", kSoundPeakDb - 2);
}

AudioClip Correct() {
  Mixdown mix(0.8, 1, Ending::Fade);
  Mallet(mix, 0.00, 79, 0.8f, 0, 0.15);
  Mallet(mix, 0.08, 84, 0.9f, 0, 0.18);
  Mallet(mix, 0.16, 88, 1.0f, 0, 0.22);
  // An octave above the last mallet note (88 + 12) and struck with it, adding a shine to the top
  // of the rise.
  Bell(mix, 0.16, 100, 0.12f, 0, 0.2);
  return std::move(mix).Finish("correct", kSoundPeakDb);
}

AudioClip Wrong() {
  // A gentle "uh-oh": two soft falling notes, never a buzzer.
  Mixdown mix(0.55, 1, Ending::Fade);
  const Envelope soft{.attack = 0.012, .decay = 0.25, .sustain = 0.55f, .release = 0.07};
  mix.Add(Tone{.start = 0.0, .duration = 0.13, .freq = Midi(64), .env = soft});
  mix.Add(Tone{.start = 0.0, .duration = 0.13, .freq = Midi(64), .amp = 0.5f, .env = soft, .wave = Wave::Triangle});
  // The second note sags by 0.6 of a semitone as it sounds; Midi takes fractional pitches for
  // this.
  mix.Add(Tone{.start = 0.18, .duration = 0.22, .freq = Midi(60), .freqEnd = Midi(59.4), .env = soft});
  mix.Add(Tone{.start = 0.18,
               .duration = 0.22,
               .freq = Midi(60),
               .freqEnd = Midi(59.4),
               .amp = 0.5f,
               .env = soft,
               .wave = Wave::Triangle});
  return std::move(mix).Finish("wrong", kSoundPeakDb - 1);
}

AudioClip Grab() {
  Mixdown mix(0.15, 1, Ending::Fade);
  const Envelope blip{.attack = 0.004, .decay = 0.06, .sustain = 0.2f, .release = 0.04};
  // Sweeps up one octave, 420 to 840 Hz, with a faint copy an octave higher; Drop falls instead.
  mix.Add(Tone{.duration = 0.09, .freq = 420, .freqEnd = 840, .env = blip});
  mix.Add(Tone{.duration = 0.09, .freq = 840, .freqEnd = 1680, .amp = 0.15f, .env = blip});
  return std::move(mix).Finish("grab", kSoundPeakDb - 1);
}

AudioClip Drop() {
  Mixdown mix(0.22, 1, Ending::Fade);
  mix.Add(Tone{.duration = 0.11,
               .freq = 700,
               .freqEnd = 260,
               .env = {.attack = 0.003, .decay = 0.07, .sustain = 0.1f, .release = 0.05}});
  // The thump and its noise start at 0.09 s, just before the falling tone ends at 0.11, so fall
  // and landing join without a gap.
  Kick(mix, 0.09, 0.6f);
  mix.Add(Noise{.start = 0.09, .duration = 0.03, .amp = 0.15f, .lowPass = 900});
  return std::move(mix).Finish("drop", kSoundPeakDb - 1);
}

AudioClip ScanBeep() {
  Mixdown mix(0.15, 1, Ending::Fade);
  // Sustain at full level leaves the decay nothing to lower, so the beep is flat; the short attack
  // and release soften its edges.
  const Envelope flat{.attack = 0.004, .decay = 1, .sustain = 1, .release = 0.015};
  mix.Add(Tone{.duration = 0.11, .freq = 1760, .env = flat});
  mix.Add(Tone{.duration = 0.11, .freq = 3520, .amp = 0.08f, .env = flat});
  return std::move(mix).Finish("scan_beep", kSoundPeakDb - 2);
}

AudioClip Pop() {
  Mixdown mix(0.15, 1, Ending::Fade);
  // A burst of noise lasting 20 ms makes the snap; the low falling tone below gives it body.
  mix.Add(Noise{.duration = 0.02,
                .env = {.attack = 0.0005, .decay = 0.015, .sustain = 0, .release = 0.02},
                .lowPass = 5000,
                .highPass = 300});
  mix.Add(Tone{.duration = 0.05,
               .freq = 190,
               .freqEnd = 60,
               .amp = 0.6f,
               .env = {.attack = 0.001, .decay = 0.035, .sustain = 0, .release = 0.03}});
  return std::move(mix).Finish("pop", kSoundPeakDb);
}

AudioClip Coin() {
  Mixdown mix(0.6, 1, Ending::Fade);
  Bell(mix, 0.0, 83, 0.7f, 0, 0.05);
  // Five semitones above the first bell, louder and 75 ms later, so the second strike carries the
  // sound.
  Bell(mix, 0.075, 88, 1.0f, 0, 0.16);
  return std::move(mix).Finish("coin", kSoundPeakDb);
}

AudioClip CashRegister() {
  Mixdown mix(1.0, 1, Ending::Fade);
  // The drawer's mechanical "ka": a quick rattle and a thump...
  for (int i = 0; i < 3; ++i) {
    // Rattles at 0, 0.03 and 0.06 s; the thump at 0.09 keeps the same spacing.
    mix.Add(Noise{.start = 0.03 * i, .duration = 0.008, .amp = 0.45f, .lowPass = 6000, .highPass = 1500});
  }
  Kick(mix, 0.09, 0.4f);
  // ...then the "ching".
  Bell(mix, 0.12, 96, 0.8f, 0, 0.22);
  Bell(mix, 0.12, 103, 0.35f, 0, 0.18);
  Bell(mix, 0.17, 100, 0.4f, 0, 0.2);
  return std::move(mix).Finish("cash_register", kSoundPeakDb);
}

AudioClip Jingle() {
  Mixdown mix(2.6, 2, Ending::Fade);
  const std::array<int, 5> rise{72, 76, 79, 84, 88};
  for (std::size_t i = 0; i < rise.size(); ++i) {
    // The rise moves from left to right: pan goes from -0.4 to 0.4 in steps of 0.2, the last note
    // falling at 0.48 s, ahead of the chord at 0.62.
    Mallet(mix, 0.12 * static_cast<double>(i), rise[i], 0.8f, -0.4f + 0.2f * static_cast<float>(i), 0.25);
  }
  const double chordAt = 0.62;
  for (int note : {60, 64, 67, 72}) {
    // The parity of the pitch picks the side: 67 is the only odd note and goes right, the others
    // left.
    Pad(mix, chordAt, note, 1.3, 0.22f, note % 2 ? 0.3f : -0.3f);
    Mallet(mix, chordAt, note + 12, 0.35f, 0, 0.35);
  }
  Bass(mix, chordAt, 48, 1.3, 0.4f);
  const std::array<int, 4> sparkle{96, 91, 88, 91};
  for (std::size_t i = 0; i < sparkle.size(); ++i) {
    Bell(mix, 0.9 + 0.11 * static_cast<double>(i), sparkle[i], 0.18f, i % 2 ? 0.5f : -0.5f, 0.25);
  }
  Bell(mix, 1.35, 96, 0.3f, 0, 0.35);
  return std::move(mix).Finish("jingle", kSoundPeakDb);
}

AudioClip Celebration() {
  Mixdown mix(3.6, 2, Ending::Fade);
  // "Ta-ta-ta-taaa", then the big chord.
  const std::array<double, 3> pickups{0.0, 0.15, 0.30};
  for (double at : pickups) Horn(mix, at, 67, 0.1, 0.5f, -0.2f);
  Horn(mix, 0.45, 72, 0.5, 0.6f, -0.2f);
  Horn(mix, 0.45, 64, 0.5, 0.35f, 0.2f);
  Kick(mix, 0.45, 0.5f);
  const double chordAt = 1.1;
  for (int note : {60, 64, 67, 72}) Horn(mix, chordAt, note, 1.5, 0.32f, note % 2 ? 0.35f : -0.35f);
  Bass(mix, chordAt, 48, 1.6, 0.45f);
  Kick(mix, chordAt, 0.6f);
  // A cheer-like "hoo-ray": two voices sliding up, with vibrato.
  for (float detune : {1.0f, 1.006f}) {
    mix.Add(Tone{.start = chordAt + 0.05,
                 .duration = 0.22,
                 .freq = 330 * detune,
                 .freqEnd = 392 * detune,
                 .amp = 0.12f,
                 .env = {.attack = 0.04, .decay = 0.3, .sustain = 0.6f, .release = 0.06},
                 .wave = Wave::Triangle,
                 .pan = detune > 1 ? 0.4f : -0.4f,
                 .vibratoDepth = 0.01f});
    mix.Add(Tone{.start = chordAt + 0.32,
                 .duration = 0.45,
                 .freq = 440 * detune,
                 .freqEnd = 587 * detune,
                 .amp = 0.14f,
                 .env = {.attack = 0.05, .decay = 0.4, .sustain = 0.5f, .release = 0.2},
                 .wave = Wave::Triangle,
                 .pan = detune > 1 ? 0.4f : -0.4f,
                 .vibratoDepth = 0.012f});
  }
  // Sparkles from the major pentatonic, drawn from a fixed sequence.
  const std::array<int, 5> pentatonic{0, 2, 4, 7, 9};
  // A fixed start makes the sparkles the same each time the clip is built; a random source would
  // change them.
  std::uint32_t seed = 12345;
  for (int i = 0; i < 16; ++i) {
    // Unsigned arithmetic wraps by definition, which this step relies on. The first pass gives
    // 87628868: degree 2 (4 semitones), octave 1 and pan 0, so the first bell is 84 + 12 + 4 =
    // 100.
    seed = seed * 1664525u + 1013904223u;
    const int degree = static_cast<int>((seed >> 16) % pentatonic.size());
    const int octave = static_cast<int>((seed >> 24) % 2);
    // Maps 0 to 199 onto -1.00 to 0.99, nearly the full width.
    const float pan = static_cast<float>((seed >> 8) % 200) / 100.0f - 1.0f;
    // Sixteen bells from 1.2 s to 2.7 s, which leaves the last one room to ring before the clip
    // ends at 3.6 s.
    Bell(mix, chordAt + 0.1 + 0.1 * i, 84 + 12 * octave + pentatonic[static_cast<std::size_t>(degree)], 0.12f, pan,
         0.2);
  }
  return std::move(mix).Finish("celebration", kSoundPeakDb);
}

struct Recipe {
  std::string_view name;
  // A plain function pointer, so each recipe must be callable without arguments or captured state.
  AudioClip (*make)();
};

// A new sound needs an entry here to be registered. Each name equals the one its recipe gives to
// Finish; keep the two the same when renaming.
constexpr std::array kRecipes{
    Recipe{"click", Click},
    Recipe{"correct", Correct},
    Recipe{"wrong", Wrong},
    Recipe{"grab", Grab},
    Recipe{"drop", Drop},
    Recipe{"music", recipes::MenuMusic},
    Recipe{"music_supermarket", recipes::SupermarketMusic},
    Recipe{"jingle", Jingle},
    Recipe{"celebration", Celebration},
    Recipe{"scan_beep", ScanBeep},
    Recipe{"pop", Pop},
    Recipe{"coin", Coin},
    Recipe{"cash_register", CashRegister},
};

}  // namespace

void RegisterGameSounds() {
  for (const Recipe& r : kRecipes) engine::SoundBank::Register(r.name, r.make);
}

}  // namespace Supermarket_Game
