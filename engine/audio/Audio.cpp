#include "engine/audio/Audio.hpp"

#include <memory>
#include <string>

#include "engine/audio/HeadlessAudioDevice.hpp"
#include "engine/audio/SdlAudioDevice.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"

namespace engine {
namespace {

struct AudioState {
  AudioState() { device->SetClock(clock); }
  // Unscaled: sound goes on while the game is paused, as the speakers do.
  AudioDevice::Clock clock = [] { return Time::unscaledTime(); };
  std::unique_ptr<AudioDevice> device = std::make_unique<HeadlessAudioDevice>();
  std::uint32_t generation = 1;
};

AudioState& State() {
  // Never destroyed: audio sources may be destroyed during static teardown.
  // Audio::Close() releases the device itself.
  static AudioState* state = new AudioState;
  return *state;
}

void Replace(std::unique_ptr<AudioDevice> next) {
  AudioState& s = State();
  next->SetMasterVolume(s.device->masterVolume());
  next->SetMuted(s.device->muted());
  next->SetClock(s.clock);
  s.device = std::move(next);
  ++s.generation;
}

}  // namespace

AudioDevice& Audio::Open(AudioBackend backend) {
  // Let go of the current device first: SDL's audio can be open only once.
  Replace(std::make_unique<HeadlessAudioDevice>());
  SoundBank::SetSynthesizeAhead(false);
  if (backend == AudioBackend::Headless) return Device();
  std::string error;
  std::unique_ptr<SdlAudioDevice> sdl = SdlAudioDevice::Open(error);
  if (!sdl) {
    Log::Warning("audio: no sound device ({}), playing silently", error);
    return Device();
  }
  Replace(std::move(sdl));
  // Sound will be heard: clips mix on worker threads while the game starts.
  SoundBank::SetSynthesizeAhead(true);
  return Device();
}

AudioDevice& Audio::Device() { return *State().device; }

void Audio::Close() { Replace(std::make_unique<HeadlessAudioDevice>()); }

std::uint32_t Audio::generation() { return State().generation; }

void Audio::SetVolume(float volume) { Device().SetMasterVolume(volume); }
float Audio::volume() { return Device().masterVolume(); }
void Audio::SetMuted(bool muted) { Device().SetMuted(muted); }
bool Audio::muted() { return Device().muted(); }

void Audio::SetClock(AudioDevice::Clock clock) {
  State().clock = clock;
  Device().SetClock(std::move(clock));
}

}  // namespace engine
