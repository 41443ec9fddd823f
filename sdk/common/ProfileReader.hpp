#pragma once
// Reads the members of an SDK profile file onto a struct that already holds
// the defaults. Every fault (unreadable file, bad JSON, a member of the wrong
// type or out of range, an unknown member) is one warning line; the member
// concerned keeps its default.
//
//   sdk::ProfileReader reader("web", path);
//   reader.Read("timeoutMs", profile.timeoutMs, 1, 600000);
//   reader.Finish();
//
// Main thread (it logs); lives for the duration of one LoadProfile call.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sdk {

class ProfileReader {
 public:
  ProfileReader(std::string_view sdkName, const std::filesystem::path& path);

  // False when the file gave nothing to read (the defaults stand as a whole).
  bool Ok() const { return ok_; }

  void Read(std::string_view key, int& value, int min, int max);
  void Read(std::string_view key, bool& value);
  void Read(std::string_view key, std::string& value);

  // A name that `parse` turns into a value, such as an enumerator name.
  template <class T>
  void ReadName(std::string_view key, T& value, const std::function<std::optional<T>(std::string_view)>& parse) {
    std::string name;
    if (!ReadText(key, name)) return;
    if (auto parsed = parse(name)) {
      value = *parsed;
    } else {
      Warn(key, fmt::format("\"{}\" is not a known value", name));
    }
  }

  // Warns about members that no Read asked for (typing mistakes).
  void Finish();

 private:
  const nlohmann::json* Find(std::string_view key);
  bool ReadText(std::string_view key, std::string& value);
  void Warn(std::string_view key, std::string_view problem);

  std::string sdk_;
  std::string path_;
  nlohmann::json root_;
  std::set<std::string, std::less<>> seen_;
  bool ok_ = false;
};

}  // namespace sdk
