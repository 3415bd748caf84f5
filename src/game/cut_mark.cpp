#include "game/cut_mark.h"

#include <algorithm>
#include <cmath>

#include "platform/components/animator.h"
#include "platform/components/renderers.h"
#include "platform/services/graphics/material.h"
#include "platform/services/graphics/mesh.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world_pose.h"

namespace pr::game {

namespace {

constexpr size_t kRoomFor = 256;  // path points kept ready, so a cut allocates nothing

struct Hit {
    Vector3 at, normal;  // world space
    float distance = 1e30f;
};

// The point of triangle abc closest to p, with its barycentric weights (of a, b, c).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c, Vector3& w) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return w = {1, 0, 0}, a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return w = {0, 1, 0}, b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        const float v = d1 / (d1 - d3);
        return w = {1 - v, v, 0}, a + ab * v;
    }
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return w = {0, 0, 1}, c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        const float t = d2 / (d2 - d6);
        return w = {1 - t, 0, t}, a + ac * t;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const float t = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return w = {0, 1 - t, t}, b + (c - b) * t;
    }
    const float denom = 1 / (va + vb + vc);
    const float v = vb * denom, u = vc * denom;
    return w = {1 - v - u, v, u}, a + ab * v + ac * u;
}

// The nearest point to `worldPoint` of those of r's mesh that may be within `reach` of it.
// The search runs in the mesh's space; a triangle whose nearest point cannot be nearer in the
// world than the best so far or `reach` (a mesh point is at least its smallest scale times as
// far from the blade in the world as in its own space; the margin covers rounding) is passed
// over before its point is taken into the world, so the nearest one found is the same.
void ClosestOnMesh(const MeshRenderer& r, Vector3 worldPoint, float reach, Hit& best) {
    const Mesh& m = *r.mesh;
    const WorldPose t(r.transform());
    const Vector3 p = t.InverseTransformPoint(worldPoint);
    const Vector3 s = t.scale();
    const float shrink = std::min({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.999f;
    const bool smooth = m.normals.size() == m.positions.size();
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
        Vector3 w;
        const Vector3 q =
            ClosestOnTriangle(p, m.positions[ia], m.positions[ib], m.positions[ic], w);
        if (Vector3::Distance(q, p) * shrink - 1e-3f > std::min(best.distance, reach)) continue;
        const Vector3 at = t.TransformPoint(q);
        const float d = Vector3::Distance(at, worldPoint);
        if (d >= best.distance) continue;
        Vector3 n = smooth ? m.normals[ia] * w.x + m.normals[ib] * w.y + m.normals[ic] * w.z
                           : Vector3::Cross(m.positions[ib] - m.positions[ia],
                                            m.positions[ic] - m.positions[ia]);
        best = {at, (t.TransformPoint(q + n.Normalized()) - at).Normalized(), d};
    }
}

template <class F>
void ForEachSurfaceRenderer(GameObject& o, const GameObject& skip, F&& f) {
    if (&o == &skip) return;
    if (auto* r = o.GetComponent<MeshRenderer>(); r && r->mesh) f(*r);
    for (size_t i = 0; i < o.children().size(); ++i)
        if (GameObject* c = o.Child(i)) ForEachSurfaceRenderer(*c, skip, f);
}

}  // namespace

void CutMark::OnCreate() {
    MeshRenderer* r = gameObject().GetComponent<MeshRenderer>();
    if (!r) r = &gameObject().AddComponent<MeshRenderer>();
    renderer_ = Ref<MeshRenderer>(r);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "cut mark";
    mesh->positions.reserve(2 * kRoomFor);
    mesh->normals.reserve(2 * kRoomFor);
    mesh->indices.reserve(6 * kRoomFor);
    r->mesh = std::move(mesh);
    r->castShadows = false;
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    material->SetFloat("_Glossiness", 0.1f);
    r->sharedMaterial = std::move(material);
    path_.reserve(kRoomFor);
    laid_.reserve(kRoomFor);
}

void CutMark::OnEnable() {
    if (!source) return;
    // Laid afresh from the source's path on this surface as it stands now.
    Follow();
    laid_.clear();
    for (const Vector3& p : source->path()) Lay(p);
    Rebuild();
}

void CutMark::OnLateUpdate() {
    Follow();
    GameObject* b = blade.get();
    if (source || !b || !b->activeInHierarchy()) return;
    if (!cuttingState.empty()) {
        const Animator* a = b->GetComponent<Animator>();
        const bool cutting = a && a->currentStateName() == cuttingState;
        // The frame whose clip reached the cut's end has already moved on to the next state,
        // yet the blade still stands where the cut ended: that point belongs to the line.
        const bool justEnded = wasCutting_ && !cutting;
        wasCutting_ = cutting;
        if (!cutting && !justEnded) return;
    }
    const Vector3 at = b->transform().position();
    if (!path_.empty() && Vector3::Distance(at, path_.back()) < step) return;
    if (!Lay(at)) return;
    path_.push_back(at);
    Extend();
}

