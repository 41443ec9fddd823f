/*
 * Drives a real engine window with synthetic SDL events and checks what it passes on to the game,
 * keeps for itself or reports through callbacks. The fixture's helpers only queue events; the
 * recording sink sees them once PumpEvents runs, and what a key changes on screen is looked at
 * after Render. So a test pushes, pumps, renders where pixels or files matter, then inspects the
 * shared event list, clearing it first when earlier events would count. The last two tests go
 * through RunWindowed instead, which opens a window of its own or reports that it cannot.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/RunWindowed.hpp"
#include "engine/core/FrameStats.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Image.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using engine::InputEvent;
using engine::Key;

// Windows under the test environment's offscreen video driver.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp / "screenshots";
    std::string error;
    window = engine::Window::Open({.screenshotFolder = folder}, error);
    if (!window) GTEST_SKIP() << "no video for a window: " << error;
    window->SetInputSink([this](const InputEvent& e) { events.push_back(e); });
    window->PumpEvents();  // the window's own start-up events
    events.clear();
  }
  // The sink holds this and writes to events, which is declared after window and so would be
  // destroyed before it. Closing the window here keeps the sink from outliving its list. After a
  // skipped SetUp the pointer is null and reset does nothing.
  void TearDown() override { window.reset(); }

  void Press(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window->sdlWindow());
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  // SDL_Event is a union, so the type picks which member may be filled: motion for moves, button
  // for presses and releases. Coordinates are window pixels from the top left, as SDL reports
  // them.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(window->sdlWindow());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // Queues the notification alone: SDL's real window is not minimised or unfocused, so the tests
  // see how the engine's window reacts to the event.
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->sdlWindow());
    e.window.event = what;
    SDL_PushEvent(&e);
  }

  engine::Runtime runtime;
  sm_test::TempDir temp;
  std::filesystem::path folder;
  std::unique_ptr<engine::Window> window;
  std::vector<InputEvent> events;
};

std::optional<Key> KeyOf(const InputEvent& e) {
  if (auto* k = std::get_if<engine::KeyDown>(&e)) return k->key;
  return std::nullopt;
}

TEST_F(WindowTest, KeysBecomeGameKeys) {
  struct Case {
    SDL_Keycode sym;
    std::optional<Key> key;  // none: consumed by the window
  } cases[] = {
      {SDLK_ESCAPE, Key::Back}, {SDLK_AC_BACK, Key::Back}, {SDLK_0, Key::Num0}, {SDLK_3, Key::Num3},
      {SDLK_KP_7, Key::Num7},   {SDLK_KP_0, Key::Num0},    {SDLK_a, Key::Other}, {SDLK_F12, std::nullopt},
  };
  for (const auto& c : cases) {
    events.clear();
    Press(c.sym);
    window->PumpEvents();
    if (!c.key) {
      EXPECT_TRUE(events.empty()) << SDL_GetKeyName(c.sym);
      continue;
    }
    ASSERT_EQ(events.size(), 1u) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(KeyOf(events[0]), c.key) << SDL_GetKeyName(c.sym);
  }
  events.clear();
  Press(SDLK_5, KMOD_NONE, true);
  window->PumpEvents();
  EXPECT_TRUE(events.empty()) << "held-key repeats are not presses";
}

TEST_F(WindowTest, LeftButtonIsOneFingerInScreenPixelsFromTheBottom) {
  Mouse(SDL_MOUSEMOTION, 5, 5);  // hovering is not touching
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 700);
  Mouse(SDL_MOUSEMOTION, 200, 600);
  Mouse(SDL_MOUSEMOTION, 5000, -40);  // dragged off the window: held at the edge
  Mouse(SDL_MOUSEBUTTONUP, 210, 610);
  Mouse(SDL_MOUSEMOTION, 300, 300);
  window->PumpEvents();
  // Six events go in and four come out: the moves before the press and after the release are
  // dropped.
  ASSERT_EQ(events.size(), 4u);
  const auto* down = std::get_if<engine::PointerDown>(&events[0]);
  const auto* move = std::get_if<engine::PointerMove>(&events[1]);
  const auto* edge = std::get_if<engine::PointerMove>(&events[2]);
  const auto* up = std::get_if<engine::PointerUp>(&events[3]);
  ASSERT_TRUE(down && move && edge && up);
  // The y axis flips over 720 rows, 719 - y: 700 gives 19 and 600 gives 119. The move to 5000, -40
  // ends at the last column and the top row, 1279, 719.
  EXPECT_EQ(down->position, (engine::Vec2{100, 19}));
  EXPECT_EQ(move->position, (engine::Vec2{200, 119}));
  EXPECT_EQ(edge->position, (engine::Vec2{1279, 719}));
  EXPECT_EQ(up->position, (engine::Vec2{210, 109}));
}

TEST_F(WindowTest, ALetterboxedWindowMapsToTheGameScreenAndIgnoresTheBars) {
  SDL_SetWindowSize(window->sdlWindow(), 1280, 900);  // 90-pixel bars above and below
  window->PumpEvents();
  window->Render();
  events.clear();
  Mouse(SDL_MOUSEBUTTONDOWN, 640, 40);   // on the top bar
  Mouse(SDL_MOUSEBUTTONDOWN, 640, 100);  // 10 pixels into the game's screen
  window->PumpEvents();
  ASSERT_EQ(events.size(), 1u);
  const auto* down = std::get_if<engine::PointerDown>(&events[0]);
  ASSERT_TRUE(down);
  // Window row 100 less the 90-pixel bar is row 10 of the game's screen, and 719 - 10 = 709.
  EXPECT_EQ(down->position, (engine::Vec2{640, 709}));

  const engine::Image frame = window->renderer().ReadPixels();
  EXPECT_EQ(frame.width, 1280) << "the game's screen, without the bars";
  EXPECT_EQ(frame.height, 720);
}

TEST_F(WindowTest, LosingFocusMidDragReleasesThePointer) {
  std::vector<std::string> calls;
  window->SetFocusCallback([&](bool f) { calls.push_back(f ? "focus" : "blur"); });
  window->SetPauseCallback([&](bool p) { calls.push_back(p ? "pause" : "resume"); });
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Mouse(SDL_MOUSEBUTTONUP, 10, 10);  // its release already went out
  window->PumpEvents();
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // The press, and the release sent on losing focus; the real button-up later adds no third event.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<engine::PointerUp>(events[1]));
}

TEST_F(WindowTest, AltEnterAndF11ToggleFullscreenWithoutReachingTheGame) {
  const bool before = window->fullscreen();
  Press(SDLK_RETURN, KMOD_LALT);
  window->PumpEvents();
  EXPECT_TRUE(events.empty()) << "the Enter of Alt+Enter is the window's";
  EXPECT_NE(window->fullscreen(), before);
  Press(SDLK_F11);
  window->PumpEvents();
  EXPECT_EQ(window->fullscreen(), before);
  EXPECT_TRUE(events.empty());
  Press(SDLK_RETURN);
  window->PumpEvents();
  ASSERT_EQ(events.size(), 1u) << "a plain Enter is the game's";
}

// F3 shows the frame-time overlay only in a window that times its frames,
// and the key never reaches the game.
TEST_F(WindowTest, F3ShowsFrameTimesWhenTheWindowTimesItsFrames) {
  // Counts pixels with a green channel above 150 in the corner where the overlay is written, rows
  // running down from the top. The test asks for more than 20, so a few stray bright pixels do not
  // pass for text.
  auto litTopLeft = [&] {
    const engine::Image frame = window->renderer().ReadPixels();
    int lit = 0;
    for (int y = 4; y < 30; ++y)
      for (int x = 4; x < 300; ++x) lit += ((frame.at(x, y) >> 8) & 0xFF) > 150 ? 1 : 0;  // the overlay's pale yellow text
    return lit;
  };
  engine::FrameStats stats;
  for (bool timed : {false, true}) {
    window->SetStats(timed ? &stats : nullptr);
    // Pressed in both passes: if the untimed press were remembered as a toggle, the timed one
    // would switch the overlay off again and the second expectation would fail.
    Press(SDLK_F3);
    window->PumpEvents();
    if (timed) stats.BeginFrame();
    runtime.Step(1 / 60.0f);
    window->Render();
    EXPECT_EQ(litTopLeft() > 20, timed) << "timed " << timed;
  }
  EXPECT_TRUE(events.empty()) << "F3 stays with the window";
  EXPECT_EQ(stats.Summarise().frames, 1u);
}

TEST_F(WindowTest, F12WritesAScreenshotIntoTheFolder) {
  Press(SDLK_F12);
  window->PumpEvents();
  runtime.Step(1 / 60.0f);
  window->Render();
  ASSERT_FALSE(window->lastScreenshot().empty());
  EXPECT_EQ(window->lastScreenshot().parent_path(), folder);
  const engine::Image shot = engine::LoadPng(window->lastScreenshot());
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);

  Press(SDLK_F12);  // a second one in the same second gets a name of its own
  window->PumpEvents();
  window->Render();
  // A default-built directory_iterator is the end, so the distance is the number of entries; a
  // reused name would overwrite the first file and leave 1.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRunAndCallsOnQuitOnce) {
  window.reset();  // RunWindowed opens its own
  int quits = 0;
  engine::WindowedRun run;
  run.onQuit = [&] { ++quits; };
  // A bound for failure: if the quit went unnoticed the run would stop at 600 frames instead of
  // hanging, and the frame count below would show it.
  run.maxFrames = 600;
  runtime.AddHook(engine::FramePhase::Update, [] {
    if (engine::Time::frameCount() == 3) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
  });
  EXPECT_EQ(engine::RunWindowed(runtime, run), 0);
  EXPECT_EQ(quits, 1);
  // The quit is pushed during frame 3's update, and no fourth frame begins.
  EXPECT_EQ(engine::Time::frameCount(), 3u);
}

TEST(WindowWithoutDisplay, SaysSoAndPointsToTheHeadlessRunner) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied, because setenv and unsetenv may invalidate the pointer getenv returned.
  const std::string saved = old ? old : "";
  const char* oldDisplay = std::getenv("DISPLAY");
  const std::string savedDisplay = oldDisplay ? oldDisplay : "";
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::unsetenv("DISPLAY");
  engine::Runtime runtime;
  engine::LogCapture log;
  engine::WindowedRun run;
  run.noWindowHint = "Try 'game --headless --autoplay' instead.";  // the app's
  const int code = engine::RunWindowed(runtime, run);
  // Restored before the checks, as the environment belongs to the whole process and other tests in
  // it need the working driver. DISPLAY needs no else branch: if it was unset before, it still is.
  if (old) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else ::unsetenv("SDL_VIDEODRIVER");
  if (oldDisplay) ::setenv("DISPLAY", savedDisplay.c_str(), 1);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("--headless --autoplay"));
}

}  // namespace
