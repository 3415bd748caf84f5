/*
 * Pans by correcting the camera until the grabbed ground point is back under the pointer. OnCreate
 * resolves the layer mask and the camera, OnUpdate stores the anchor at the press, and
 * OnLateUpdate casts again and shifts by the difference. The anchor stays fixed in the world
 * during a drag, so errors do not add up from frame to frame.
 */
#include "controllers/cam_move_rts.h"

#include "platform/core/log.h"
#include "platform/core/math/mathf.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::controllers {

void CamMoveRTS::OnCreate() {
    const int ground = world().physics().layers().NameToLayer("Ground");
    // Layer index to bit mask: index 8 gives 256. A mask of 0 means there is no such layer, and
    // CastGround then refuses to cast.
    groundLayer = ground >= 0 ? 1u << ground : 0u;
    cam = gameObject().GetComponent<Camera>();
    CanMove = true;
    // Either fault leaves the component inert; say so once rather than every frame.
    if (!cam)
        world().log().Write(LogLevel::Error,
                            "CamMoveRTS on " + gameObject().name() + ": no Camera on the object");
    else if (ground < 0)
        world().log().Write(LogLevel::Error, "CamMoveRTS on " + gameObject().name() +
                                                 ": the scene has no layer \"Ground\"");
}

bool CamMoveRTS::CastGround(Vector3& point) {
    const Camera* c = cam.get();
    if (!c || groundLayer == 0) return false;
    const Ray ray = c->ScreenPointToRay(world().input().mousePosition());
    if (!world().physics().Raycast(ray, hit, kMaxDistance, groundLayer)) return false;
    point = hit.point;
    return true;
}

void CamMoveRTS::OnUpdate() {
    if (!world().input().GetMouseButtonDown(0) || !CanMove) return;
    // A miss keeps the previous anchor.
    CastGround(InitialHit);
}

void CamMoveRTS::OnLateUpdate() {
    if (!world().input().GetMouseButton(0) || !CanMove) return;
    if (!CastGround(CurrentHit)) return;
    // With the anchor at x = 2 and the pointer now over x = 5 the difference is 3, so the camera
    // moves by -3.
    DirectionHit = CurrentHit - InitialHit;
    Transform& t = transform();
    t.Translate({-DirectionHit.x, 0, -DirectionHit.z});
    const Vector3 p = t.position();
    // A LimitCam.x of 10 allows -5 to 5; a size of 0 pins that axis to 0.
    t.SetPosition({mathf::Clamp(p.x, -0.5f * LimitCam.x, 0.5f * LimitCam.x), p.y,
                   mathf::Clamp(p.z, -0.5f * LimitCam.y, 0.5f * LimitCam.y)});
}

void CamMoveRTS::Register(TypeRegistry& r) {
    r.Register<CamMoveRTS>("CamMoveRTS")
        .MarkedField("LimitCam", &CamMoveRTS::LimitCam)
        .Field("origin", &CamMoveRTS::origin)
        .Field("CanMove", &CamMoveRTS::CanMove, false);
}

}  // namespace pr::controllers
