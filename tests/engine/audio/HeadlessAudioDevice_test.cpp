#include <gtest/gtest.h>

#include "engine/audio/HeadlessAudioDevice.hpp"
#include "engine/audio/SoundBank.hpp"
#include "StandInClips.hpp"
#include "engine/log/Log.hpp"

namespace engine {
namespace {

// A headless device on a hand-driven clock, with a music source and a sound
// source like the game's audio player.
class HeadlessDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterStandInClips();
    // The lambda captures the fixture and reads `now` when called, so assigning `now` moves the
    // device's time without any tick or update call.
    device.SetClock([this] { return now; });
    music = device.OpenSource();
    sounds = device.OpenSource();
  }

  const AudioClip& Clip(std::string_view name) { return *SoundBank::Get(name); }

  double now = 0;
  HeadlessAudioDevice device;
  SourceId music = 0;
  SourceId sounds = 0;
};

TEST_F(HeadlessDeviceTest, RecordsEveryRequestWithItsGameTime) {
  now = 1;
  device.Play(music, Clip("music"), true);
  now = 2;
  device.PlayOneShot(sounds, Clip("click"), 0.5f);
  now = 3;
  device.Stop(music);
  device.Stop(music);

  const auto& events = device.Recorded();
  // One Play, one OneShot and two Stops. The ASSERT ends the test on a wrong count, so the
  // indexing below stays in range.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, AudioEventKind::Play);
  EXPECT_EQ(events[0].clip, "music");
  EXPECT_TRUE(events[0].loop);
  EXPECT_EQ(events[0].source, music);
  EXPECT_EQ(events[0].volume, 1.0f);
  EXPECT_EQ(events[0].time, 1.0);

  EXPECT_EQ(events[1].kind, AudioEventKind::OneShot);
  EXPECT_EQ(events[1].clip, "click");
  EXPECT_FALSE(events[1].loop);
  EXPECT_EQ(events[1].source, sounds);
  EXPECT_EQ(events[1].volume, 0.5f);
  EXPECT_EQ(events[1].time, 2.0);

  EXPECT_EQ(events[2].kind, AudioEventKind::Stop);
  EXPECT_EQ(events[2].clip, "music");
  EXPECT_EQ(events[2].time, 3.0);
  // Stopping a silent source is still a request, but nothing was stopped.
  EXPECT_EQ(events[3].clip, "");
  EXPECT_FALSE(device.IsPlaying(music));
}

TEST_F(HeadlessDeviceTest, WithoutAClockEventsCarryNoTime) {
  // A separate device is needed here because SetUp has already given the fixture's one a clock.
  HeadlessAudioDevice bare;
  const SourceId s = bare.OpenSource();
  bare.Play(s, Clip("click"), false);
  ASSERT_EQ(bare.Recorded().size(), 1u);
  EXPECT_FALSE(bare.Recorded()[0].time.has_value());
  EXPECT_TRUE(bare.IsPlaying(s)) << "time stands still, so the clip never ends";
}

TEST_F(HeadlessDeviceTest, PlayRestartsTheSameClipFromTheBeginning) {
  device.Play(music, Clip("music"), true);
  now = 5;
  EXPECT_NEAR(device.Time(music), 5, 1e-9);
  device.Play(music, Clip("music"), true);
  EXPECT_TRUE(device.IsPlaying(music));
  // Exact equality holds because the restart and the query read the same `now`.
  EXPECT_EQ(device.Time(music), 0);
  EXPECT_EQ(device.Recorded().size(), 2u);
}

TEST_F(HeadlessDeviceTest, ClipsEndByTheClockUnlessTheyLoop) {
  const AudioClip& jingle = Clip("jingle");
  device.Play(sounds, jingle, false);
  device.Play(music, Clip("music"), true);
  const double musicLength = Clip("music").length();

  now = jingle.length() * 0.5;
  EXPECT_TRUE(device.IsPlaying(sounds));
  EXPECT_NEAR(device.Time(sounds), now, 1e-9);

  // Just past the end, a clip that does not loop counts as stopped, and its position reads 0
  // rather than its length.
  now = jingle.length() + 0.01;
  EXPECT_FALSE(device.IsPlaying(sounds));
  EXPECT_EQ(device.Time(sounds), 0);

  // One full pass plus 1.5 seconds: with a length of 8, a clock at 9.5 gives position 1.5.
  now = musicLength + 1.5;
  EXPECT_TRUE(device.IsPlaying(music));
  EXPECT_NEAR(device.Time(music), 1.5, 1e-6) << "a loop's time wraps";
}

