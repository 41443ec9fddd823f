/*
 * Turns script text into a list of actions and plays it back as pushed input events. Parse splits
 * each line into tokens and ParseLine checks them, so the player receives actions whose arguments
 * have the right count and range. Playback is a small state machine driven once per frame: Step
 * calls Start for a new action and Continue for a running one, and the Progress they return
 * decides whether another action may begin in the same frame. The running action's state lives in
 * current_, from_, to_ and elapsed_, which Start must fill before Continue reads them.
 */
#include "engine/input/InputScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/ScreenLocator.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/resources/OutsideFile.hpp"

namespace engine {
namespace {

struct Token {
  std::string text;
  // Kept because quoting changes the meaning: "5" in quotes is an object name, a bare 5 is a
  // number.
  bool quoted = false;
};

// Splits a line into words and quoted names; drops the comment. Null when a
// quote is left open.
std::optional<std::vector<Token>> Tokenize(std::string_view line) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '#') break;
    // A carriage return counts as a blank, so lines ending in CRLF give the same tokens.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '"') {
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      out.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
      i = end + 1;
      continue;
    }
    // A bare word ends at a blank or '#', not at a quote, so tap"Play" without a space is one word
    // and is refused as an unknown action.
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#') ++end;
    out.push_back({std::string(line.substr(i, end - i)), false});
    i = end;
  }
  return out;
}