// A mark shows while its surface does; one beside its surface takes the surface's pose, so it
// moves with it.
void CutMark::Follow() {
    GameObject* s = surface.get();
    if (MeshRenderer* r = renderer_.get()) {
        const bool shown = s && s->activeInHierarchy();
        if (r->enabled() != shown) r->SetEnabled(shown);
    }
    if (!s || s == gameObject().parent()) return;
    Transform& t = transform();
    const Transform& from = s->transform();
    if (t.localPosition() != from.localPosition()) t.SetLocalPosition(from.localPosition());
    if (t.localRotation() != from.localRotation()) t.SetLocalRotation(from.localRotation());
    if (t.localScale() != from.localScale()) t.SetLocalScale(from.localScale());
}

// Adds the surface point nearest `worldPoint` to the strip, when the surface is within reach.
bool CutMark::Lay(Vector3 worldPoint) {
    GameObject* s = surface.get();
    if (!s) return false;
    Hit hit;
    ForEachSurfaceRenderer(
        *s, gameObject(), [&](const MeshRenderer& r) { ClosestOnMesh(r, worldPoint, reach, hit); });
    if (!(hit.distance <= reach)) return false;
    const Transform& t = transform();
    const Vector3 at = t.InverseTransformPoint(hit.at);
    const Vector3 normal = (t.InverseTransformPoint(hit.at + hit.normal) - at).Normalized();
    laid_.push_back({at, normal});
    return true;
}

void CutMark::Rebuild() {
    MeshRenderer* r = renderer_.get();
    if (!r) return;
    if (!r->mesh) r->mesh = std::make_shared<Mesh>();
    Mesh& m = *r->mesh;
    m.positions.clear();
    m.normals.clear();
    m.indices.clear();
    if (laid_.size() >= 2)
        for (size_t i = 0; i < laid_.size(); ++i) PutPoint(m, i);
    m.Touch();
}

// One more laid point: the strip gains its last segment, and the point before it turns its
// sides to the new direction (as a whole rebuild would), so a long cut costs the same per point
// as a short one.
void CutMark::Extend() {
    MeshRenderer* r = renderer_.get();
    const size_t n = laid_.size();
    if (!r || !r->mesh || n < 3 || r->mesh->positions.size() != 2 * (n - 1)) {
        Rebuild();
        return;
    }
    Mesh& m = *r->mesh;
    PutPoint(m, n - 2);
    PutPoint(m, n - 1);
    m.Touch();
}

// Writes the two vertices of laid point i (over those it has, or at the end) and, the first
// time, the two triangles that join it to the point before.
void CutMark::PutPoint(Mesh& m, size_t i) const {
    const size_t n = laid_.size();
    // Across the path, in the surface: the side of the strip at this point.
    const Vector3 along = laid_[std::min(i + 1, n - 1)].at - laid_[i > 0 ? i - 1 : 0].at;
    const Vector3 side = Vector3::Cross(laid_[i].normal, along).Normalized();
    const Vector3 base = laid_[i].at + laid_[i].normal * lift;
    for (size_t k = 0; k < 2; ++k) {
        const Vector3 at = base + side * (width * (k == 0 ? -0.5f : 0.5f));
        if (2 * i + k < m.positions.size()) {
            m.positions[2 * i + k] = at;
            m.normals[2 * i + k] = laid_[i].normal;
        } else {
            m.positions.push_back(at);
            m.normals.push_back(laid_[i].normal);
        }
    }
    if (i == 0 || m.indices.size() >= 6 * i) return;  // joined already
    const auto k = static_cast<uint32_t>(2 * (i - 1));
    for (uint32_t v : {k, k + 1, k + 2, k + 1, k + 3, k + 2}) m.indices.push_back(v);
}

void RegisterCutMark(TypeRegistry& registry) {
    registry.Register<CutMark>("CutMark")
        .Field("blade", &CutMark::blade)
        .Field("surface", &CutMark::surface)
        .Field("source", &CutMark::source)
        .Field("cuttingState", &CutMark::cuttingState)
        .Field("color", &CutMark::color)
        .Field("width", &CutMark::width)
        .Field("lift", &CutMark::lift)
        .Field("reach", &CutMark::reach)
        .Field("step", &CutMark::step);
}

}  // namespace pr::game
