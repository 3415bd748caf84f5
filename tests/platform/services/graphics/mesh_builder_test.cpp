// The procedural meshes: well-formed buffers, closed where they should be, the sizes asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "platform/services/graphics/mesh.h"

using namespace pr;

namespace {
struct Bounds {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};
Bounds BoundsOf(const Mesh& m) {
    Bounds b;
    for (const Vector3& p : m.positions)
        for (int i = 0; i < 3; ++i) {
            b.lo[i] = std::min(b.lo[i], p[i]);
            b.hi[i] = std::max(b.hi[i], p[i]);
        }
    return b;
}
}  // namespace

TEST(MeshBuilder, ShapesAreWellFormedAndSizedAsAsked) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> build;
        size_t triangles;
        Vector3 lo, hi;
    };
    const std::vector<Vector3> line{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    const Case cases[] = {
        {"box (its 4-long sides cut in two)",
         [] {
             return MeshBuilder::Box({2, 1, 4});
         },
         20,
         {-1, -0.5f, -2},
         {1, 0.5f, 2}},
        {"sphere",
         [] { return MeshBuilder::Sphere(0.5f, 8, 6); },
         8 * 6 * 2,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"cylinder with caps",
         [] { return MeshBuilder::Cylinder(1, 2, 8, true); },
         8 * 2 + 2 * 8,
         {-1, -1, -1},
         {1, 1, 1}},
        {"cylinder without caps",
         [] { return MeshBuilder::Cylinder(1, 2, 8, false); },
         8 * 2,
         {-1, -1, -1},
         {1, 1, 1}},
        {"torus",
         [] { return MeshBuilder::Torus(1, 0.25f, 12, 8); },
         12 * 8 * 2,
         {-1.25f, -0.25f, -1.25f},
         {1.25f, 0.25f, 1.25f}},
        {"straight tube",
         [&] {
             return MeshBuilder::Tube(line, {{0, 0.1f}, {1, 0.1f}}, 10, 8, true);
         },
         10 * 8 * 2 + 2 * 8,
         {-0.1f, 0, -0.1f},
         {0.1f, 2, 0.1f}},
        {"quad",
         [] {
             return MeshBuilder::Quad({2, 3});
         },
         4,
         {-1, -1.5f, 0},
         {1, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = c.build();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->triangleCount(), c.triangles);
        EXPECT_EQ(m->normals.size(), m->positions.size());
        EXPECT_EQ(m->uvs.size(), m->positions.size());
        for (uint32_t i : m->indices) ASSERT_LT(i, m->positions.size());
        for (const Vector3& n : m->normals) ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-3f);
        const Bounds b = BoundsOf(*m);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.lo[i], c.lo[i], 2e-3f) << "axis " << i;
            EXPECT_NEAR(b.hi[i], c.hi[i], 2e-3f) << "axis " << i;
        }
    }
}

TEST(MeshBuilder, SphereNormalsPointOutwards) {
    const auto m = MeshBuilder::Sphere(2, 12, 8);
    for (size_t i = 0; i < m->positions.size(); ++i)
        EXPECT_GT(Vector3::Dot(m->positions[i], m->normals[i]), 1.9f);
}

TEST(MeshBuilder, TubeFollowsItsRadiusKeysAndStaysOnItsCurve) {
    // A bent pipe: thin at the start, fat in the middle, thin again at the end.
    const std::vector<Vector3> pts{{0, 0, 0}, {0, 1, 0}, {0.5f, 2, 0}, {0.5f, 3, 0}};
    const auto m = MeshBuilder::Tube(pts, {{0, 0.05f}, {0.5f, 0.2f}, {1, 0.05f}}, 30, 10, false);
    const size_t ring = 11;
    ASSERT_EQ(m->positions.size(), ring * 31);
    auto ringRadius = [&](size_t r) {
        Vector3 c{};
        for (size_t s = 0; s < ring; ++s) c += m->positions[r * ring + s];
        c = c / float(ring);
        return Vector3::Distance(m->positions[r * ring], c);
    };
    EXPECT_NEAR(ringRadius(0), 0.05f, 0.01f);
    EXPECT_NEAR(ringRadius(15), 0.2f, 0.02f);
    EXPECT_NEAR(ringRadius(30), 0.05f, 0.01f);
    // The curve passes through its points: the first and last rings are centred on them.
    EXPECT_NEAR(m->positions[0].y, 0.0f, 0.06f);
    EXPECT_NEAR(m->positions[30 * ring].y, 3.0f, 0.06f);
}

