/*
 * Checks input scripts from text to effect. Parsing turns each good line into an action that
 * remembers its line number and reports each bad one, loading refuses paths that are not ordinary
 * files of modest size, and a player then feeds the actions to a running scene one frame at a
 * time. The playing tests use the pointer fixture's journal and fixed 1/60 s steps, so waits and
 * drags can be checked as exact numbers of frames.
 */
#include "engine/input/InputScript.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "PointerFixture.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "tests/support/TempDir.hpp"

using engine::GameObject;
using engine::InputScript;
using engine::InputScriptPlayer;
using engine::Key;
using engine::LogCapture;
using engine::LogLevel;
using engine::ScriptAction;
using engine::Vec2;
using Kind = engine::ScriptAction::Kind;
using test::EventsOf;
using test::PointerProbe;
using test::Strings;

TEST(InputScriptParse, ReadsEachLineOrReportsItByNumber) {
  struct Case {
    const char* line;
    bool ok;
    Kind kind = Kind::Wait;
  };
  const Case cases[] = {
      {"wait 1.5", true, Kind::Wait},
      {"  tap \"Play Button\"   # the menu's", true, Kind::TapObject},
      {"tap Play", true, Kind::TapObject},
      {"tap 640 360", true, Kind::TapScreen},
      {"tapw 1.2 -0.5", true, Kind::TapWorld},
      {"drag 100 100 500 100 0.5", true, Kind::DragScreen},
      {"dragw -1 0 1 0 +2", true, Kind::DragWorld},
      {"key back", true, Kind::Key},
      {"key 3", true, Kind::Key},
      {"focus lost", true, Kind::Focus},
      {"focus gained", true, Kind::Focus},
      {"wait", false},
      {"wait -1", false},
      {"wait soon", false},
      {"tap 640", false},
      {"tap \"\"", false},
      {"tapw here there", false},
      {"drag 1 2 3 4", false},
      {"drag 1 2 3 4 5 6", false},
      {"key 12", false},
      {"key enter", false},
      {"focus", false},
      {"focus away", false},
      {"jump 3", false},
      {"\"tap\" 1 2", false},
      {"tap \"Play", false},
      {"wait nan", false},
      {"low-memory", true, Kind::LowMemory},
      {"low-memory 3", false},
  };
  std::string text = "# a header comment\n\n";
  // All cases go into one script, which also proves that a bad line does not stop the lines after
  // it from being read.
  for (const Case& c : cases) text += std::string(c.line) + "\n";
  LogCapture log;
  const InputScript script = InputScript::Parse(text, "demo.input");

  std::size_t next = 0;
  int errors = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int line = static_cast<int>(i) + 3;
    SCOPED_TRACE(c.line);
    if (c.ok) {
      // Refused lines leave no action behind, so this index moves only on good lines. The
      // assertion stops the test before it can read past the end.
      ASSERT_LT(next, script.actions().size());
      EXPECT_EQ(script.actions()[next].line, line);
      EXPECT_EQ(script.actions()[next].kind, c.kind);
      ++next;
    } else {
      ++errors;
      EXPECT_TRUE(log.Contains("demo.input:" + std::to_string(line) + ":")) << "no error names line " << line;
    }
  }
  EXPECT_EQ(next, script.actions().size());
  EXPECT_EQ(log.Count(LogLevel::Error), errors);

  const auto& a = script.actions();
  // These indices count accepted actions, not lines. The quotes and the trailing comment are gone
  // from the name.
  EXPECT_EQ(a[1].name, "Play Button");
  EXPECT_EQ(a[4].from, (Vec2{1.2f, -0.5f}));
  EXPECT_EQ(a[5].to, (Vec2{500, 100}));
  EXPECT_FLOAT_EQ(a[5].seconds, 0.5f);
  EXPECT_EQ(a[7].key, Key::Back);
  EXPECT_EQ(a[8].key, Key::Num3);
}

