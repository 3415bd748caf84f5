#include "util/register_types.h"

#include "util/light_parameter.h"
#include "util/managers.h"

namespace pr {

void RegisterUtilTypes(TypeRegistry& registry) {
    RegisterManagerTypes(registry);
    LightParameter::Register(registry);
}

}  // namespace pr
