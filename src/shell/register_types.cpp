#include "shell/register_types.h"

#include "shell/scene_loader.h"
#include "shell/tog_vib.h"

namespace pr {

void RegisterShellTypes(TypeRegistry& registry) {
    shell::SceneLoader::Register(registry);
    TogVib::Register(registry);
}

}  // namespace pr
