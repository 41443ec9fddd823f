#pragma once
// Reads a file named from outside the game (a command-line path, a file in the
// data or assets folder) without trusting what sits at that path: only a
// regular file is opened, without blocking, so a FIFO or a device cannot hang
// the caller, and reading stops past `maxBytes`, so /dev/zero or a runaway
// file cannot exhaust memory. Never throws; any thread.
//
//   const auto file = engine::ReadOutsideFile(path, 4u << 20);
//   if (!file.Ok()) Log::Warning("input: {} {}; no scripted input", path.string(), file.problem);

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct OutsideFile {
  enum class Status { Read, Missing, Folder, NotRegular, TooLarge, Unreadable };

  Status status = Status::Unreadable;
  std::string text;     // the whole file when Read
  std::string problem;  // when not Read: "is a folder", "does not exist", ... to follow the path in a line

  bool Ok() const { return status == Status::Read; }
};

OutsideFile ReadOutsideFile(const std::filesystem::path& path, std::size_t maxBytes);

// "4 MiB", "64 KiB", "100 bytes": a size cap as a person reads it.
std::string ReadableSize(std::size_t bytes);

}  // namespace engine
