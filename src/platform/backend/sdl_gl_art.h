#pragma once
// Pictures the window backend paints itself, on the CPU, once: the procedural sprite shapes of
// the HUD and the procedural surface textures of materials. No GL here; the renderer uploads.
//
// Sprite shapes (Sprite::shape):
//   "square"        plain rectangle (also what an empty shape without a file draws)
//   "rounded"       rounded rectangle, 22 px corners at any size (drawn by the shader)
//   "pill"          rounded rectangle with fully round ends (drawn by the shader)
//   "circle", "ring", "soft" (a blurred dot, for glows and particles)
//   "hand"          a pointing hand, index finger up, white with a dark outline
//   "arrow"         an arrow pointing up
//   "check"         a tick
//   "star"          a five-pointed star
//   "brush", "knife", "paint"          the tools bar icons, white and grey (the image tints them)
//   "vibration_on", "vibration_off"    a phone with waves, and crossed out
//   "wrench"        the clean-up icon
// Surface textures (Material::texture): "rust", "metal", "paint", "wood", "rubber".

#include <string>
#include <vector>

namespace pr::art {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows bottom to top, as GL reads them
};

// The rounded rectangles are drawn by the shader at their real size; everything else is a
// picture. Returns false for an unknown name.
bool IsShaderShape(const std::string& shape, float& cornerRadiusPx, bool& pill);
bool PaintShape(const std::string& shape, Picture& out);
bool PaintSurface(const std::string& texture, Picture& out);

}  // namespace pr::art
