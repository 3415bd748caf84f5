#pragma once
#include "app/options.h"
namespace pr {
class Backend;
class World;
}  // namespace pr
namespace pr::app {
class InputRecorder;
class SceneWatcher;
// Opens a session (session.h) from the options and runs its frames, in a plain loop or, in a
// page, in the browser's; returns the process exit status.
int Run(const Options& options);
// One frame of a session without a script: events, step, render. While `recorder` records, the
// game runs at `fixedDt`, the step its script replays at; a watcher looks at the scene's files
// first. Either may be null. False when the session has ended.
bool RunSessionFrame(World& world, Backend& backend, float fixedDt, InputRecorder* recorder,
                     SceneWatcher* watcher = nullptr);
}  // namespace pr::app
