#pragma once
// RunnerMovement: moves its object forward at a constant speed along a chosen axis and lets one
// finger steer it sideways, endless-runner style. The Delta modes measure the horizontal drag
// from where the finger went down; the FollowFinger modes chase the world point under the
// finger. The lateral coordinate can be clamped to a band. The camera comes from CameraManager.

#include <cstdint>

#include "platform/components/renderers.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::controllers {

class RunnerMovement : public Component {
  public:
    enum class Direction : int32_t { X = 0, Y, Z, Xreverse, Yreverse, Zreverse };
    enum class Space : int32_t { Local = 0, Global };
    enum class SwipeType : int32_t {
        DeltaLinear = 0,       // drag from the press point, as a fraction of the screen width
        DeltaConstant,         // the sign of that drag
        FollowFingerLinear,    // signed lateral distance to the world point under the finger
        FollowFingerConstant,  // the sign of that distance
    };

    bool CanMove = false;  // true at the end of start-up
    Space space = Space::Global;
    Direction direction = Direction::Z;
    float Speed = 0;         // forward, units per second
    float SpeedSwipe = 0;    // lateral factor multiplier, units per second
    bool ClampSide = false;  // designer-set
    float ClampMinSide = 0;
    float ClampMaxSide = 0;
    SwipeType swipeType = SwipeType::DeltaLinear;  // designer-set
    float minDistanceDetectSwipe = 0;              // pixels, Delta modes
    // FollowFingerLinear only: the smallest lateral factor once the finger is out of the dead
    // zone, so that the last stretch towards the finger does not crawl. 0: no minimum.
    float minSpeedFollowFinger = 0;
    float minDistanceToMove = 0.1f;  // dead zone of the FollowFinger modes, world units

    Vector3 forwardDirection() const { return directionVector; }
    Vector3 lateralDirection() const { return directionSwipe; }
    Vector3 lateralMovement() const { return swipeMovement; }

    // The dot product of (first - substractor) with scaler.
    static float DistanceDependingDirection(Vector3 first, Vector3 substractor, Vector3 scaler);
    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    Vector3 GetVectorDirection() const;
    Vector3 GetSwipeDirection() const;
    void DetectSwipe();
    void Clamping();
    bool FollowsFinger() const;

    Vector3 directionVector{};
    bool alreadyPassMinDistance = false;
    Vector3 fingerDownPos{};
    Vector3 fingerPos{};
    Vector3 directionSwipe{};
    Vector3 swipeMovement{};
    float screenWidth = 1;
    Ref<Camera> cam;
};

}  // namespace pr::controllers
