/*
 * Passes one registry to each controller's own static Register, which adds that type's name and
 * named fields to it.
 */
#include "controllers/register_types.h"

#include "controllers/cam_move_rts.h"
#include "controllers/runner_movement.h"
#include "controllers/smooth_follow.h"
#include "controllers/super_camera.h"

namespace pr::controllers {

void RegisterControllerTypes(TypeRegistry& registry) {
    CamMoveRTS::Register(registry);
    SmoothFollow::Register(registry);
    RunnerMovement::Register(registry);
    SuperCamera::Register(registry);
}

}  // namespace pr::controllers
