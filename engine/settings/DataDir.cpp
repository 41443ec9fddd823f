/*
 * Works out the data folder afresh on each request from two pieces of process-wide state, the
 * chosen path and the app's names, so a later Set or SetApp takes effect at the next call. Path
 * creates the folder that was resolved, and File goes through Path once the name has passed its
 * check.
 */
#include "engine/settings/DataDir.hpp"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

std::filesystem::path& Chosen() {
  static std::filesystem::path chosen;
  return chosen;
}

struct App {
  std::string folder;
  std::string variable;
};

App& TheApp() {
  static App app{program_invocation_short_name, ""};
  return app;
}

// Unset and empty variables count the same, as shells treat them.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::filesystem::path HomeFolder() {
  if (const char* home = Env("HOME")) return home;
  // Without HOME the password database is asked. An empty result tells Resolve to fall back to the
  // working folder.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

std::filesystem::path Resolve() {
  if (!Chosen().empty()) return Chosen();
  const App& app = TheApp();
  if (!app.variable.empty()) {
    // Used as given, even when relative, unlike XDG_DATA_HOME below.
    if (const char* dir = Env(app.variable.c_str())) return dir;
  }
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = Env("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / app.folder;
  }
  if (auto home = HomeFolder(); !home.empty()) return home / ".local" / "share" / app.folder;
  Log::Warning("data dir: no HOME, keeping data in ./{}-data", app.folder);
  return std::filesystem::path(app.folder + "-data");
}

}  // namespace

void DataDir::SetApp(std::string_view folder, std::string_view variable) {
  TheApp() = App{std::string(folder), std::string(variable)};
}

void DataDir::Set(const std::filesystem::path& path) { Chosen() = path; }

std::filesystem::path DataDir::Path() {
  auto path = Resolve();
  // Checked on every call: the folder may have been removed while running.
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // A failure is logged and the path still returned, so getting a path does not prove that the
  // folder exists.
  if (error) Log::Error("data dir: cannot create {}: {}", path.string(), error.message());
  return path;
}

std::filesystem::path DataDir::File(std::string_view name) {
  // A slash could lead out of the folder, and a NUL would cut the name short in a system call.
  const bool plain = !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
                     name.find('\0') == std::string_view::npos;
  if (!plain) {
    Log::Error("data dir: refusing file name \"{}\" (must be a plain name inside the data folder)", name);
    return {};
  }
  return Path() / std::string(name);
}

}  // namespace engine
