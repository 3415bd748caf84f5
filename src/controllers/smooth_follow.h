#pragma once
// SmoothFollow: the object that carries it (typically a camera) trails a target at an offset
// given in the target's own frame, approaches that point with critically damped smoothing, turns
// to face the target, and can force chosen axes of its position and rotation to zero.

#include <cstdint>

#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "platform/world/transform.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::controllers {

// Which axes a mask forces to zero; any other value forces all three.
enum class MaskRotation : int32_t { none = 0, fix_X, fix_Y, fix_Z, fix_XY, fix_XZ, fix_YZ };

class SmoothFollow : public Component {
  public:
    Ref<Transform> Target;
    Vector3 defaultDistance{};  // offset from the target, in the target's rotated frame
    float speed = 0;            // smooth time = speed x the fixed physics step
    // Designer-set; converted once, on creation.
    MaskRotation rotationMask = MaskRotation::none;
    MaskRotation positionMask = MaskRotation::none;

    // Scene entry points: change the multipliers only, not the designer-set masks.
    void ChangeMaskRot(MaskRotation mask);
    void ChangeMaskPos(MaskRotation mask);

    Vector3 velocityState() const { return velocity; }
    Vector3 rotationMultiplier() const { return maskRotation; }
    Vector3 positionMultiplier() const { return maskPosition; }

    static Vector3 MaskApplication(MaskRotation mask);
    static void Register(TypeRegistry& registry);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override { Follow(); }

  private:
    void Follow();

    Ref<Transform> myT;
    Vector3 maskRotation{1, 1, 1};
    Vector3 maskPosition{1, 1, 1};
    Vector3 velocity{1, 1, 1};  // the smoothing's state; deliberately not at rest at first
    bool reportedNoTarget_ = false;
};

}  // namespace pr::controllers
