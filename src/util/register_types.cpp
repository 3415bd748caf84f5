#include "util/register_types.h"

#include "util/managers.h"

namespace pr {

void RegisterUtilTypes(TypeRegistry& registry) { RegisterManagerTypes(registry); }

}  // namespace pr
