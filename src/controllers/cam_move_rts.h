#pragma once
// CamMoveRTS: a camera that looks down on the ground and pans with the finger. Press on the
// ground and drag: the camera slides horizontally so that the ground point first touched stays
// under the finger. Height and orientation never change; the horizontal position stays inside a
// LimitCam-sized rectangle centred on the world origin.

#include "platform/components/renderers.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/services/physics/physics.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::controllers {

class CamMoveRTS : public Component {
  public:
    static constexpr float kMaxDistance = 25;  // farthest ground the finger can grab

    // Designer-set: width of the allowed area along world x (x) and world z (y).
    Vector2 LimitCam{};
    // Centre of the limit box as the design tools draw it; it takes no part in the clamp.
    Vector3 origin{};
    // While false the pointer is ignored; true after creation.
    bool CanMove = false;

    Vector3 initialHit() const { return InitialHit; }
    Vector3 directionHit() const { return DirectionHit; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnCreate() override;
    void OnUpdate() override;      // press: anchor on the ground
    void OnLateUpdate() override;  // drag: pan and clamp

  private:
    // Casts through the pointer against the ground; false on a miss.
    bool CastGround(Vector3& point);

    uint32_t groundLayer = 0;
    RaycastHit hit;
    Vector3 InitialHit{};
    Vector3 CurrentHit{};
    Vector3 DirectionHit{};
    Ref<Camera> cam;
};

}  // namespace pr::controllers
