/*
 * Builds each shape as a fresh mesh of vertices and triangle indices. Curved surfaces are laid out
 * as rows of vertices and joined by AddGrid; flat faces go through AddQuad, and end caps through
 * AddDisc. Indices count from the mesh's first vertex, so a helper that appends to a mesh notes
 * the vertex count before adding its own. Too small segment counts are raised to the least that
 * still gives a solid shape.
 */
#include <algorithm>
#include <cmath>

#include "platform/services/graphics/mesh.h"

namespace pr::MeshBuilder {

namespace {
constexpr float kTau = 6.28318530718f;

// Keeps the three arrays the same length, since one index reads all of them. Vertex colours stay
// empty.
void AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// Two triangles per cell of a (columns + 1) x (rows + 1) vertex grid that starts at `base`.
// Every triangle turns counter-clockwise round the vertex normals (seen from where they point);
// `flip` is for grids whose columns run the other way round their normals.
void AddGrid(Mesh& m, uint32_t base, int columns, int rows, bool flip = false) {
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // With 2 columns a row has 3 vertices, so the first cell is a=0, b=1, d=3, e=4 and
            // gives triangles 0,3,1 and 1,3,4, or 0,1,3 and 1,4,3 when flipped.
            const uint32_t a = base + uint32_t(r) * stride + uint32_t(c), b = a + 1;
            const uint32_t d = a + stride, e = d + 1;
            if (flip)
                for (uint32_t i : {a, b, d, b, e, d}) m.indices.push_back(i);
            else
                for (uint32_t i : {a, d, b, b, d, e}) m.indices.push_back(i);
        }
}

// The parallelogram c +- u +- v facing `n`, diced into cells no longer than kMaxCell a side:
// light worked out at the vertices then still falls off smoothly across a big floor or wall.
// Both faces along an edge of a box cut it alike (the count depends on its length alone), so
// the faces meet without cracks.
constexpr float kMaxCell = 2.0f;

void AddQuad(Mesh& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    // A side is a half extent, hence the doubling. The small subtraction keeps rounding from
    // adding a cell: a length of 4 gives 2 cells, a length of 5 gives 3.
    const auto cells = [](Vector3 side) {
        // Clamped as a float first: a huge or non-finite size from a scene file must not
        // overflow the conversion.
        const float count = std::ceil(side.Magnitude() * 2 / kMaxCell - 1e-4f);
        // Zero and NaN fail the comparison and give one cell. Lengths above 512 stay at 256 cells,
        // which then grow longer than kMaxCell.
        return count >= 1.0f ? int(std::min(count, 256.0f)) : 1;
    };
    const int columns = cells(u), rows = cells(v);
    for (int r = 0; r <= rows; ++r)
        for (int col = 0; col <= columns; ++col) {
            const float s = float(col) / float(columns), t = float(r) / float(rows);
            AddVertex(m, c + u * (2 * s - 1) + v * (2 * t - 1), n, {s, t});
        }
    // The winding is worked out from the vectors, so callers may pass u and v in either order.
    AddGrid(m, base, columns, rows, Vector3::Dot(Vector3::Cross(v, u), n) < 0);
}

// A flat disc fan facing `normal`, around `centre`, with its rim on the frame (u, v).
void AddDisc(Mesh& m, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal, float radius,
             int segments) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    AddVertex(m, centre, normal, {0.5f, 0.5f});
    // The last rim vertex repeats the first, so 16 segments make 18 vertices with the centre, and
    // 16 triangles. A disc shares no vertices with the wall it closes, which keeps the edge
    // between them sharp.
    for (int s = 0; s <= segments; ++s) {
        const float a = kTau * float(s) / float(segments);
        const float ca = std::cos(a), sa = std::sin(a);
        AddVertex(m, centre + (u * ca + v * sa) * radius, normal,
                  {0.5f + 0.5f * ca, 0.5f + 0.5f * sa});
    }
    // The rim runs counter-clockwise round u x v.
    const bool reversed = Vector3::Dot(Vector3::Cross(u, v), normal) < 0;
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = base + 1 + uint32_t(s), b = a + 1;
        if (reversed)
            for (uint32_t i : {base, b, a}) m.indices.push_back(i);
        else
            for (uint32_t i : {base, a, b}) m.indices.push_back(i);
    }
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slope there.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

