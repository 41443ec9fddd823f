#include <cstdio>

#include "app/Headless.hpp"
#include "app/Options.hpp"

int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::Parse(argc, argv, options)) return *code;
  if (options.headless) return app::RunHeadless(options);
  std::fprintf(stderr, "supermarket: the window is not available in this build; try --headless\n");
  return 1;
}
