#include "app/game_stack.h"

#include "controllers/register_types.h"
#include "game/art/game_art.h"
#include "game/register_types.h"
#include "platform/core/storage.h"
#include "platform/engine/register_types.h"
#include "shell/register_types.h"
#include "tween/register_types.h"
#include "util/register_types.h"

namespace pr::app {

void RegisterGameStack(TypeRegistry& registry) {
    RegisterPlatformTypes(registry);
    RegisterTweenTypes(registry);
    RegisterUtilTypes(registry);
    controllers::RegisterControllerTypes(registry);
    game::RegisterGameTypes(registry);
    shell::RegisterShellTypes(registry);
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
