/*
 * Passes the build index set on the component to the world's scene loading; no range check happens
 * here.
 */
#include "shell/open_scene.h"

#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::shell {

void OpenScene::Open() {
    world().LoadScene(buildIndex);
}

void OpenScene::Register(TypeRegistry& r) {
    r.Register<OpenScene>("OpenScene")
        .Field("buildIndex", &OpenScene::buildIndex)
        .Method("Open", &OpenScene::Open);
}

}  // namespace pr::shell
