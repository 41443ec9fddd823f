/*
 * Answers questions about the machine and carries window and application notifications. Everything
 * settable lives in one DeviceState; an override there comes before what the system reports. Focus
 * and minimising feed a single background flag, and pauseChanged is raised only when that flag
 * flips. Opening an address starts a separate process, or merely records the request in a headless
 * run.
 */
#include "engine/device/Device.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>

#include "engine/log/Log.hpp"

extern char** environ;

namespace engine {
namespace {

struct DeviceState {
  float dpi = 96.0f;
  // Zero means no override, so systemMemorySize asks the system.
  std::int32_t memoryMb = 0;
  std::string language;
  Event<> lowMemory;
  Event<bool> focus;
  Event<bool> pause;
  bool unfocused = false;
  bool minimised = false;
  bool background = false;
  bool headless = false;
  bool quit = false;
  std::vector<std::string> urls;
};

DeviceState& State() {
  static DeviceState s;
  return s;
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace

void Device::SetSystemMemorySize(std::int32_t megabytes) { State().memoryMb = megabytes > 0 ? megabytes : 0; }

std::int32_t Device::systemMemorySize() {
  if (State().memoryMb > 0) return State().memoryMb;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  // Multiplied as long long, so the byte count fits even where long has 32 bits: 4194304 pages of
  // 4096 bytes give 16384 MB.
  return static_cast<std::int32_t>((static_cast<long long>(pages) * size) / (1024LL * 1024));
}

std::string Device::deviceModel() {
  std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
  std::string model;
  if (in && std::getline(in, model) && !Trim(model).empty()) return Trim(model);
  return "Desktop";
}

std::string LanguageFromLocale(const std::string& locale) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"es", "Spanish"}, {"en", "English"}, {"fr", "French"},     {"de", "German"},   {"it", "Italian"},
      {"pt", "Portuguese"}, {"ru", "Russian"}, {"ca", "Catalan"}, {"nl", "Dutch"},    {"pl", "Polish"},
      {"ja", "Japanese"}, {"zh", "Chinese"}, {"ko", "Korean"},    {"tr", "Turkish"},  {"ar", "Arabic"},
  };
  // Keeps what precedes the territory, encoding or modifier: "es_ES.UTF-8" gives "es" and so
  // Spanish. "C.UTF-8" gives "C", which counts as English, while a code outside the table gives
  // "Unknown".
  const std::string code = locale.substr(0, locale.find_first_of("_.@"));
  for (const auto& [c, name] : kNames)
    if (code == c) return name;
  return code.empty() || code == "C" || code == "POSIX" ? "English" : "Unknown";
}

std::string Device::systemLanguage() {
  auto& s = State();
  if (!s.language.empty()) return s.language;
  // Tried in the order POSIX ranks them; a variable that is set but empty is passed over like an
  // unset one.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageFromLocale(v);
  }
  return "English";
}

float Device::dpi() { return State().dpi; }
void Device::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : 96.0f; }
void Device::SetLanguage(std::string language) { State().language = std::move(language); }

Event<>& Device::lowMemory() { return State().lowMemory; }

void Device::RaiseLowMemory() {
  Log::Warning("The system reports low memory");
  auto& ev = State().lowMemory;
  if (ev.HasHandlers()) ev();
}

Event<bool>& Application::focusChanged() { return State().focus; }
Event<bool>& Application::pauseChanged() { return State().pause; }

namespace {

// Losing focus and then being minimised raises pause once, on the first step; it is raised again
// only when both conditions have ended. The flag is stored before the handlers run, so
// inBackground() already gives them the new state.
void RaiseBackgroundChange() {
  auto& s = State();
  const bool background = s.unfocused || s.minimised;
  if (background == s.background) return;
  s.background = background;
  if (s.pause.HasHandlers()) s.pause(background);
}

}  // namespace

void Application::SetFocused(bool focused) {
  auto& s = State();
  s.unfocused = !focused;
  // Raised on every call, even when the focus is unchanged, and before any pause notification that
  // follows from it.
  if (s.focus.HasHandlers()) s.focus(focused);
  RaiseBackgroundChange();
}

void Application::SetMinimised(bool minimised) {
  State().minimised = minimised;
  RaiseBackgroundChange();
}

bool Application::inBackground() { return State().background; }

void Application::SetHeadless(bool headless) { State().headless = headless; }
const std::vector<std::string>& Application::openedUrls() { return State().urls; }

void Application::OpenURL(const std::string& url) {
  auto& s = State();
  // Recorded before the checks below, so openedUrls() also lists empty addresses and those that
  // failed to open.
  s.urls.push_back(url);
  if (url.empty()) return;
  if (s.headless) {
    Log::Info("open: {} (recorded, not opened)", url);
    return;
  }
  // No shell: the address cannot become a command, whatever it holds.
  std::string program = "xdg-open";
  // The argument array needs writable char pointers, hence the local copies; they only have to
  // last until the spawn call returns.
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Error("Could not open '{}': xdg-open is not available", url);
    return;
  }
  // Reaped off the main thread, so the frame loop never waits and no zombie stays.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }

// Clears the recorded addresses, quit request, language override and background state. Event
// handlers, dpi, memory override and headless mode stay as they were, so a test that changes those
// must restore them itself.
void Application::ResetForTests() {
  auto& s = State();
  s.urls.clear();
  s.quit = false;
  s.language.clear();
  s.unfocused = s.minimised = s.background = false;
}

}  // namespace engine
