/*
 * Plays clips through AudioSource components and judges the outcome by what the audio device
 * recorded: play, stop and one-shot events with their clip, volume, loop flag and time. Nothing
 * needs to be heard. Runtime steps move the playback clock, so a clip's position and end follow
 * from the number of frames run. Each test begins by closing the device and ends by resetting the
 * app-wide volume and mute.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"
#include "StandInClips.hpp"

namespace engine {
namespace {

// A frame loop and a fresh headless device, playing by the loop's clock.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterStandInClips();
    // Drops the device of the previous test together with its recorded events, since the tests
    // below count from an empty list.
    Audio::Close();
  }
  void TearDown() override {
    // Mute and volume are app-wide and outlive the runtime, so a value left behind would change
    // the volumes later tests read.
    Audio::SetMuted(false);
    Audio::SetVolume(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
  }
  static const AudioClip* Clip(std::string_view name) { return SoundBank::Get(name); }
  // Ask again each time instead of keeping the reference: a test may change the device, and the
  // list belongs to it.
  static const std::vector<AudioEvent>& Events() { return Audio::Device().Recorded(); }
  static int Count(AudioEventKind kind, std::string_view clip) {
    return static_cast<int>(
        std::ranges::count_if(Events(), [&](const AudioEvent& e) { return e.kind == kind && e.clip == clip; }));
  }

  // Play on awake is off, so adding the source records nothing and the first event is the one a
  // test asks for.
  AudioSource* MusicSource(GameObject* go) {
    return go->AddComponent<AudioSource>(
        AudioSource::Settings{.clip = Clip("music"), .loop = true, .playOnAwake = false});
  }

  Runtime runtime;
};

TEST_F(AudioSourceTest, EnablingWithPlayOnAwakePlaysEachTime) {
  // The celebration: built inactive, its sound starts when it is shown.
  GameObject* celebration = GameObject::Create("Celebration");
  // Has to come before the component is added, because an active object would start the sound
  // straight away.
  celebration->SetActive(false);
  auto* source = celebration->AddComponent<AudioSource>(AudioSource::Settings{.clip = Clip("celebration")});
  Frames(1);
  EXPECT_TRUE(Events().empty());

  celebration->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Count(AudioEventKind::Play, "celebration"), 1);

  // Switching the component alone counts as enabling, just as activating its object does.
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_EQ(Count(AudioEventKind::Play, "celebration"), 2);
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeNothingPlaysUntilAsked) {
  auto* music = MusicSource(GameObject::Create("DDOL"));
  Frames(2);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(Events().empty());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAlsoWhenItIsAlreadyPlaying) {
  auto* music = MusicSource(GameObject::Create("DDOL"));
  music->Play();
  Frames(60);
  // 60 frames make one second; the tolerance is a little more than one frame.
  EXPECT_NEAR(music->time(), 1.0, 0.02);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  // No frame has run since the second Play, so the position is exactly 0.
  EXPECT_EQ(music->time(), 0);
  EXPECT_EQ(Count(AudioEventKind::Play, "music"), 2);
  EXPECT_TRUE(Events().back().loop);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsByItself) {
  auto* jingle = GameObject::Create("Splash")->AddComponent<AudioSource>(
      AudioSource::Settings{.clip = Clip("jingle"), .playOnAwake = false});
  jingle->Play();
  // Stops about two frames short of the end. The four frames further down then reach about two
  // past it, which keeps rounding of the clip length out of both checks.
  Frames(static_cast<int>(jingle->clip()->length() * 60) - 2);
  EXPECT_TRUE(jingle->isPlaying());
  Frames(4);
  EXPECT_FALSE(jingle->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndNeverStopTheSourcesClip) {
  auto* music = MusicSource(GameObject::Create("DDOL"));
  music->Play();
  music->PlayOneShot(Clip("correct"));
  music->PlayOneShot(Clip("correct"), 0.5f);
  music->PlayOneShot(Clip("click"));
  // The device counts one-shots apart from the source's own clip, so the music is not among the
  // three.
  EXPECT_EQ(Audio::Device().OneShotsPlaying(), 3);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Count(AudioEventKind::OneShot, "correct"), 2);
  EXPECT_EQ(Count(AudioEventKind::Stop, "music"), 0);
  Frames(6);
  EXPECT_NEAR(music->time(), 0.1, 0.01) << "the music was never restarted";
}

TEST_F(AudioSourceTest, DisablingStopsTheClipButLetsOneShotsFinish) {
  GameObject* go = GameObject::Create("Stand");
  auto* source = MusicSource(go);
  source->Play();
  source->PlayOneShot(Clip("coin"));
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Count(AudioEventKind::Stop, "music"), 1);
  // The coin is counted on the device and survives the disabling of the source that started it.
  EXPECT_EQ(Audio::Device().OneShotsPlaying(), 1);
}

TEST_F(AudioSourceTest, DestroyingStopsTheClip) {
  GameObject* go = GameObject::Create("Stand");
  MusicSource(go)->Play();
  Object::Destroy(go);
  // Destroy, unlike DestroyImmediate, is given a frame to take effect before the stop is looked
  // for.
  Frames(1);
  EXPECT_EQ(Count(AudioEventKind::Stop, "music"), 1);
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlayWithAWarning) {
  auto* source = MusicSource(GameObject::Create("Stand"));
  source->SetEnabled(false);
  // Capture begins after the set-up, leaving one warning for Play and one for PlayOneShot.
  LogCapture log;
  source->Play();
  source->PlayOneShot(Clip("click"));
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, MissingClipsAreWarnedAboutNotPlayed) {
  // Default settings carry no clip, so Play has nothing to start.
  auto* source = GameObject::Create("Stand")->AddComponent<AudioSource>();
  LogCapture log;
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, VolumeMuteAndTheAppWideSettingsShapeWhatIsHeard) {
  auto* sounds = GameObject::Create("DDOL")->AddComponent<AudioSource>();
  // Plays one click and returns the volume recorded for it, which is the product of the call's
  // scale, the source's volume and the app-wide volume, or 0 when muted.
  const auto heard = [&](float scale) {
    sounds->PlayOneShot(Clip("click"), scale);
    return Events().back().volume;
  };
  EXPECT_FLOAT_EQ(heard(1), 1);
  sounds->SetVolume(0.5f);
  // Half scale on a half-volume source: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(heard(0.5f), 0.25f);
  sounds->SetMute(true);
  // A muted one-shot is still recorded, at volume 0. Otherwise the last event would be the earlier
  // one at 0.25.
  EXPECT_EQ(heard(1), 0);
  sounds->SetMute(false);
  EXPECT_FLOAT_EQ(heard(1), 0.5f) << "unmuting brings the volume back";
  Audio::SetVolume(0.5f);
  // Full scale, with the source and the app both at half volume.
  EXPECT_FLOAT_EQ(heard(1), 0.25f);
  Audio::SetMuted(true);
  EXPECT_EQ(heard(1), 0);
}

TEST_F(AudioSourceTest, ATemplateCopyPlaysOnItsOwn) {
  GameObject* original = GameObject::Create("Balloon");
  auto* a = original->AddComponent<AudioSource>(
      AudioSource::Settings{.clip = Clip("music_supermarket"), .loop = true, .playOnAwake = false});
  a->Play();
  // Copying a component yields the matching component on the copy. Its clip and loop setting come
  // along, but not the fact that the original is playing.
  AudioSource* b = Instantiate(a);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->clip(), a->clip());
  EXPECT_TRUE(b->loop());
  EXPECT_FALSE(b->isPlaying());

  b->Play();
  b->Stop();
  EXPECT_FALSE(b->isPlaying());
  EXPECT_TRUE(a->isPlaying()) << "stopping the copy must not stop the original";
}

TEST_F(AudioSourceTest, SourcesKeepWorkingWhenTheAppChangesDevice) {
  auto* music = MusicSource(GameObject::Create("DDOL"));
  music->SetVolume(0.5f);
  music->Play();
  Audio::Open(AudioBackend::Headless);
  EXPECT_FALSE(music->isPlaying()) << "the new device has heard nothing yet";
  // The volume lives in the source and not in the device, so it must be applied again here without
  // another SetVolume.
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  // The new device starts its own list, so the Play made before the change is not in it.
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_FLOAT_EQ(Events()[0].volume, 0.5f);
}

TEST_F(AudioSourceTest, RecordedTimeIsTheFrameLoopsTime) {
  auto* sounds = GameObject::Create("DDOL")->AddComponent<AudioSource>();
  Frames(30);
  sounds->PlayOneShot(Clip("pop"));
  ASSERT_TRUE(Events().back().time.has_value());
  EXPECT_NEAR(*Events().back().time, Time::unscaledTime(), 1e-9);
  // 30 frames at 60 Hz are half a second.
  EXPECT_NEAR(*Events().back().time, 0.5, 1e-3);
}

}  // namespace
}  // namespace engine
