#pragma once
#include "app/options.h"
namespace pr::app {
// Builds the world, chooses the backend and runs frames; returns the process exit status.
int Run(const Options& options);
}  // namespace pr::app