// Needs at least one point. Each span gets an equal share of t whatever its length: with 5 points,
// t = 0.6 becomes 2.4, which is 0.4 of the way from point 2 to point 3.
Vector3 CurvePoint(const std::vector<Vector3>& pts, float t) {
    if (pts.size() == 1) return pts[0];
    const int spans = int(pts.size()) - 1;
    const float f = std::clamp(t, 0.0f, 1.0f) * float(spans);
    // At t = 1 the index would be one past the last span; the limit makes it the end of that span
    // instead.
    const int i = std::min(spans - 1, int(f));
    const auto at = [&](int k) { return pts[size_t(std::clamp(k, 0, spans))]; };
    // Mirrored end points keep the curve straight at its ends instead of bending back.
    const Vector3 before = i == 0 ? at(0) * 2 - at(1) : at(i - 1);
    // With just two points both neighbours are mirrored and the curve is an evenly paced straight
    // line.
    const Vector3 after = i + 2 > spans ? at(spans) * 2 - at(spans - 1) : at(i + 2);
    return CatmullRom(before, at(i), at(i + 1), after, f - float(i));
}

// Keys must come in rising order of `at`; they are not sorted here. Outside them the end radius
// holds. Radii 0.1 at 0 and 0.3 at 1 give 0.15 at t = 0.25.
float RadiusAt(const std::vector<TubeRadiusKey>& keys, float t) {
    if (keys.empty()) return 0.1f;
    if (t <= keys.front().at) return keys.front().radius;
    for (size_t k = 1; k < keys.size(); ++k)
        if (t <= keys[k].at) {
            const float span = keys[k].at - keys[k - 1].at;
            // Keys that nearly coincide act as a step to the later radius, avoiding a division by
            // almost nothing.
            const float f = span > 1e-6f ? (t - keys[k - 1].at) / span : 1.0f;
            return keys[k - 1].radius + (keys[k].radius - keys[k - 1].radius) * f;
        }
    return keys.back().radius;
}

