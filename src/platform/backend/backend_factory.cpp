#include "platform/backend/backend_factory.h"

#include "platform/backend/headless.h"
#if PR_HAS_SDL_GL
#include "platform/backend/sdl_gl_backend.h"
#endif

namespace pr {

std::unique_ptr<Backend> MakeBackend(BackendKind kind) {
    switch (kind) {
        case BackendKind::Headless:
            return std::make_unique<HeadlessBackend>();
        case BackendKind::Window:
#if PR_HAS_SDL_GL
            return std::make_unique<SdlGlBackend>();
#else
            return nullptr;
#endif
    }
    return nullptr;
}

}  // namespace pr
