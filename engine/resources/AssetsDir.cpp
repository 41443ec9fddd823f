/*
 * Keeps one process-wide record of where the assets may be and picks among its entries at each
 * lookup, so a later setter call or a changed environment takes effect at the next one.
 */
#include "engine/resources/AssetsDir.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {

struct Where {
  std::filesystem::path chosen;
  std::string variable;
  std::filesystem::path fallback;
};

Where& TheWhere() {
  static Where where;
  return where;
}

}  // namespace

void AssetsDir::SetApp(std::string_view variable, const std::filesystem::path& fallback) {
  TheWhere().variable = std::string(variable);
  TheWhere().fallback = fallback;
}

void AssetsDir::Set(const std::filesystem::path& path) { TheWhere().chosen = path; }

std::filesystem::path AssetsDir::Path() {
  const Where& where = TheWhere();
  if (!where.chosen.empty()) return where.chosen;
  if (!where.variable.empty()) {
    // A variable that is set but empty counts as unset, so the fallback still applies.
    if (const char* dir = std::getenv(where.variable.c_str()); dir != nullptr && *dir != '\0') return dir;
  }
  if (!where.fallback.empty()) return where.fallback;
  return "assets";
}

std::filesystem::path AssetsDir::ExecutableFolder() {
  std::error_code error;
  // With `error` passed in, a failed read is reported there instead of thrown.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace engine
