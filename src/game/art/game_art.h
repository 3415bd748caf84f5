#pragma once
// The game's procedural art, painted by the window backend on demand through the app's
// ArtRegistry.
//
// Sprite shapes (Sprite::shape), each a 128 px picture:
//   "hand"          a pointing hand, index finger up, white with a dark outline
//   "arrow"         an arrow pointing up
//   "check"         a tick
//   "star"          a five-pointed star
//   "brush", "knife", "paint"          the tools bar icons, white and grey (the image tints them)
//   "vibration_on", "vibration_off"    a phone with waves, and crossed out
//   "wrench"        the clean-up icon
// Surface textures (Material::texture), each a 256 px tile: "rust", "metal", "paint", "wood",
// "rubber".

namespace pr {
class ArtRegistry;
}  // namespace pr

namespace pr::game {

void RegisterGameIcons(ArtRegistry& art);
void RegisterGameSurfaces(ArtRegistry& art);
inline void RegisterGameArt(ArtRegistry& art) {
    RegisterGameIcons(art);
    RegisterGameSurfaces(art);
}

}  // namespace pr::game