TEST_F(HeadlessDeviceTest, OneShotsOverlapAndNeverStopTheMusic) {
  device.Play(music, Clip("music"), true);
  device.PlayOneShot(sounds, Clip("correct"), 1);
  device.PlayOneShot(sounds, Clip("correct"), 1);
  device.PlayOneShot(music, Clip("click"), 1);  // even on the music's own source
  // The repeated clip counts twice, and the one-shot sent to the music source is counted beside
  // the music instead of replacing it.
  EXPECT_EQ(device.OneShotsPlaying(), 3);
  EXPECT_TRUE(device.IsPlaying(music));

  // "correct" is the longest of the three one-shots, so once it has ended the click has too. The
  // looping music is still in its first pass, which is why its position equals `now`.
  now = Clip("correct").length() + 0.01;
  EXPECT_EQ(device.OneShotsPlaying(), 0);
  EXPECT_TRUE(device.IsPlaying(music));
  EXPECT_NEAR(device.Time(music), now, 1e-9) << "the music was not restarted either";
}

TEST_F(HeadlessDeviceTest, TooManyOneShotsDropTheOldest) {
  // The clock stays at 0, so no coin ends by itself; only the voice limit can hold the count down.
  for (std::size_t i = 0; i < HeadlessAudioDevice::kOneShotVoices + 5; ++i) device.PlayOneShot(sounds, Clip("coin"), 1);
  EXPECT_EQ(device.OneShotsPlaying(), static_cast<int>(HeadlessAudioDevice::kOneShotVoices));
}

TEST_F(HeadlessDeviceTest, HeardVolumeCombinesSourceScaleMasterAndMute) {
  struct Case {
    float source, scale, master;
    bool muted;
    float heard;
  };
  // The heard volume is source times scale times master, kept within 0 and 1: 0.5 * 0.5 * 1 gives
  // 0.25, while 2 * 3 * 1 would be 6 and is held to 1. Negative factors and mute give 0, and an
  // infinite master also counts as 0 rather than as full volume.
  const Case cases[] = {
      {1, 1, 1, false, 1},       {0.5f, 0.5f, 1, false, 0.25f}, {1, 0.5f, 0.5f, false, 0.25f},
      {1, 1, 1, true, 0},        {2, 3, 1, false, 1},           {-1, 1, 1, false, 0},
      {1, 1, -0.5f, false, 0},   {1, 1, 1.0f / 0.0f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source << " " << c.scale << " " << c.master << " " << c.muted);
    device.ClearRecorded();
    device.SetSourceVolume(sounds, c.source);
    device.SetMasterVolume(c.master);
    device.SetMuted(c.muted);
    device.PlayOneShot(sounds, Clip("click"), c.scale);
    // Clearing at the top of the loop makes index 0 this case's one-shot. A size of 1 also shows
    // that setting volumes and mute records no event.
    ASSERT_EQ(device.Recorded().size(), 1u);
    EXPECT_FLOAT_EQ(device.Recorded()[0].volume, c.heard);
  }
}

TEST_F(HeadlessDeviceTest, ClosedOrUnknownSourcesAreIgnoredWithAWarning) {
  device.Play(music, Clip("music"), true);
  device.CloseSource(music);
  EXPECT_FALSE(device.IsPlaying(music));

  // Capturing starts after the close, so the two warnings counted below belong to the two rejected
  // requests, one on a closed id and one on an id not handed out here.
  LogCapture log;
  device.ClearRecorded();
  device.Play(music, Clip("music"), true);
  device.PlayOneShot(12345, Clip("click"), 1);
  EXPECT_TRUE(device.Recorded().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_FALSE(device.IsPlaying(music));
}

}  // namespace
}  // namespace engine