std::optional<float> Number(const Token& t) {
  if (t.quoted || t.text.empty()) return std::nullopt;
  float v = 0;
  const char* first = t.text.data();
  const char* last = first + t.text.size();
  // std::from_chars does not accept a leading plus, so it is stepped over here.
  if (*first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // Comparing ptr with last refuses trailing text such as "3px"; the finite check refuses "inf"
  // and "nan", which from_chars would accept.
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<Key> KeyNamed(std::string_view name) {
  if (name == "back" || name == "escape" || name == "esc") return Key::Back;
  // Relies on Num0 to Num9 being consecutive in Key: '7' is seven past '0' and so gives Num7.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
  return std::nullopt;
}

// Reads the numbers after the action word; null unless there are exactly `n`.
std::optional<std::vector<float>> Numbers(const std::vector<Token>& t, std::size_t n) {
  if (t.size() != n + 1) return std::nullopt;
  std::vector<float> v;
  for (std::size_t i = 1; i < t.size(); ++i) {
    auto x = Number(t[i]);
    if (!x) return std::nullopt;
    v.push_back(*x);
  }
  return v;
}

// The action of one line, or the reason it is refused.
std::optional<ScriptAction> ParseLine(const std::vector<Token>& t, std::string& error) {
  // Needs at least one token; Parse skips lines without any before calling this.
  const std::string& word = t[0].text;
  ScriptAction a;
  if (t[0].quoted) {
    error = "an action word must come first";
  } else if (word == "wait") {
    auto v = Numbers(t, 1);
    if (!v || (*v)[0] < 0) {
      error = "wait takes one duration in seconds, not below 0";
    } else {
      a.kind = ScriptAction::Kind::Wait;
      a.seconds = (*v)[0];
      return a;
    }
  } else if (word == "tap" || word == "tapw") {
    // A single argument that is not a number is taken as a name, quoted or not. A lone bare
    // number, as in tap 5, falls through to the next branch and is refused there for lacking Y.
    if (word == "tap" && t.size() == 2 && !Number(t[1])) {
      a.kind = ScriptAction::Kind::TapObject;
      a.name = t[1].text;
      if (!a.name.empty()) return a;
      error = "tap needs an object name";
    } else if (auto v = Numbers(t, 2)) {
      a.kind = word == "tap" ? ScriptAction::Kind::TapScreen : ScriptAction::Kind::TapWorld;
      a.from = {(*v)[0], (*v)[1]};
      return a;
    } else {
      error = word == "tap" ? "tap takes a quoted object name or two numbers X Y" : "tapw takes two numbers X Y";
    }
  } else if (word == "drag" || word == "dragw") {
    auto v = Numbers(t, 5);
    if (!v || (*v)[4] < 0) {
      error = word + " takes X0 Y0 X1 Y1 SECONDS (seconds not below 0)";
    } else {
      a.kind = word == "drag" ? ScriptAction::Kind::DragScreen : ScriptAction::Kind::DragWorld;
      a.from = {(*v)[0], (*v)[1]};
      a.to = {(*v)[2], (*v)[3]};
      a.seconds = (*v)[4];
      return a;
    }
  } else if (word == "key") {
    std::optional<Key> k = t.size() == 2 && !t[1].quoted ? KeyNamed(t[1].text) : std::nullopt;
    if (!k) {
      error = "key takes back, escape or a digit 0-9";
    } else {
      a.kind = ScriptAction::Kind::Key;
      a.key = *k;
      return a;
    }
  } else if (word == "focus") {
    const std::string state = t.size() == 2 && !t[1].quoted ? t[1].text : "";
    if (state != "lost" && state != "gained") {
      error = "focus takes lost or gained";
    } else {
      a.kind = ScriptAction::Kind::Focus;
      a.focused = state == "gained";
      return a;
    }
  } else if (word == "low-memory") {
    if (t.size() != 1) {
      error = "low-memory takes nothing";
    } else {
      a.kind = ScriptAction::Kind::LowMemory;
      return a;
    }
  } else {
    error = "unknown action \"" + word + "\"";
  }
  return std::nullopt;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
  InputScript script;
  script.source_ = std::string(source);
  int lineNumber = 0;
  std::size_t start = 0;
  // The <= lets an empty last line through, which yields no tokens. At the end of the text, end
  // becomes text.size() and start one more, which stops the loop: for "a\nb" start goes 0, 2, 4.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    start = end + 1;
    auto tokens = Tokenize(line);
    if (!tokens) {
      Log::Error("{}:{}: a quote is not closed; line skipped: {}", source, lineNumber, Trim(line));
      continue;
    }
    if (tokens->empty()) continue;
    std::string error;
    if (auto action = ParseLine(*tokens, error)) {
      action->line = lineNumber;
      script.actions_.push_back(std::move(*action));
    } else {
      Log::Error("{}:{}: {}; line skipped: {}", source, lineNumber, error, Trim(line));
    }
  }
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  // A hand-written script is a few kilobytes; the cap keeps /dev/zero out.
  constexpr std::size_t kMaxBytes = 4u << 20;
  const OutsideFile read = ReadOutsideFile(file, kMaxBytes);
  if (!read.Ok()) {
    Log::Error("Input script {} {}; no scripted input", file.string(), read.problem);
    // The empty script keeps the file name so that source() still tells where it was meant to come
    // from.
    InputScript empty;
    empty.source_ = file.string();
    return empty;
  }
  return Parse(read.text, file.string());
}

InputScriptPlayer::InputScriptPlayer(InputScript script)
    : script_(std::move(script)), runtime_(&Runtime::Current()) {
  // The hook captures this, so the player must stay at one address and remove the hook before it
  // goes; copying is deleted for that reason.
  hook_ = runtime_->AddHook(FramePhase::FrameStart, [this] { Step(Time::unscaledDeltaTime()); });
}

InputScriptPlayer::~InputScriptPlayer() { runtime_->RemoveHook(hook_); }

void InputScriptPlayer::Step(float dt) {
  if (running_) {
    const Progress p = Continue(dt);
    if (p != Progress::Busy) running_ = false;
    // DoneFree falls through so the next action can start in this frame. A release, as
    // DoneUsedFrame, ends the frame's work: a tap pressed in frame 1 is released in frame 2, and
    // the next action starts in frame 3.
    if (p != Progress::DoneFree) return;
  }
  // Runs through actions that cost no frame, such as a zero wait or a skipped tap, until one is
  // busy or has used the frame.
  while (next_ < script_.actions().size()) {
    const Progress p = Start(script_.actions()[next_++]);
    if (p == Progress::Busy) {
      running_ = true;
      return;
    }
    if (p == Progress::DoneUsedFrame) return;
  }
  // Reported once per player, even if more actions are appended and played later.
  if (!reportedEnd_ && !script_.actions().empty()) {
    Log::Info("{}: all {} actions played", script_.source(), script_.actions().size());
    reportedEnd_ = true;
  }
}

InputScriptPlayer::Progress InputScriptPlayer::Start(const ScriptAction& action) {
  using Kind = ScriptAction::Kind;
  // Continue works on this copy in later frames. The clock starts at zero here, so the time of the
  // starting frame does not count towards the action.
  current_ = action;
  elapsed_ = 0;
  const std::string& src = script_.source();
  // World points are converted once, at the start; a camera that moves during a dragw does not
  // bend its path on screen.
  auto toScreen = [&](Vec2 world, Vec2& out) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    out = cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
    return true;
  };
  switch (action.kind) {
    case Kind::Wait:
      return action.seconds <= 0 ? Progress::DoneFree : Progress::Busy;
    case Kind::Key:
      Input::Push(KeyDown{action.key});
      return Progress::DoneUsedFrame;
    case Kind::Focus:
      Application::SetFocused(action.focused);
      return Progress::DoneUsedFrame;
    case Kind::LowMemory:
      Device::RaiseLowMemory();
      return Progress::DoneUsedFrame;
    case Kind::TapObject: {
      const GameObject* go = GameObject::Find(action.name);
      std::optional<Vec2> at = go ? ScreenCenterOf(*go) : std::nullopt;
      // Covers both an object that was not found and one without a screen centre. Nothing has been
      // pushed yet, so the skip leaves no press open.
      if (!at) {
        Log::Error("{}:{}: no active object \"{}\" on screen to tap; action skipped", src, action.line, action.name);
        return Progress::DoneFree;
      }
      from_ = *at;
      break;
    }
    case Kind::TapScreen:
      from_ = action.from;
      break;
    case Kind::TapWorld:
    case Kind::DragWorld:
      if (!toScreen(action.from, from_) || (action.kind == Kind::DragWorld && !toScreen(action.to, to_))) {
        Log::Error("{}:{}: no camera to place a world point; action skipped", src, action.line);
        return Progress::DoneFree;
      }
      break;
    case Kind::DragScreen:
      from_ = action.from;
      to_ = action.to;
      break;
  }
  Log::Info("{}:{}: press at ({:.0f}, {:.0f})", src, action.line, from_.x, from_.y);
  // The move goes first so that hover changes reach the handlers before the press does.
  Input::Push(PointerMove{from_});
  Input::Push(PointerDown{from_});
  return Progress::Busy;
}