TEST(MeshBuilder, DegenerateInputsGiveEmptyOrMinimalMeshes) {
    EXPECT_EQ(MeshBuilder::Tube({{0, 0, 0}}, {{0, 0.1f}})->triangleCount(), 0u);
    EXPECT_EQ(MeshBuilder::Sphere(1, 1, 1)->triangleCount(), 3u * 2u * 2u);  // clamped to 3 x 2
    const auto t = MeshBuilder::Tube({{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}, {}, 4, 3, true);
    for (const Vector3& n : t->normals)
        EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z));
}

// Every triangle of a shape turns the same way round its outward normal (so that a renderer can
// tell front from back by winding alone), and only the shapes without holes say they are closed.
TEST(MeshBuilder, TrianglesWindOneWayAndClosedShapesSaySo) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        bool closed;
    };
    const std::vector<Vector3> bent{{0, 0, 0}, {0, 1, 0}, {0.5f, 2, 0.3f}, {0.5f, 3, 0}};
    const std::vector<TubeRadiusKey> radii{{0, 0.05f}, {0.5f, 0.2f}, {1, 0.05f}};
    const Case cases[] = {
        {"box", MeshBuilder::Box({2, 1, 4}), true},
        {"sphere", MeshBuilder::Sphere(0.5f, 8, 6), true},
        {"cylinder with caps", MeshBuilder::Cylinder(1, 2, 8, true), true},
        {"cylinder without caps", MeshBuilder::Cylinder(1, 2, 8, false), false},
        {"torus", MeshBuilder::Torus(1, 0.25f, 12, 8), true},
        {"tube with caps", MeshBuilder::Tube(bent, radii, 20, 8, true), true},
        {"tube without caps", MeshBuilder::Tube(bent, radii, 20, 8, false), false},
        {"quad", MeshBuilder::Quad({2, 3}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        EXPECT_EQ(m.closed, c.closed);
        int turns[2] = {0, 0};
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const uint32_t a = m.indices[t], b = m.indices[t + 1], d = m.indices[t + 2];
            const Vector3 face =
                Vector3::Cross(m.positions[b] - m.positions[a], m.positions[d] - m.positions[a]);
            if (face.SqrMagnitude() < 1e-12f) continue;  // the poles' collapsed cells
            const Vector3 n = m.normals[a] + m.normals[b] + m.normals[d];
            ++turns[Vector3::Dot(face, n) > 0 ? 1 : 0];
        }
        EXPECT_GT(turns[0] + turns[1], 0);
        EXPECT_EQ(turns[0], 0) << turns[0] << " of " << turns[0] + turns[1]
                               << " triangles turn the other way";
    }
}

// A big box is cut into small cells (light worked out at the vertices falls off smoothly across
// it) and stays watertight: every edge, matched by the positions of its ends, borders exactly two
// triangles that run along it in opposite directions, so no face meets another at a T.
TEST(MeshBuilder, BigBoxesAreDicedWithoutCracks) {
    const auto m = MeshBuilder::Box({7, 3, 0.5f});
    EXPECT_GT(m->triangleCount(), 12u);
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const Vector3 a = m->positions[m->indices[t + k]];
            const Vector3 b = m->positions[m->indices[t + (k + 1) % 3]];
            EXPECT_LE(Vector3::Distance(a, b), 2.0f * std::sqrt(2.0f) + 1e-3f);
        }
    using Key = std::array<float, 6>;
    std::map<Key, int> edges;  // +1 for each run from the lower end, -1 for each run back
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const Vector3 a = m->positions[m->indices[t + k]];
            const Vector3 b = m->positions[m->indices[t + (k + 1) % 3]];
            const Key ab{a.x, a.y, a.z, b.x, b.y, b.z}, ba{b.x, b.y, b.z, a.x, a.y, a.z};
            if (ab < ba)
                edges[ab] += 1;
            else
                edges[ba] -= 1;
        }
    for (const auto& [edge, runs] : edges) EXPECT_EQ(runs, 0);
}