TEST(InputScriptParse, UnreadablePathGivesOneErrorAndNothingToPlay) {
  sm_test::TempDir dir;
  std::filesystem::create_directory(dir / "folder.input");
  ASSERT_EQ(::mkfifo((dir / "fifo.input").c_str(), 0600), 0);  // no writer: opening it plainly would block
  // One byte over the limit: 4 MiB is 4194304 bytes and this file has 4194305. It holds only blank
  // lines, so its size is the sole reason to refuse it.
  sm_test::WriteText(dir / "huge.input", std::string((4u << 20) + 1, '\n'));
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {"/nonexistent/demo.input", "does not exist"},
      {(dir / "folder.input").string(), "is a folder"},
      {(dir / "fifo.input").string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {(dir / "huge.input").string(), "is larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    const InputScript script = InputScript::Load(c.path);
    EXPECT_TRUE(script.actions().empty());
    // Stopping here on a wrong count also keeps lines[0] below from being read when nothing was
    // logged.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(c.says)) << log.lines[0].text;
  }
}

namespace {

// Notes the frames on which the back key is seen.
class KeyWatcher : public engine::Component {
 public:
  std::vector<std::uint64_t> backFrames;
  void Update() override {
    if (engine::Input::GetKeyDown(Key::Back)) backFrames.push_back(engine::Time::frameCount());
  }
};

}  // namespace

class InputScriptPlay : public test::PointerTest {};

TEST_F(InputScriptPlay, ActionsReachTheSceneFrameByFrame) {
  GameObject* play = Box("Play", {2, 1});
  Box("Pad", {-4, -2});
  // The smaller area spans -0.25 to 0.25, well clear of Play, which starts at x = 1.
  Box("Centre", {0, 0})->GetComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  auto* keys = GameObject::Create("keys")->AddComponent<KeyWatcher>();
  std::uint64_t playDownFrame = 0;
  play->GetComponent<PointerProbe>()->on = [&](const std::string& e, const engine::PointerEventData&) {
    // Play is tapped twice, so only the first press is kept for the timing check.
    if (e == "Down" && !playDownFrame) playDownFrame = engine::Time::frameCount();
  };

  LogCapture log;
  InputScriptPlayer player(InputScript::Parse(
      "wait 0.5\n"
      "tap \"Play\"\n"
      "dragw -4.5 -2 -3.5 -2 0.1\n"
      "key back\n"
      "tapw 2 1\n"
      "tap \"Missing\"\n"
      "tap 640 360\n",
      "demo.input"));
  // The number that the first stepped frame will have, taken before any frame runs.
  const std::uint64_t first = engine::Time::frameCount() + 1;
  // The limit of 60 frames makes a player that gets stuck fail the next check instead of looping
  // forever.
  for (int i = 0; i < 60 && !player.finished(); ++i) Frame();
  EXPECT_TRUE(player.finished());

  // The wait lets 30 frames of 1/60 s pass; the tap presses on the next.
  EXPECT_EQ(playDownFrame - first, 30u);
  const Strings ofPlay = EventsOf("Play:");
  // One click comes from the tap by name and one from the world tap at (2, 1), the centre of
  // Play's box.
  EXPECT_EQ(std::count(ofPlay.begin(), ofPlay.end(), "Click"), 2);
  const Strings pad = EventsOf("Pad:");
  EXPECT_EQ(std::count(pad.begin(), pad.end(), "Drag"), 6);  // one move a frame over 0.1 s
  EXPECT_EQ(std::count(pad.begin(), pad.end(), "EndDrag"), 1);
  // The drag begins and ends inside Pad, yet its release must not count as a click.
  EXPECT_EQ(std::count(pad.begin(), pad.end(), "Click"), 0);
  EXPECT_EQ(keys->backFrames.size(), 1u);
  // A missing object costs one error and the script goes on: the last line's tap at (640, 360),
  // which is the world origin, still reaches Centre.
  EXPECT_TRUE(log.Contains("demo.input:6: no active object \"Missing\""));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  const Strings centre = EventsOf("Centre:");
  EXPECT_NE(std::find(centre.begin(), centre.end(), "Click"), centre.end());
}

// A whole trip under faults plays these notifications mid-scene; each must
// reach the game once, in script order.
TEST_F(InputScriptPlay, DeviceNotificationsReachTheirListenersInOrder) {
  std::vector<std::string> heard;
  engine::Application::focusChanged().Add(&heard, [&](bool on) { heard.push_back(on ? "focus in" : "focus out"); });
  engine::Device::lowMemory().Add(&heard, [&] { heard.push_back("low memory"); });

  InputScriptPlayer player(InputScript::Parse("focus lost\nwait 0.1\nlow-memory\nfocus gained\n", "faults.input"));
  // The wait takes about 6 of these frames, so 30 is ample for the whole script.
  for (int i = 0; i < 30 && !player.finished(); ++i) Frame();
  // Both listeners write to a local vector and use its address as their key, so they are removed
  // before it goes out of scope.
  engine::Application::focusChanged().Remove(&heard);
  engine::Device::lowMemory().Remove(&heard);

  EXPECT_TRUE(player.finished());
  EXPECT_EQ(heard, (std::vector<std::string>{"focus out", "low memory", "focus in"}));
}
