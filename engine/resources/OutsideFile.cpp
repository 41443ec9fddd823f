/*
 * Reads a whole file into memory under a size cap and reports each failure as a status plus a
 * phrase. The path is examined first, then the opened descriptor, and only then does the read loop
 * run. Every refusal builds a new result through Refused, so text gathered before a failure is
 * never returned.
 */
#include "engine/resources/OutsideFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace engine {
namespace {

OutsideFile Refused(OutsideFile::Status status, std::string problem) {
  OutsideFile file;
  file.status = status;
  file.problem = std::move(problem);
  return file;
}

OutsideFile FromMode(mode_t mode) {
  if (S_ISDIR(mode)) return Refused(OutsideFile::Status::Folder, "is a folder");
  return Refused(OutsideFile::Status::NotRegular, "is not a regular file");
}

OutsideFile FromErrno(int error) {
  // ENOTDIR means that a parent in the path is not a folder, so nothing can exist below it.
  if (error == ENOENT || error == ENOTDIR) return Refused(OutsideFile::Status::Missing, "does not exist");
  return Refused(OutsideFile::Status::Unreadable, std::string("cannot be read: ") + std::strerror(error));
}

// Closes the descriptor on every way out of the reader. Copying is deleted because two owners
// would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

// Uses a larger unit only when it divides evenly, so no digits are lost: 65536 gives "64 KiB", but
// 1536 gives "1536 bytes".
std::string ReadableSize(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024;
  if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

OutsideFile ReadOutsideFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // Looked at before opening: opening a FIFO or a device can block or act.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) return FromErrno(errno);
  if (!S_ISREG(before.st_mode)) return FromMode(before.st_mode);

  // O_NONBLOCK still matters: the path may be swapped for a FIFO after stat.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return FromErrno(errno);
  // Asks about the file actually opened, which may no longer be the one the path named a moment
  // ago.
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) return FromErrno(errno);
  if (!S_ISREG(opened.st_mode)) return FromMode(opened.st_mode);
  const std::string tooLarge = "is larger than " + ReadableSize(maxBytes);
  // Refuses early by the reported size. A reported size of zero proves nothing, as /proc files
  // show, so the loop below does its own counting.
  if (opened.st_size > 0 && static_cast<std::uintmax_t>(opened.st_size) > maxBytes) {
    return Refused(OutsideFile::Status::TooLarge, tooLarge);
  }

  OutsideFile file;
  // The size can change while reading; the cap holds whatever it grows to.
  file.text.reserve(static_cast<std::size_t>(opened.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      // A signal interrupted the call before any data came; reading again loses nothing.
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    if (got == 0) break;
    // Checked before appending, so `text` never exceeds the cap. A file of exactly `maxBytes`
    // passes, and one more byte refuses it.
    if (file.text.size() + static_cast<std::size_t>(got) > maxBytes) {
      return Refused(OutsideFile::Status::TooLarge, tooLarge);
    }
    file.text.append(buffer, static_cast<std::size_t>(got));
  }
  file.status = OutsideFile::Status::Read;
  return file;
}

}  // namespace engine
