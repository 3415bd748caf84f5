#pragma once
// The one place that knows which backends this build has: the headless one always, the window
// one (SDL2 and OpenGL) when the build found SDL2.

#include <memory>

#include "platform/backend/backend.h"

namespace pr {

enum class BackendKind { Headless, Window };

// A backend of `kind`, not started; null for a kind this build does not have.
std::unique_ptr<Backend> MakeBackend(BackendKind kind);

}  // namespace pr
