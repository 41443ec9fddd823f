/*
 * Writes the new contents to a uniquely named temporary in the target's own folder and renames it
 * over the target. The steps must keep their order: data flushed, then the rename, then the folder
 * flushed. A failure up to and including the rename leaves the target as it was. The cleanup
 * function finds leftovers by the same name prefix, so it must not run while a write to that path
 * is under way.
 */
#include "engine/settings/AtomicFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

std::string TemporaryPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp-"; }

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

bool WriteAll(int fd, std::string_view contents) {
  // write() may take less than it was given: if 4 of 10 bytes go through, the view drops those 4
  // and the next round offers the other 6.
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder
// (EINVAL); there the rename is as durable as it gets.
bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  const auto folder = FolderOf(path);
  std::string temporary = (folder / TemporaryPrefix(path)).string() + "XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');

  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::Error("atomic write: cannot create a temporary file for {}: {}", path.string(), std::strerror(errno));
    return false;
  }
  temporary = name.data();

  // Flushed before the rename, or a crash could leave the real name on a file whose data never
  // reached the disk.
  const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
  // close() can change errno, so the reason for a failed write is saved first.
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Log::Error("atomic write: cannot write {}: {}", temporary, std::strerror(written ? errno : writeErrno));
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Error("atomic write: cannot replace {}: {}", path.string(), std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  if (!SyncFolder(folder)) {
    Log::Error("atomic write: {} replaced but its folder could not be flushed: {}", path.string(),
               std::strerror(errno));
    return false;
  }
  return true;
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = TemporaryPrefix(path);
  std::error_code error;
  std::filesystem::directory_iterator it(FolderOf(path), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    // For settings.json the prefix has 18 characters, so a match needs 24:
    // settings.json.tmp-a1B2c3 is removed, settings.json.tmp-old is not.
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace engine
