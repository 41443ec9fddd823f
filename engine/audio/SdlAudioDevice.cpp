/*
 * Plays clips through SDL_mixer by splitting its channels in two: the first kOneShotChannels form
 * a group for one-shots, and those above are allocated in batches and assigned to sources. A start
 * call fetches the clip's converted chunk, made once per clip serial, then halts the chosen
 * channel, sets its volume and plays. The mixer reports whether a channel is busy, while ClipTime
 * is reckoned from the steady clock and the start and length that StartClip stored. Chunks live
 * until the destructor, so replaying a clip costs no conversion.
 */
#include "engine/audio/SdlAudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

// Channels are handed out by this device only (never "any free channel"), so
// a source's channel cannot be taken by a one-shot.
constexpr int kOneShotGroup = 1;
constexpr int kSourceChannelsAtOnce = 8;
constexpr int kBufferFrames = 1024;

}  // namespace

// Each failure undoes the steps before it. The device object is created only once both SDL layers
// are open, so its destructor never closes something that was not opened.
std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  device->channelCount_ = Mix_AllocateChannels(kOneShotChannels);
  // Tags channels 0 to 15, so the group searches in StartOneShot never return a source's channel;
  // those start at 16.
  Mix_GroupChannels(0, kOneShotChannels - 1, kOneShotGroup);
  device->oneShots_.resize(kOneShotChannels);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Playback has to stop before the chunks go, since the mixer reads their samples while playing.
  Mix_HaltChannel(-1);
  for (auto& [serial, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.serial()); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (clip.frames() > 0) {
    // Loading through WAV lets the mixer convert to whatever format it opened.
    const std::vector<std::uint8_t> wav = EncodeWav(clip);
    // `wav` may die at the end of this block: loading gives the chunk its own samples, and the 1
    // makes the mixer close the RWops.
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Error("audio: cannot prepare clip \"{}\" ({})", clip.name(), Mix_GetError());
  }
  chunks_.emplace(clip.serial(), chunk);  // a failure is remembered, not retried per play
  return chunk;
}

int SdlAudioDevice::ChannelFor(SourceId source) {
  if (auto it = sourceChannels_.find(source); it != sourceChannels_.end()) return it->second.channel;
  if (freeChannels_.empty()) {
    const int first = channelCount_;
    channelCount_ = Mix_AllocateChannels(channelCount_ + kSourceChannelsAtOnce);
    // Pushed from high to low so that back() gives the lowest first: the first batch, 16 to 23,
    // hands out 16.
    for (int c = channelCount_ - 1; c >= first; --c) freeChannels_.push_back(c);
    if (freeChannels_.empty()) return -1;
  }
  const int channel = freeChannels_.back();
  freeChannels_.pop_back();
  sourceChannels_[source] = SourceChannel{channel, Clock::now()};
  return channel;
}

void SdlAudioDevice::SetChannelGain(int channel, float gain) {
  Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::StartClip(SourceId source, const AudioClip& clip, bool loop) {
  const int channel = ChannelFor(source);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (channel < 0) return;
  // Halted even when there is no chunk, so a clip that could not be prepared still ends the one
  // before it.
  Mix_HaltChannel(channel);
  if (!chunk) return;
  SourceChannel& sc = sourceChannels_[source];
  sc.start = Clock::now();
  sc.length = clip.length();
  sc.loop = loop;
  SetChannelGain(channel, Gain(source, 1));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Error("audio: cannot play \"{}\" ({})", clip.name(), Mix_GetError());
  }
}

void SdlAudioDevice::StartOneShot(SourceId source, const AudioClip& clip, float volumeScale) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(kOneShotGroup);
  if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  // Kept so that GainsChanged can recompute the volume while the shot is still playing.
  oneShots_[static_cast<std::size_t>(channel)] = OneShotChannel{source, volumeScale};
  SetChannelGain(channel, Gain(source, volumeScale));
  Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudioDevice::StopClip(SourceId source) {
  // The source keeps its channel after a stop, so its next start reuses it.
  if (auto it = sourceChannels_.find(source); it != sourceChannels_.end()) Mix_HaltChannel(it->second.channel);
}

bool SdlAudioDevice::ClipPlaying(SourceId source) const {
  auto it = sourceChannels_.find(source);
  return it != sourceChannels_.end() && Mix_Playing(it->second.channel) != 0;
}

double SdlAudioDevice::ClipTime(SourceId source) const {
  auto it = sourceChannels_.find(source);
  if (it == sourceChannels_.end() || it->second.length <= 0) return 0;
  const double elapsed = std::chrono::duration<double>(Clock::now() - it->second.start).count();
  return it->second.loop ? std::fmod(elapsed, it->second.length) : std::min(elapsed, it->second.length);
}

void SdlAudioDevice::ReleaseSource(SourceId source) {
  auto it = sourceChannels_.find(source);
  if (it == sourceChannels_.end()) return;
  freeChannels_.push_back(it->second.channel);
  sourceChannels_.erase(it);
}

void SdlAudioDevice::GainsChanged() {
  for (const auto& [source, sc] : sourceChannels_) SetChannelGain(sc.channel, Gain(source, 1));
  for (int c = 0; c < kOneShotChannels; ++c) {
    const OneShotChannel& shot = oneShots_[static_cast<std::size_t>(c)];
    // Idle channels are skipped, as StartOneShot sets the gain before each play.
    if (Mix_Playing(c)) SetChannelGain(c, Gain(shot.owner, shot.volumeScale));
  }
}

int SdlAudioDevice::OneShotsPlaying() const {
  int playing = 0;
  for (int c = 0; c < kOneShotChannels; ++c) playing += Mix_Playing(c) != 0 ? 1 : 0;
  return playing;
}

}  // namespace engine
