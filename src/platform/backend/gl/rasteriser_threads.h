#pragma once
// The software rasteriser's worker threads, one to a core. Mesa's llvmpipe draws every frame
// with worker threads named "llvmpipe-N"; on few cores the scheduler now and then leaves two of
// them on one core for a whole frame, which then takes about twice its time (on two cores alone
// the 95th percentile of the frame nearly doubles). Pinned one to each core the process may
// run on, they no longer stack; the game's own thread keeps all of those cores.
//
// Implemented:
//  [x] PinRasteriserThreads: the N-th worker to the N-th core the process may run on, when
//      there is a core for every worker; nothing when there are fewer cores than workers, or
//      no such threads (a GPU's driver)
//  [ ] other systems than Linux: nothing is pinned

namespace pr::gl {

// Pins this process's threads named `prefix` followed by a number; returns how many it pinned.
int PinRasteriserThreads(const char* prefix = "llvmpipe-");

}  // namespace pr::gl
