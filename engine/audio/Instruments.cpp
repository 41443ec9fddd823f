/*
 * Turns a note or drum hit into one to three Tone or Noise voices and adds them to the caller's
 * Mixdown, which keeps all state; nothing is held here between calls. Mallet and Bell build on
 * Partial, whose length follows from the ring, while the held instruments take a length from the
 * caller and settle on a sustain level. A voice rings on for its release after its duration, and
 * the mix's Ending decides whether a tail past the end is cut or wrapped. Amplitudes matter only
 * relative to each other, since Finish rescales the whole mix.
 */
#include "engine/audio/Instruments.hpp"

namespace engine::synth {
namespace {

// A decaying partial that stops once it has faded to a few percent.
Tone Partial(double at, double freq, float amp, double decay, float pan) {
  // The level falls to e^-3, about 5%, after three time constants, and the release takes the rest
  // to zero, so the voice does not end in a step.
  return Tone{.start = at,
              .duration = decay * 3,
              .freq = freq,
              .amp = amp,
              .env = {.attack = 0.003, .decay = decay, .sustain = 0, .release = 0.04},
              .pan = pan};
}

}  // namespace

// Upper partials get a fraction of `ring`, so the strike starts bright and mellows: with 0.4 they
// last 1.2, 0.36 and 0.144 s before their release.
void Mallet(Mixdown& mix, double at, double note, float amp, float pan, double ring) {
  const double f = Midi(note);
  mix.Add(Partial(at, f, amp, ring, pan));
  mix.Add(Partial(at, f * 2, amp * 0.08f, ring * 0.3, pan));
  mix.Add(Partial(at, f * 3.99, amp * 0.12f, ring * 0.12, pan));
}

void Bell(Mixdown& mix, double at, double note, float amp, float pan, double ring) {
  const double f = Midi(note);
  mix.Add(Partial(at, f, amp, ring, pan));
  mix.Add(Partial(at, f * 2.76, amp * 0.25f, ring * 0.45, pan));
  mix.Add(Partial(at, f * 5.40, amp * 0.10f, ring * 0.2, pan));
}

void Pad(Mixdown& mix, double at, double note, double length, float amp, float pan) {
  mix.Add(Tone{.start = at,
               .duration = length,
               .freq = Midi(note),
               .amp = amp,
               .env = {.attack = 0.04, .decay = 0.4, .sustain = 0.55f, .release = 0.12},
               .pan = pan});
}

void Pluck(Mixdown& mix, double at, double note, double length, float amp, float pan) {
  mix.Add(Tone{.start = at,
               .duration = length,
               .freq = Midi(note),
               .amp = amp,
               .env = {.attack = 0.006, .decay = 0.09, .sustain = 0.15f, .release = 0.05},
               .wave = Wave::Triangle,
               .pan = pan});
}

void Bass(Mixdown& mix, double at, double note, double length, float amp) {
  mix.Add(Tone{.start = at,
               .duration = length,
               .freq = Midi(note),
               .amp = amp,
               .env = {.attack = 0.008, .decay = 0.2, .sustain = 0.45f, .release = 0.05},
               .wave = Wave::Triangle});
}

void Horn(Mixdown& mix, double at, double note, double length, float amp, float pan) {
  const Envelope env{.attack = 0.03, .decay = 0.25, .sustain = 0.7f, .release = 0.1};
  mix.Add(Tone{.start = at,
               .duration = length,
               .freq = Midi(note),
               .amp = amp,
               .env = env,
               .wave = Wave::Triangle,
               .pan = pan,
               .vibratoDepth = 0.004f});
  // An octave (12 semitones) above at 15% brightens the tone; it is a sine, the default wave, and
  // has no vibrato.
  mix.Add(Tone{.start = at, .duration = length, .freq = Midi(note + 12), .amp = amp * 0.15f, .env = env, .pan = pan});
}

// The pitch drops from 150 to 50 Hz over the 0.12 s duration and stays at 50 through the release.
void Kick(Mixdown& mix, double at, float amp) {
  mix.Add(Tone{.start = at,
               .duration = 0.12,
               .freq = 150,
               .freqEnd = 50,
               .amp = amp,
               .env = {.attack = 0.002, .decay = 0.09, .sustain = 0, .release = 0.04}});
}

void Shaker(Mixdown& mix, double at, float amp, float pan) {
  mix.Add(Noise{.start = at,
                .duration = 0.03,
                .amp = amp,
                .env = {.attack = 0.004, .decay = 0.02, .sustain = 0, .release = 0.02},
                .highPass = 5000,
                .pan = pan});
}

void Clap(Mixdown& mix, double at, float amp, float pan) {
  mix.Add(Noise{.start = at,
                .duration = 0.05,
                .amp = amp,
                .env = {.attack = 0.002, .decay = 0.04, .sustain = 0, .release = 0.03},
                .lowPass = 3500,
                .highPass = 800,
                .pan = pan});
  // A quiet pitched body under the noise, which the two filters confine to roughly 800 to 3500 Hz.
  mix.Add(Tone{.start = at,
               .duration = 0.04,
               .freq = 220,
               .freqEnd = 180,
               .amp = amp * 0.3f,
               .env = {.attack = 0.002, .decay = 0.03, .sustain = 0, .release = 0.02},
               .pan = pan});
}

}  // namespace engine::synth