// Expects a unit vector. Crossing with an axis nearly parallel to it would leave almost no length
// to normalise, so steep directions use Right instead of Up.
Vector3 AnyPerpendicular(Vector3 d) {
    const Vector3 a = std::fabs(d.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    return Vector3::Cross(a, d).Normalized();
}
}  // namespace

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    // Rows run from the bottom pole to the top. Each pole is a whole row of vertices at one point,
    // so that every column keeps its own texture coordinate there.
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings), phi = v * kTau * 0.5f;
        // The last column lies on the first but has u = 1, so a texture closes at the seam instead
        // of running backwards through the final cell. The other round shapes do the same.
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments), theta = u * kTau;
            const Vector3 n{std::sin(phi) * std::cos(theta), -std::cos(phi),
                            std::sin(phi) * std::sin(theta)};
            AddVertex(*m, n * radius, n, {u, v});
        }
    }
    AddGrid(*m, 0, segments, rings);
    m->closed = true;
    return m;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, bool caps) {
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>();
    m->name = "cylinder";
    const float h = height * 0.5f;
    for (int r = 0; r <= 1; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments), a = u * kTau;
            const Vector3 n{std::cos(a), 0, std::sin(a)};
            AddVertex(*m, {n.x * radius, r ? h : -h, n.z * radius}, n, {u, float(r)});
        }
    AddGrid(*m, 0, segments, 1);
    if (caps) {
        // Both caps use the same x and z frame; AddDisc reverses the winding for the top one,
        // because x cross z points down.
        AddDisc(*m, {0, h, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, radius, segments);
        AddDisc(*m, {0, -h, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, radius, segments);
        // Without caps the inside of the wall can be seen, so the mesh must not be marked closed.
        m->closed = true;
    }
    return m;
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments,
                            int minorSegments) {
    majorSegments = std::max(3, majorSegments);
    minorSegments = std::max(3, minorSegments);
    auto m = std::make_shared<Mesh>();
    m->name = "torus";
    for (int i = 0; i <= majorSegments; ++i) {
        const float u = float(i) / float(majorSegments), a = u * kTau;
        const Vector3 out{std::cos(a), 0, std::sin(a)};
        for (int j = 0; j <= minorSegments; ++j) {
            const float v = float(j) / float(minorSegments), b = v * kTau;
            const Vector3 n = out * std::cos(b) + Vector3::Up() * std::sin(b);
            AddVertex(*m, out * majorRadius + n * minorRadius, n, {u, v});
        }
    }
    // Here the columns run round the thin ring and the rows round the large one, which turns the
    // cells the opposite way to the sphere's, hence the flip.
    AddGrid(*m, 0, minorSegments, majorSegments, true);
    m->closed = true;
    return m;
}

std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& points,
                           const std::vector<TubeRadiusKey>& radii, int lengthSegments, int sides,
                           bool caps) {
    auto m = std::make_shared<Mesh>();
    m->name = "tube";
    // No curve to follow: the caller gets an empty mesh, not null.
    if (points.size() < 2) return m;
    lengthSegments = std::max(1, lengthSegments);
    sides = std::max(3, sides);
    // Frames are carried along the curve (parallel transport) so the surface does not twist.
    Vector3 prevTangent = (CurvePoint(points, 1e-3f) - CurvePoint(points, 0)).Normalized();
    Vector3 normal = AnyPerpendicular(prevTangent);
    Vector3 firstNormal, firstBinormal, lastNormal, lastBinormal, firstT, lastT;
    for (int i = 0; i <= lengthSegments; ++i) {
        const float t = float(i) / float(lengthSegments);
        // The tangent is a difference over a short stretch either side of t, one-sided at the two
        // ends.
        const float t0 = std::max(0.0f, t - 1e-3f), t1 = std::min(1.0f, t + 1e-3f);
        Vector3 tangent = (CurvePoint(points, t1) - CurvePoint(points, t0)).Normalized();
        // A length far below 1 means the curve stands still here, as with repeated points, so the
        // previous ring's direction is kept.
        if (tangent.SqrMagnitude() < 0.5f) tangent = prevTangent;
        // Removing the part along the new tangent turns the previous normal just enough to be
        // perpendicular again. Choosing a new one for each ring could make neighbouring rings jump
        // round the axis.
        normal = (normal - tangent * Vector3::Dot(normal, tangent)).Normalized();
        // Nothing is left when the old normal lay along the new tangent, so the frame starts
        // afresh.
        if (normal.SqrMagnitude() < 0.5f) normal = AnyPerpendicular(tangent);
        const Vector3 binormal = Vector3::Cross(tangent, normal);
        prevTangent = tangent;
        const Vector3 centre = CurvePoint(points, t);
        const float radius = RadiusAt(radii, t);
        for (int s = 0; s <= sides; ++s) {
            const float a = kTau * float(s) / float(sides);
            // Normals stand straight out from the axis; a changing radius does not tilt them.
            const Vector3 n = normal * std::cos(a) + binormal * std::sin(a);
            AddVertex(*m, centre + n * radius, n, {float(s) / float(sides), t});
        }
        // The end frames are kept for the caps, whose rims must start at the same angle as the
        // first and last rings for the vertices to meet.
        if (i == 0) firstNormal = normal, firstBinormal = binormal, firstT = tangent;
        lastNormal = normal, lastBinormal = binormal, lastT = tangent;
    }
    AddGrid(*m, 0, sides, lengthSegments, true);
    if (caps) {
        // The first cap faces back along the curve, the second forward, so both look outwards.
        AddDisc(*m, CurvePoint(points, 0), firstNormal, firstBinormal, -firstT, RadiusAt(radii, 0),
                sides);
        AddDisc(*m, CurvePoint(points, 1), lastNormal, lastBinormal, lastT, RadiusAt(radii, 1),
                sides);
        m->closed = true;
    }
    return m;
}

std::shared_ptr<Mesh> Box(Vector3 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    // Faces share no vertices, because each needs its own flat normal: a box of size 1 has 24
    // vertices and 12 triangles.
    const Vector3 h = size * 0.5f;
    AddQuad(*m, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    AddQuad(*m, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
    AddQuad(*m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    AddQuad(*m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
    AddQuad(*m, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    AddQuad(*m, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    m->closed = true;
    return m;
}

std::shared_ptr<Mesh> Quad(Vector2 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    // Centred on the origin and facing -z. It stays unmarked as closed, since its back can be
    // seen.
    AddQuad(*m, {}, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {0, 0, -1});
    return m;
}

}  // namespace pr::MeshBuilder
