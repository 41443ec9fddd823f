#pragma once
// Facts about the machine the game runs on, and its notifications. On the
// desktop the facts come from the system; tests and command-line options can
// set them (a low-memory warning can be raised by a key or an option).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

class Device {
 public:
  // Megabytes of system memory.
  static std::int32_t systemMemorySize();
  // Replaces the system's answer; 0 or less gives it back.
  static void SetSystemMemorySize(std::int32_t megabytes);
  static std::string deviceModel();
  // Language of the desktop locale as its English name ("Spanish", "English"...).
  static std::string systemLanguage();
  static float dpi();
  static void SetDpi(float dpi);
  static void SetLanguage(std::string language);  // overrides the locale

  // Raised on the main thread when the system warns about low memory.
  static Event<>& lowMemory();
  static void RaiseLowMemory();
};

class Application {
 public:
  // Raised when the window gains (true) or loses (false) focus, and when the
  // game goes to the background (true) or returns (false).
  static Event<bool>& focusChanged();
  static Event<bool>& pauseChanged();
  // The window's focus: raises focusChanged, and pauseChanged when the game
  // thereby goes to the background or comes back. On the desktop a window
  // without focus counts as the game in the background, as does a minimised
  // one; each change of that state is raised once.
  static void SetFocused(bool focused);
  static void SetMinimised(bool minimised);
  static bool inBackground();

  // Opens an address in the browser or the store. Started without a shell,
  // the address passed as one argument; headless runs only record and log it.
  static void OpenURL(const std::string& url);
  static void SetHeadless(bool headless);
  static const std::vector<std::string>& openedUrls();

  static void Quit();
  static bool quitRequested();
  static void ResetForTests();
};

// Maps a POSIX locale ("es_ES.UTF-8") to the language's English name.
std::string LanguageFromLocale(const std::string& locale);

}  // namespace engine
