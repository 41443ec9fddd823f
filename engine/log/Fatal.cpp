#include "engine/log/Fatal.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

void Fatal(std::string_view message) {
  // Straight to stderr: the log's sinks may be what is broken.
  std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
