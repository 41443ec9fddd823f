// The settings file as any bytes: the store opens it, saves, and opens its
// own save again with no complaint and the same values; nothing it read is
// lost on the way.

#include <nlohmann/json.hpp>

#include "engine/log/Log.hpp"
#include "engine/resources/Json.hpp"
#include "engine/settings/SettingsStore.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  const auto file = sm_fuzz::ScratchFile("settings.json");
  std::error_code ignored;
  // Files left by an earlier input could change what the store finds. Just the contents go:
  // ScratchFile creates the folder once per process, so it has to stay.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ignored))
    std::filesystem::remove(entry.path(), ignored);
  sm_fuzz::WriteFile(file, sm_fuzz::Text(data, size));

  engine::SettingsStore first(file);
  first.SetInt("RzME^er1bauK1uDE5aO$o$Z", first.GetInt("RzME^er1bauK1uDE5aO$o$Z") + 1);
  // Saving must succeed even when the input was not valid settings.
  SM_FUZZ_CHECK(first.Save());

  std::string problem;
  // Reads the saved file back in 64 KiB pieces. The string is static so that the returned pointer
  // outlives the lambda, and is therefore cleared on each run.
  const auto saved = engine::Json::TryParse(*[&] {
    static std::string text;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    SM_FUZZ_CHECK(f);
    text.clear();
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return &text;
  }(), problem);
  SM_FUZZ_CHECK(saved && saved->is_object());

  // Starts after the first store has opened the raw input, so complaints about that are not
  // counted, just those about the saved file.
  engine::LogCapture log;
  engine::SettingsStore second(file);
  for (const auto& entry : log.lines) SM_FUZZ_CHECK(entry.text.find("corrupt") == std::string::npos);
  for (const auto& [key, value] : saved->items()) {
    SM_FUZZ_CHECK(second.HasKey(key) == first.HasKey(key));
    SM_FUZZ_CHECK(second.GetInt(key, -7) == first.GetInt(key, -7));
    SM_FUZZ_CHECK(second.GetString(key, "?") == first.GetString(key, "?"));
    const float a = first.GetFloat(key, -7.0f), b = second.GetFloat(key, -7.0f);
    // NaN is not equal to itself, so two NaNs are accepted as the same value.
    SM_FUZZ_CHECK(a == b || (a != a && b != b));
  }
}
