#include "util/managers.h"

#include "platform/components/renderers.h"
#include "platform/core/time.h"
#include "platform/world/type_registry.h"

namespace pr {

void GameManager::Init() {
    Time::SetTargetFrameRate(kTargetFrameRate);
}

void CameraManager::Init() {
    mainCamera_ = Camera::main();
}

Camera* CameraManager::MainCamera() const {
    return mainCamera_.get();
}

void RegisterManagerTypes(TypeRegistry& r) {
    r.Register<GameManager>(GameManager::kClassName, GameManager::kExecutionOrder);
    r.Register<UIManager>(UIManager::kClassName, UIManager::kExecutionOrder);
    r.Register<CameraManager>(CameraManager::kClassName, CameraManager::kExecutionOrder);
}

}  // namespace pr
