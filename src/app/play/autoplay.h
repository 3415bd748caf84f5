#pragma once
// The phase macros of play scripts: each plays one phase of the level the way a person would
// (clicks, taps, drags in the direction the level asks for) until the phase's end can be seen.

#include "app/play/play_runner.h"

namespace pr::app {

// Empty when the phase was played to its end, else "expected ..., got ...".
ScriptTask<ScriptFailure> RunAutoPhase(PlayRunner& runner, AutoPhase phase);

}  // namespace pr::app
