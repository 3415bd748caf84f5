#include "app/game_stack.h"

#include "game/art/game_art.h"
#include "platform/core/storage.h"
#include "shell/register_types.h"

namespace pr::app {

void RegisterGameStack(TypeRegistry& registry) {
    shell::RegisterWholeGame(registry);
}

DataLocation GameDataLocation() {
    return {"pipe-restore", "PIPE_RESTORE_DATA_DIR"};
}

std::filesystem::path AssetsRoot() {
    return PR_ASSETS_DIR;
}

void FillGameArt(ArtRegistry& art) {
    game::RegisterGameArt(art);
}

}  // namespace pr::app
