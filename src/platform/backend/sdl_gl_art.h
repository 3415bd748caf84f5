#pragma once
// The shapes the window backend draws itself; every other sprite shape and every surface
// texture comes from the app's ArtRegistry.
//
//   "square"        plain rectangle (also what an empty shape without a file draws)
//   "rounded"       rounded rectangle, 22 px corners at any size (drawn by the shader)
//   "pill"          rounded rectangle with fully round ends (drawn by the shader)
//   "circle", "ring", "soft" (a blurred dot, for glows and particles)

#include <string>

#include "platform/services/graphics/picture.h"

namespace pr::art {

// The rounded rectangles are drawn by the shader at their real size; everything else is a
// picture.
bool IsShaderShape(const std::string& shape, float& cornerRadiusPx, bool& pill);
// False for a shape that is not one of the backend's own.
bool PaintBuiltInShape(const std::string& shape, Picture& out);

}  // namespace pr::art
