#pragma once
// Scripted input for headless runs: a text file of actions, one a line,
// played through the real input path (Input::Push) frame by frame.
//
//   auto script = engine::InputScript::Load("demo.input");
//   engine::InputScriptPlayer player(std::move(script));   // plays as frames run
//
// Format (`#` starts a comment; blank lines are skipped):
//   wait SECONDS                    let time pass (unscaled)
//   tap "NAME"                      tap the active object of that name at its on-screen centre
//   tap X Y                         tap at a screen point (pixels, origin bottom-left)
//   tapw X Y                        tap at a world point, seen by the main camera
//   drag X0 Y0 X1 Y1 SECONDS        press, move every frame, release (screen points)
//   dragw X0 Y0 X1 Y1 SECONDS       the same between world points
//   key back | key escape | key 0..9
//   focus lost | focus gained      the window loses or regains focus (the game
//                                  goes to the background and comes back)
//   low-memory                      the system warns that memory is low
// A bad line is reported with its line number (one error) and skipped.
//
// The player lives inside the lifetime of the runtime it was made with and
// removes its hook when destroyed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

struct ScriptAction {
  enum class Kind : std::uint8_t { Wait, TapObject, TapScreen, TapWorld, DragScreen, DragWorld, Key, Focus, LowMemory };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string name;  // TapObject
  Vec2 from, to;     // tap point in `from`
  float seconds = 0;
  engine::Key key = engine::Key::Back;
  bool focused = true;  // Focus
};

class InputScript {
 public:
  // `source` names the script in messages.
  static InputScript Parse(std::string_view text, std::string_view source = "input script");
  // A missing or unreadable file gives one error and an empty script.
  static InputScript Load(const std::filesystem::path& file);

  const std::vector<ScriptAction>& actions() const { return actions_; }
  // For players that make up their actions as they go (the autoplay bot).
  void Append(ScriptAction action) { actions_.push_back(std::move(action)); }
  const std::string& source() const { return source_; }

 private:
  std::vector<ScriptAction> actions_;
  std::string source_;
};

// Feeds a script's actions to the input system, in the frame-start phase so
// that the events are handled in the same frame. An action starts in the
// frame after the previous one ended: a tap presses in one frame and
// releases in the next; a drag presses, moves once per frame along the line
// and releases at the end point; a wait ends once its time has passed and the
// next action starts in that frame.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script);
  ~InputScriptPlayer();
  InputScriptPlayer(const InputScriptPlayer&) = delete;
  InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

  bool finished() const { return !running_ && next_ >= script_.actions().size(); }
  // Adds an action after those still to play.
  void Append(ScriptAction action) { script_.Append(std::move(action)); }
  // One frame of `dt` unscaled seconds (what the hook runs).
  void Step(float dt);

 private:
  enum class Progress : std::uint8_t { Busy, DoneUsedFrame, DoneFree };
  Progress Start(const ScriptAction& action);
  Progress Continue(float dt);

  InputScript script_;
  Runtime* runtime_;
  Runtime::HookId hook_;
  std::size_t next_ = 0;
  bool running_ = false;
  bool reportedEnd_ = false;
  ScriptAction current_;
  Vec2 from_, to_;  // screen points of the running action
  float elapsed_ = 0;
};

}  // namespace engine
