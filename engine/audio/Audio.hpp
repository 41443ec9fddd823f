#pragma once
// The app's one audio device and its global volume and mute. Until Open is
// called the device is a headless one, so code that plays sounds works in
// every run.
//
//   engine::Audio::Open(engine::AudioBackend::Sdl);   // at start-up
//   engine::Audio::SetMuted(true);                    // the app's sound toggle
//
// The devices play by the frame loop's unscaled time unless SetClock says
// otherwise. Opening another device keeps the volume, mute and clock; sources
// of the old device reopen themselves (see `generation`). Call Close before
// the process ends to release the sound device. Main thread only.

#include <cstdint>

#include "engine/audio/AudioDevice.hpp"

namespace engine {

enum class AudioBackend : std::uint8_t { Sdl, Headless };

class Audio {
 public:
  // An Sdl request that cannot open a device logs one line and runs headless.
  static AudioDevice& Open(AudioBackend backend);
  static AudioDevice& Device();
  // Back to a fresh headless device (tests, shutdown).
  static void Close();

  // Counts device changes, so holders of SourceIds notice a new device.
  static std::uint32_t generation();

  static void SetVolume(float volume);
  static float volume();
  static void SetMuted(bool muted);
  static bool muted();
  static void SetClock(AudioDevice::Clock clock);
};

}  // namespace engine
