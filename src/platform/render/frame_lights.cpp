// FrameBuilder's choice of the frame's lights.

#include <algorithm>

#include "platform/components/renderers.h"
#include "platform/render/frame_builder.h"
#include "platform/render/frustum.h"
#include "platform/world/world.h"

namespace pr {

namespace {

// Fills the packet's light slots in two passes. Directional lights are written while the world's
// list is walked, and point lights are gathered in points_, cut to the slots left and appended, so
// the directional ones always come first. It counts on Build having reset the lights and set the
// camera.
glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

glm::vec4 ColourOf(const Light& l) {
    return glm::vec4(glm::vec3(l.color.r, l.color.g, l.color.b) * l.intensity, l.range);
}

}  // namespace

void FrameBuilder::ChooseLights(const World& world, const Frustum& frustum, FramePacket& out) {
    FrameLights& lights = out.lights;
    lights_.clear();
    world.FindAll(lights_);
    points_.clear();
    int order = 0;
    for (const Light* l : lights_) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->type == Light::Type::Directional) {
            if (lights.count == FrameLights::kMax) continue;
            // Towards the light, as the shaders use it.
            lights.position[size_t(lights.count)] =
                glm::vec4(-glm::normalize(ToGlm(l->transform().forward())), 0);
            lights.colour[size_t(lights.count)] = ColourOf(*l);
            // The reset value is below 0, so only the first directional light sets this.
            if (lights.shadow < 0) lights.shadow = lights.count;
            ++lights.count;
            ++lights.directional;
            continue;
        }
        // A point light whose reach the camera cannot see lights nothing in the picture.
        const glm::vec3 at = ToGlm(l->transform().position());
        if (!frustum.Sees(at, l->range)) continue;
        const glm::vec3 away = at - out.cameraPosition;
        // The squared distance orders lights just as well and spares a root.
        points_.push_back({l, glm::dot(away, away), order++});
    }
    // One directional light leaves 3 slots, so of 5 point lights the 2 farthest go; four leave
    // none.
    const auto slots = size_t(FrameLights::kMax - lights.count);
    if (points_.size() > slots) {
        // Ties fall back on the world's order, so equally distant lights are chosen alike each
        // frame.
        std::sort(points_.begin(), points_.end(), [](const PointLight& a, const PointLight& b) {
            return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
        });
        points_.resize(slots);
        // Back in the world's order, so the same chosen lights keep their slots as the camera
        // moves.
        std::sort(points_.begin(), points_.end(),
                  [](const PointLight& a, const PointLight& b) { return a.order < b.order; });
    }
    for (const PointLight& p : points_) {
        lights.position[size_t(lights.count)] =
            glm::vec4(ToGlm(p.light->transform().position()), 1);
        lights.colour[size_t(lights.count)] = ColourOf(*p.light);
        ++lights.count;
    }
}

}  // namespace pr
