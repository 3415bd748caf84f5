/*
 * Moves the object each frame by a forward velocity plus a lateral one taken from the finger.
 * OnStart caches the camera, the screen width and both direction vectors, then sets CanMove.
 * OnUpdate tracks the finger, has DetectSwipe turn it into swipeMovement, translates and clamps
 * last. The directions are taken once, so changing space or direction, or turning the object,
 * after start-up does not alter them.
 */
#include "controllers/runner_movement.h"

#include "platform/core/log.h"
#include "platform/core/math/mathf.h"
#include "platform/world/game_object.h"
#include "platform/world/transform.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"
#include "util/managers.h"

namespace pr::controllers {

namespace {
// Zero counts as positive, so the result is never 0.
float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

// With a scaler of length 1 this is the signed distance along it: (3, 0, 5) from (1, 0, 1) along
// (0, 0, 1) gives 4.
float RunnerMovement::DistanceDependingDirection(Vector3 first, Vector3 substractor,
                                                 Vector3 scaler) {
    return Vector3::Dot(first - substractor, scaler);
}

Vector3 RunnerMovement::GetVectorDirection() const {
    const bool global = space == Space::Global;
    const Transform& t = transform();
    switch (direction) {
        case Direction::X:
            return global ? Vector3{1, 0, 0} : t.right();
        case Direction::Y:
            return global ? Vector3{0, 1, 0} : t.up();
        case Direction::Z:
            return global ? Vector3{0, 0, 1} : t.forward();
        case Direction::Xreverse:
            return global ? Vector3{-1, 0, 0} : -t.right();
        case Direction::Yreverse:
            return global ? Vector3{0, -1, 0} : -t.up();
        case Direction::Zreverse:
            return global ? Vector3{0, 0, -1} : -t.forward();
    }
    // A value outside the enumerators gives no forward motion.
    return {};
}

Vector3 RunnerMovement::GetSwipeDirection() const {
    const auto d = static_cast<int32_t>(direction);
    // A zero lateral vector switches steering off and also leaves Clamping no axis to act on.
    if (d < 0 || d > 5) return {};
    const bool global = space == Space::Global;
    const Transform& t = transform();
    // Forward along X steers along Z; forward along Y or Z steers along X.
    const bool alongX = direction == Direction::X || direction == Direction::Xreverse;
    Vector3 lateral = alongX ? (global ? Vector3{0, 0, 1} : t.forward())
                             : (global ? Vector3{1, 0, 0} : t.right());
    // Relies on the enumerator order, with the reversed directions last. Zreverse in global space
    // steers along (-1, 0, 0), so the lateral axis turns round with the object's heading.
    if (d >= static_cast<int32_t>(Direction::Xreverse)) lateral = -lateral;
    return lateral;
}

bool RunnerMovement::FollowsFinger() const {
    return swipeType == SwipeType::FollowFingerLinear ||
           swipeType == SwipeType::FollowFingerConstant;
}

void RunnerMovement::OnStart() {
    CameraManager* manager = CameraManager::Instance();  // logs when there is none
    if (!manager) return;
    cam = manager->MainCamera();
    // At least 1, because DetectSwipe divides by it.
    screenWidth = static_cast<float>(std::max(1, world().input().screenWidth()));
    directionVector = GetVectorDirection();
    directionSwipe = GetSwipeDirection();
    if (FollowsFinger() && !cam)
        world().log().Write(LogLevel::Error, "RunnerMovement on " + gameObject().name() +
                                                 ": no main camera, the finger cannot steer");
    CanMove = true;
}

void RunnerMovement::OnUpdate() {
    if (!CanMove) return;
    const InputState& in = world().input();
    // Both positions start at the press point, so a new drag begins with a length of zero.
    if (in.GetMouseButtonDown(0)) fingerDownPos = fingerPos = in.mousePosition();
    if (in.GetMouseButton(0)) {
        fingerPos = in.mousePosition();
        DetectSwipe();
    }
    if (in.GetMouseButtonUp(0)) {
        // Steering stops with the release, and the next drag has to pass the minimum distance
        // afresh.
        swipeMovement = {};
        alreadyPassMinDistance = false;
    }
    // With Speed 5 along (0, 0, 1), SpeedSwipe 4, a swipeMovement of (0.25, 0, 0) and a frame of
    // 0.02 s the step is (0.02, 0, 0.1).
    transform().Translate((directionVector * Speed + swipeMovement * SpeedSwipe) *
                          world().clock().deltaTime);
    // Done after the move, so that the frame ends inside the band.
    if (ClampSide) Clamping();
}

// Computes the signed lateral factor for this frame. Each break that comes before a is set leaves
// it at 0, which stops the sideways motion rather than keeping the last one.
void RunnerMovement::DetectSwipe() {
    float a = 0;
    switch (swipeType) {
        case SwipeType::DeltaLinear:
        case SwipeType::DeltaConstant: {
            const float dx = fingerPos.x - fingerDownPos.x;
            // The threshold is passed once per drag: after that, a finger coming back close to the
            // press point still steers.
            if (!alreadyPassMinDistance && std::fabs(dx) <= minDistanceDetectSwipe) break;
            alreadyPassMinDistance = true;
            // A drag of 270 pixels on a screen 1080 wide gives 0.25 in the linear mode and 1 in
            // the constant one.
            a = swipeType == SwipeType::DeltaLinear ? dx / screenWidth : Sign(dx);
            break;
        }
        case SwipeType::FollowFingerLinear:
        case SwipeType::FollowFingerConstant: {
            const Camera* c = cam.get();
            if (!c) break;  // reported at start-up
            const Vector3 me = transform().position();
            // How far the object lies ahead of the camera along the forward direction, used as z
            // of the screen point. A camera at z = -10 and an object at z = 0 moving along Z give
            // 10.
            const float depth =
                DistanceDependingDirection(me, c->transform().position(), directionVector);
            fingerPos.z = depth;
            const Vector3 w = c->ScreenToWorldPoint(fingerPos);
            const float d = DistanceDependingDirection(w, me, directionSwipe);
            // Close enough to the finger: without this dead zone the object would swing from side
            // to side about it.
            if (std::fabs(d) <= minDistanceToMove) break;
            if (swipeType == SwipeType::FollowFingerConstant) {
                a = Sign(d);
            } else {
                a = d;
                // With a minimum of 0.5, a distance of -0.2 becomes -0.5: the size is raised and
                // the side is kept.
                if (std::fabs(a) < minSpeedFollowFinger) a = Sign(d) * minSpeedFollowFinger;
            }
            break;
        }
    }
    swipeMovement = directionSwipe * a;
}

void RunnerMovement::Clamping() {
    Transform& t = transform();
    Vector3 p = t.position();
    // The bounds are world coordinates, not offsets from the start. Every axis with a lateral
    // component is held to the same band, so a slanted local direction can clamp more than one.
    for (int i = 0; i < 3; ++i)
        if (directionSwipe[i] != 0) p[i] = mathf::Clamp(p[i], ClampMinSide, ClampMaxSide);
    t.SetPosition(p);
}

void RunnerMovement::Register(TypeRegistry& r) {
    r.Register<RunnerMovement>("RunnerMovement")
        .Field("CanMove", &RunnerMovement::CanMove, false)
        .Field("space", &RunnerMovement::space)
        .Field("direction", &RunnerMovement::direction)
        .Field("Speed", &RunnerMovement::Speed)
        .Field("SpeedSwipe", &RunnerMovement::SpeedSwipe)
        .MarkedField("ClampSide", &RunnerMovement::ClampSide)
        .Field("ClampMinSide", &RunnerMovement::ClampMinSide)
        .Field("ClampMaxSide", &RunnerMovement::ClampMaxSide)
        .MarkedField("swipeType", &RunnerMovement::swipeType)
        .Field("minDistanceDetectSwipe", &RunnerMovement::minDistanceDetectSwipe)
        .Field("minSpeedFollowFinger", &RunnerMovement::minSpeedFollowFinger)
        .Field("minDistanceToMove", &RunnerMovement::minDistanceToMove);
}

}  // namespace pr::controllers
