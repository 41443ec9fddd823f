// Writes every clip of the game as a WAV file so the sounds can be heard and
// measured outside the game:
//
//   audio_preview [folder]        (default: ./audio_preview)

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/audio/SoundBank.hpp"
#include "engine/log/Log.hpp"
#include "game/audio/GameSounds.hpp"

// Returns 2 for wrong usage, 1 when the folder or a clip's file cannot be written, and 0
// otherwise.
int main(int argc, char** argv) {
  if (argc > 2) {
    engine::Log::Error("usage: audio_preview [folder]");
    return 2;
  }
  const std::filesystem::path folder = argc == 2 ? argv[1] : "audio_preview";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // An existing folder is not an error, so repeated runs write over the earlier files.
  if (ec) {
    engine::Log::Error("audio_preview: cannot create {}: {}", folder.string(), ec.message());
    return 1;
  }

  Supermarket_Game::RegisterGameSounds();
  // Only Preload is timed, so the figure leaves out registration, encoding and disk writes.
  const auto began = std::chrono::steady_clock::now();
  engine::SoundBank::Preload();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  engine::Log::Info("audio_preview: synthesised {} clips in {:.3f} s", engine::SoundBank::Names().size(), seconds);

  int failures = 0;
  for (const std::string& name : engine::SoundBank::Names()) {
    const engine::AudioClip& clip = *engine::SoundBank::Get(name);
    const std::filesystem::path file = folder / (name + ".wav");
    const std::vector<std::uint8_t> wav = engine::EncodeWav(clip);
    // Binary mode keeps newline translation from altering the sample bytes.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // Catches a failed open too, as writing to an unopened stream leaves it failed. The loop goes
    // on to the remaining clips, and the count turns the exit code to 1.
    if (!out) {
      engine::Log::Error("audio_preview: cannot write {}", file.string());
      ++failures;
      continue;
    }
    engine::Log::Info("{:<18} {:6.2f} s  {}", name, clip.length(), file.string());
  }
  return failures == 0 ? 0 : 1;
}
