/*
 * Trails a target by smoothing towards an offset point and then turning to face the target.
 * OnCreate turns the masks into multipliers of 0 or 1 per axis, which ChangeMaskRot and
 * ChangeMaskPos can replace later. Follow applies them in each late update and keeps the smoothing
 * state in velocity between frames.
 */
#include "controllers/smooth_follow.h"

#include "platform/core/log.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::controllers {

Vector3 SmoothFollow::MaskApplication(MaskRotation mask) {
    switch (mask) {
        case MaskRotation::none:
            return {1, 1, 1};
        case MaskRotation::fix_X:
            return {0, 1, 1};
        case MaskRotation::fix_Y:
            return {1, 0, 1};
        case MaskRotation::fix_Z:
            return {1, 1, 0};
        case MaskRotation::fix_XY:
            return {0, 0, 1};
        case MaskRotation::fix_XZ:
            return {0, 1, 0};
        case MaskRotation::fix_YZ:
            return {1, 0, 0};
    }
    return {0, 0, 0};
}

void SmoothFollow::ChangeMaskRot(MaskRotation mask) {
    maskRotation = MaskApplication(mask);
}
void SmoothFollow::ChangeMaskPos(MaskRotation mask) {
    maskPosition = MaskApplication(mask);
}

void SmoothFollow::OnCreate() {
    maskRotation = MaskApplication(rotationMask);
    maskPosition = MaskApplication(positionMask);
}

void SmoothFollow::OnStart() {
    myT = transform();
}

void SmoothFollow::Follow() {
    const Transform* target = Target.get();
    Transform* me = myT.get();
    if (!target || !me) {
        // Waits for a target; one message, not one a frame.
        if (!reportedNoTarget_)
            world().log().Write(LogLevel::Error,
                                "SmoothFollow on " + gameObject().name() + ": no Target to follow");
        reportedNoTarget_ = true;
        return;
    }
    // Arms the message again, so that a target lost later is reported too.
    reportedNoTarget_ = false;
    const Clock& clock = world().clock();
    // The offset turns with the target: (0, 2, -5) becomes (0, 2, 5) once the target has turned
    // 180 degrees about Y.
    Vector3 desired = target->position() + target->rotation() * defaultDistance;
    // The mask acts on the world position, not on the offset: fix_Y turns (3, 7, 4) into (3, 0,
    // 4), so the object heads for height 0.
    desired = Vector3::Scale(desired, maskPosition);
    // A speed of 10 with a fixed step of 0.02 s gives a smooth time of 0.2 s; a larger speed
    // follows more slowly.
    me->SetPosition(Vector3::SmoothDamp(me->position(), desired, velocity,
                                        speed * clock.fixedDeltaTime, clock.deltaTime));
    me->LookAt(target->position(), target->up());
    // Has to follow LookAt, which sets the whole rotation. fix_X turns angles of (30, 45, 0) into
    // (0, 45, 0).
    me->SetEulerAngles(Vector3::Scale(me->eulerAngles(), maskRotation));
}

void SmoothFollow::Register(TypeRegistry& r) {
    r.Register<SmoothFollow>("SmoothFollow")
        .Field("Target", &SmoothFollow::Target)
        .Field("defaultDistance", &SmoothFollow::defaultDistance)
        .Field("speed", &SmoothFollow::speed)
        .MarkedField("rotationMask", &SmoothFollow::rotationMask)
        .MarkedField("positionMask", &SmoothFollow::positionMask);
}

}  // namespace pr::controllers
