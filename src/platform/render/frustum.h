#pragma once
// The six planes of a view-projection matrix's view volume, normals pointing inwards: what
// the camera can see, for culling meshes and lights.

#include <glm/glm.hpp>

namespace pr {

struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& viewProj) {
        const glm::mat4 t = glm::transpose(viewProj);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Whether any of the sphere may lie in view (a sphere near a corner may be let through).
    bool Sees(const glm::vec3& centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace pr
