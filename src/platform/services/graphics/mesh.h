#pragma once
// Meshes: triangle lists with normals, vertex colours and texture coordinates, and the procedural
// shapes the scenes are built from. `version` moves on with every change, so a renderer knows
// when to upload again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"

namespace pr {

struct Mesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Colour> colours;  // empty, or one per vertex
    std::vector<uint32_t> indices;
    uint32_t version = 1;
    // No holes: only its outer side can ever be seen, so back faces need not be drawn.
    bool closed = false;

    size_t triangleCount() const { return indices.size() / 3; }
    void Touch() { ++version; }
};

// A profile point of a swept tube: where along the curve (0 to 1) and the radius there.
struct TubeRadiusKey {
    float at = 0;
    float radius = 0.1f;
};

namespace MeshBuilder {
std::shared_ptr<Mesh> Box(Vector3 size);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 12);
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16, bool caps = true);
std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments = 24,
                            int minorSegments = 12);
// A tube swept along a polyline curve (Catmull-Rom through `points`), with the radius
// interpolated between `radii` keys; ends capped.
std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& points,
                           const std::vector<TubeRadiusKey>& radii, int lengthSegments = 48,
                           int sides = 16, bool caps = true);
std::shared_ptr<Mesh> Quad(Vector2 size);
}  // namespace MeshBuilder

}  // namespace pr
