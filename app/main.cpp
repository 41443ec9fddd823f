#include <malloc.h>

#include "app/Headless.hpp"
#include "app/Options.hpp"
#include "app/Windowed.hpp"

int main(int argc, char** argv) {
  // Frames make and free large pixel buffers of changing sizes (the software
  // renderer's scratch surfaces, rasters): served from the heap, they leave
  // it fragmented and the process's memory climbing. Given back at once instead.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  app::Options options;
  if (auto code = app::Parse(argc, argv, options)) return *code;
  return options.headless ? app::RunHeadless(options) : app::RunWindowed(options);
}
