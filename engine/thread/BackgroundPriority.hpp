#pragma once
// Work that only prepares what comes later (sound mixed ahead, say) runs at a
// lower priority than the frame loop: on a machine with few free cores it
// must not slow the frames, the first one above all.
//
//   std::async(std::launch::async, [] { engine::LowerThisThreadPriority(); return Mix(); });

namespace engine {

// Lowers the calling thread's scheduling priority; where the system has no
// per-thread priority it does nothing.
void LowerThisThreadPriority();

}  // namespace engine
