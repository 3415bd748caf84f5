#include "util/register_types.h"

#include "util/io_manager.h"
#include "util/light_parameter.h"
#include "util/managers.h"

namespace pr {

void RegisterUtilTypes(TypeRegistry& registry) {
    RegisterManagerTypes(registry);
    registry.Register<IOManager>(IOManager::kClassName, IOManager::kExecutionOrder);
    LightParameter::Register(registry);
}

}  // namespace pr