InputScriptPlayer::Progress InputScriptPlayer::Continue(float dt) {
  using Kind = ScriptAction::Kind;
  elapsed_ += dt;
  switch (current_.kind) {
    case Kind::Wait:
      // A hair of slack so that 60 steps of 1/60 s make one second.
      return elapsed_ + 1e-5f >= current_.seconds ? Progress::DoneFree : Progress::Busy;
    case Kind::DragScreen:
    case Kind::DragWorld: {
      // The share of the path covered, capped at 1 so that a long frame cannot overshoot the end.
      // After 0.2 s of a 0.5 s drag t is about 0.4; a drag of zero seconds jumps to 1, which also
      // avoids dividing by zero.
      const float t = current_.seconds <= 0 ? 1.0f : std::min(1.0f, (elapsed_ + 1e-5f) / current_.seconds);
      const Vec2 at = from_ + (to_ - from_) * t;
      Input::Push(PointerMove{at});
      if (t < 1) return Progress::Busy;
      // Releases at to_ itself rather than at the interpolated point, which may differ by
      // rounding.
      Input::Push(PointerUp{to_});
      return Progress::DoneUsedFrame;
    }
    // The taps end here: of the kinds without a case above, they are the ones for which Start
    // returns Busy. The release does not depend on dt.
    default:
      Input::Push(PointerUp{from_});
      return Progress::DoneUsedFrame;
  }
}

}  // namespace engine
