#pragma once
// SIGTERM and SIGINT as a request to stop: the handler only notes the signal, and the frame
// loops look at the note between frames, so that a run asked to stop ends the way a closed
// window ends it, with its preferences, trace and recording written. A second signal of
// either kind, while the first is still unanswered, ends the process at once (the
// system's default), for a run stuck where no frame boundary comes.

namespace pr::app {

// Installs the handlers. A signal that was being ignored when the program started (a run
// under nohup, say) stays ignored.
void InstallStopHandlers();

// The signal that asked the run to stop (SIGTERM or SIGINT), 0 while none has.
int StopSignal();

// "SIGTERM", "SIGINT".
const char* StopSignalName(int signal);

// Forgets a signal seen and puts the handlers back, for tests that raise one.
void ResetStopSignal();

}  // namespace pr::app
