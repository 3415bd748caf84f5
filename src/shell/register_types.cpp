#include "shell/register_types.h"

#include "controllers/register_types.h"
#include "game/register_types.h"
#include "platform/engine/register_types.h"
#include "shell/garage.h"
#include "shell/level_haptics.h"
#include "shell/mute_key.h"
#include "shell/open_scene.h"
#include "shell/scene_loader.h"
#include "shell/share_picture.h"
#include "shell/showroom_memory.h"
#include "shell/tog_sound.h"
#include "shell/tog_vib.h"
#include "shell/ui_button_show_next.h"
#include "tween/register_types.h"
#include "util/register_types.h"

namespace pr::shell {

void RegisterShellTypes(TypeRegistry& registry) {
    shell::SceneLoader::Register(registry);
    TogVib::Register(registry);
    UIButton_ShowNext::Register(registry);
    ShowroomMemory::Register(registry);
    MuteKey::Register(registry);
    TogSound::Register(registry);
    LevelHaptics::Register(registry);
    OpenScene::Register(registry);
    Garage::Register(registry);
    SharePicture::Register(registry);
}

void RegisterWholeGame(TypeRegistry& registry) {
    RegisterPlatformTypes(registry);
    RegisterTweenTypes(registry);
    RegisterUtilTypes(registry);
    controllers::RegisterControllerTypes(registry);
    game::RegisterGameTypes(registry);
    RegisterShellTypes(registry);
}

}  // namespace pr::shell
