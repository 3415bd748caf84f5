#include "shell/scene_loader.h"

#include "platform/world/type_registry.h"
#include "platform/world/world.h"
#include "shell/publisher_sdk.h"

namespace pr::shell {

void SceneLoader::OnCreate() {
    world().KeepAcrossLoads(gameObject());
    PublisherSdk::Initialize();
}

void SceneLoader::OnStart() {
    world().LoadScene(kGameScene);
}

void SceneLoader::Register(TypeRegistry& r) {
    r.Register<SceneLoader>("SceneLoader");
}

}  // namespace pr::shell
