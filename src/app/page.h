#pragma once
// The game in a browser page, where the browser owns the frame loop and no process exit
// status reaches anyone.

#include <string>

#include "app/options.h"

namespace pr::app {

// True in a browser page (not a headless run under node). A play script plays there in the
// canvas, one animation frame at a time; the game then goes on from where the script left it,
// and the page hears how the script ended.
bool InPage(const Options& options);

// A line and a call to the page's `Module.onPlayScriptEnd` say how the script ended.
void TellPage(const std::string& file, int scriptStatus);

}  // namespace pr::app
