#pragma once
// The composition root: everything the engine is handed to become this game. The engine knows
// no game; the app names the window, the data folder and its environment variable, points at
// the assets, registers every layer's component types and fills the procedural art.

#include <filesystem>

namespace pr {
class ArtRegistry;
class TypeRegistry;
struct DataLocation;
}  // namespace pr

namespace pr::app {

// Registers every layer the game is made of, from the engine up to the shell. Safe to call more
// than once: registering a type again only refreshes its entry.
void RegisterGameStack(TypeRegistry& registry);

inline constexpr const char* kWindowTitle = "Pipe Restore";

// ~/.local/share/pipe-restore unless $PIPE_RESTORE_DATA_DIR (or --data-dir) says otherwise.
DataLocation GameDataLocation();

// The folder holding scenes/ and the sprite and texture files the scenes name.
std::filesystem::path AssetsRoot();

// The game's procedural sprite shapes and surface textures, for the window backend.
void FillGameArt(ArtRegistry& art);

}  // namespace pr::app
