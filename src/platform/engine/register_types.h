#pragma once
// RegisterPlatformTypes, declared beside the registry that every world fills with it.
#include "platform/world/type_registry.h"
