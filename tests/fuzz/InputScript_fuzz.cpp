// Input scripts: every line is an action or one error naming its line.

#include "engine/input/InputScript.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  const auto text = sm_fuzz::Text(data, size);
  engine::LogCapture log;
  const auto script = engine::InputScript::Parse(text, "fuzz.input");
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  SM_FUZZ_CHECK(script.actions().size() + static_cast<std::size_t>(log.Count(engine::LogLevel::Error)) <= lines);
  int previous = 0;
  for (const auto& action : script.actions()) {
    SM_FUZZ_CHECK(action.line > previous);
    previous = action.line;
    SM_FUZZ_CHECK(action.seconds >= 0);
  }
}
