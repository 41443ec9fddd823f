#pragma once
// What every fuzz target shares. A target defines
//   SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) { ... }
// and is built either with libFuzzer (clang, SM_FUZZ) or with Replay.cpp,
// which runs it once over every file of its seed corpus and crashers.
// Targets abort (through the sanitizers or SM_FUZZ_CHECK) on a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/log/Log.hpp"

namespace sm_fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Quiet logging: a reader's warnings are expected by the million.
inline void Quiet() {
  static const bool once = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)once;
}

// A file of this process's own, for readers that take a path.
inline std::filesystem::path ScratchFile(std::string_view name) {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("sm-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir / name;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

}  // namespace sm_fuzz

#define SM_FUZZ_CHECK(condition)                                                                 \
  do {                                                                                           \
    if (!(condition)) {                                                                          \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);          \
      std::abort();                                                                              \
    }                                                                                            \
  } while (false)

#define SM_FUZZ_TARGET(data, size)                                                      \
  static void SmFuzzOne(data, size);                                                    \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {         \
    sm_fuzz::Quiet();                                                                   \
    SmFuzzOne(d, n);                                                                    \
    return 0;                                                                           \
  }                                                                                     \
  static void SmFuzzOne(data, size)
