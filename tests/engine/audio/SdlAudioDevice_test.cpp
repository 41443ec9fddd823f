/*
 * Runs the SDL audio device against a driver that makes no sound, and checks that source clips and
 * one-shots keep to their own channels. The last test goes through Audio instead, naming a driver
 * that does not exist to force the fallback. Time is not driven by hand here, so positions are
 * bounded rather than compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/audio/SdlAudioDevice.hpp"
#include "engine/audio/SoundBank.hpp"
#include "StandInClips.hpp"
#include "engine/log/Log.hpp"

namespace engine {
namespace {

// Runs against SDL's silent "dummy" driver, so no speakers are needed.
class SdlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterStandInClips();
    // Must come before Open, since SDL reads this variable when it picks its audio driver. The
    // final 1 overwrites a value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    device = SdlAudioDevice::Open(error);
    // Skipping in SetUp keeps the test body from running, so the tests can use `device` without a
    // null check.
    if (!device) GTEST_SKIP() << "no SDL audio: " << error;
  }
  const AudioClip& Clip(std::string_view name) { return *SoundBank::Get(name); }

  std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlDeviceTest, PlayStopAndRestart) {
  const SourceId music = device->OpenSource();
  device->Play(music, Clip("music"), true);
  EXPECT_TRUE(device->IsPlaying(music));
  device->Play(music, Clip("music"), true);
  EXPECT_TRUE(device->IsPlaying(music));
  EXPECT_LT(device->Time(music), 0.5);
  device->Stop(music);
  EXPECT_FALSE(device->IsPlaying(music));
}

TEST_F(SdlDeviceTest, AFlurryOfOneShotsNeverCutsAnySourcesClip) {
  // More sources than the first batch of channels, and more one-shots than
  // the pool holds.
  std::vector<SourceId> sources;
  for (int i = 0; i < 12; ++i) {
    sources.push_back(device->OpenSource());
    device->Play(sources.back(), Clip("music_supermarket"), true);
  }
  for (int i = 0; i < SdlAudioDevice::kOneShotChannels + 8; ++i) {
    // One-shots go round the sources in turn: with 12 sources, i = 13 lands on index 1.
    device->PlayOneShot(sources[static_cast<std::size_t>(i) % sources.size()], Clip("celebration"), 1);
  }
  EXPECT_EQ(device->OneShotsPlaying(), SdlAudioDevice::kOneShotChannels);
  for (SourceId s : sources) EXPECT_TRUE(device->IsPlaying(s)) << s;
}

TEST_F(SdlDeviceTest, AClosedSourceGivesItsChannelBack) {
  const SourceId first = device->OpenSource();
  device->Play(first, Clip("music"), true);
  device->CloseSource(first);
  const SourceId second = device->OpenSource();
  device->Play(second, Clip("jingle"), false);
  EXPECT_TRUE(device->IsPlaying(second));
  // The closed id must stay silent even if its old channel now carries the second source's clip.
  EXPECT_FALSE(device->IsPlaying(first));
}

TEST(AudioOpen, WithoutASoundDeviceFallsBackToHeadlessWithOneLine) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because a later setenv may invalidate the pointer getenv returned.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Audio::SetVolume(0.5f);
  {
    LogCapture log;
    AudioDevice& device = Audio::Open(AudioBackend::Sdl);
    EXPECT_EQ(device.name(), "headless");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("playing silently"));
    EXPECT_EQ(device.masterVolume(), 0.5f) << "the app's volume survives the change of device";
  }
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  // Audio is reached through static calls, so the volume and the open device would otherwise carry
  // over into later tests.
  Audio::SetVolume(1);
  Audio::Close();
}

}  // namespace
}  // namespace engine
