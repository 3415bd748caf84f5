#pragma once
// --phase-shots DIR: the first level of an autoplay script played phase by phase, with a
// screenshot of the start and of the end of each phase.

#include <filesystem>

#include "app/play/play_script.h"

namespace pr {
class Backend;
}

namespace pr::app {

// Splits the script's first `auto level` into its phases, with DIR/0-start.png ...
// DIR/7-complete.png taken between them.
void AddPhaseShots(PlayScript& script, const std::filesystem::path& dir);

// After the script: where the pictures are, or why there are none.
void SayWherePhaseShotsAre(const std::filesystem::path& dir, const Backend& backend);

}  // namespace pr::app
