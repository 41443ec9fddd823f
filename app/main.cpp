/*
 * Parses the options, then hands the run to the headless or windowed driver.
 */
#include "app/Headless.hpp"
#include "app/Options.hpp"
#include "app/Windowed.hpp"

int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::Parse(argc, argv, options)) return *code;
  return options.headless ? app::RunHeadless(options) : app::RunWindowed(options);
}
