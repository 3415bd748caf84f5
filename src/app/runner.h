#pragma once
#include "app/options.h"
namespace pr::app {
// Opens a session (session.h) from the options and runs its frames, in a plain loop or, in a
// page, in the browser's; returns the process exit status.
int Run(const Options& options);
}  // namespace pr::app
