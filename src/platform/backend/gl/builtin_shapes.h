#pragma once
// The shapes the window backend draws itself; every other sprite shape and every surface
// texture comes from the app's ArtRegistry.
//
//   "square"        plain rectangle (also what an empty shape without a file draws)
//   "circle", "ring", "soft" (a blurred dot, for glows and particles)
// ("rounded" and "pill" are drawn by the 2D shader at their real size: IsRoundedShape.)

#include <string>

#include "platform/services/graphics/picture.h"

namespace pr::art {

// False for a shape that is not one of the backend's own.
bool PaintBuiltInShape(const std::string& shape, Picture& out);

}  // namespace pr::art
