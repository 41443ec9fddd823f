#pragma once
// The few instruments the built-in clips are played on, each a handful of
// synth tones. Times are seconds, pitches MIDI note numbers, `amp` relative
// (clips are scaled to their peak afterwards).
//
//   synth::Mallet(mix, 0.5, 72, 1.0f);

#include "engine/audio/Synth.hpp"

namespace engine::synth {

// Marimba-like: a warm decaying sine with a short bright overtone.
void Mallet(Mixdown& mix, double at, double note, float amp, float pan = 0, double ring = 0.4);
// Glockenspiel-like sparkle with inharmonic partials.
void Bell(Mixdown& mix, double at, double note, float amp, float pan = 0, double ring = 0.7);
// Soft sustained sine for held chord tones and melody bodies.
void Pad(Mixdown& mix, double at, double note, double length, float amp, float pan = 0);
// Short triangle stab for off-beat chords.
void Pluck(Mixdown& mix, double at, double note, double length, float amp, float pan = 0);
void Bass(Mixdown& mix, double at, double note, double length, float amp);
// Mellow triangle horn with a little vibrato, for fanfares.
void Horn(Mixdown& mix, double at, double note, double length, float amp, float pan = 0);
void Kick(Mixdown& mix, double at, float amp);
void Shaker(Mixdown& mix, double at, float amp, float pan = 0);
void Clap(Mixdown& mix, double at, float amp, float pan = 0);

}  // namespace engine::synth
