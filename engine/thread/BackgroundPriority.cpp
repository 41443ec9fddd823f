#include "engine/thread/BackgroundPriority.hpp"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

void LowerThisThreadPriority() {
#if defined(__linux__)
  // On Linux a nice value set for a thread id applies to that thread alone.
  // Ten steps down gives the frame loop about nine tenths of a shared core.
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

}  // namespace engine
