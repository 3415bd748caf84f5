/*
 * Switches shadow casting for the meshes of an object and its children as a sphere around it
 * enters or leaves the main camera's view. OnLateUpdate tests the sphere every frame but walks the
 * children through Cast just when the answer changes.
 */
#include "game/shadow_in_view.h"

#include "platform/components/renderers.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::game {

namespace {
// Whether a sphere is at least partly in the camera's view.
bool InView(const Camera& cam, Vector3 centre, float radius, float width, float height) {
    const Vector3 s = cam.WorldToScreenPoint(centre);
    // A centre behind the near plane can still have part of its sphere in front: with nearClip 0.3
    // and radius 0.6, depth -0.2 goes on to the edge test and -0.5 does not.
    if (s.z + radius <= cam.nearClip) return false;  // wholly behind
    // The radius in pixels is the screen distance between the centre and a point one radius to the
    // camera's right.
    const Vector3 edge = cam.WorldToScreenPoint(centre + cam.transform().right() * radius);
    const float r = s.z > cam.nearClip ? (Vector2{edge.x, edge.y} - Vector2{s.x, s.y}).Magnitude()
                                       : width + height;  // round the camera: assume seen
    return s.x + r >= 0 && s.x - r <= width && s.y + r >= 0 && s.y - r <= height;
}
}  // namespace

void ShadowInView::OnLateUpdate() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const auto& in = world().input();
    const bool seen = InView(*cam, transform().position(), radius, float(in.screenWidth()),
                             float(in.screenHeight()));
    // known_ lets the first result through even when it equals casting_'s initial value.
    if (known_ && seen == casting_) return;
    casting_ = seen;
    known_ = true;
    Cast(gameObject(), seen);
}

void ShadowInView::Cast(GameObject& o, bool cast) {
    if (MeshRenderer* r = o.GetComponent<MeshRenderer>()) r->castShadows = cast;
    for (size_t i = 0; i < o.children().size(); ++i)
        if (GameObject* c = o.Child(i)) Cast(*c, cast);
}

void ShadowInView::Register(TypeRegistry& r) {
    r.Register<ShadowInView>("ShadowInView").Field("radius", &ShadowInView::radius);
}

}  // namespace pr::game
