/*
 * Blends paint into vertex colours, choosing the vertices either by distance from this object
 * (PaintNow) or by height in the target's own space (Sweep, PaintBetween, PaintLowestShare). The
 * height routes first call TargetHeights, which fills heights_, and then PaintByHeight, which
 * walks the renderers in the same order and pairs them with those entries. Prepare comes before
 * the colour writes, so they land in a mesh this renderer alone holds, with one colour per vertex.
 * OnLateUpdate chooses between Sweep and PaintNow once the painter has moved far enough.
 */
#include "game/mesh_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/components/renderers.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"
#include "platform/world/world_pose.h"

namespace pr::game {

namespace {
// Visits an object's own renderer first, then its children depth-first by index. heights_ is
// matched to meshes by this order alone, so every walk that reads it has to go through here with
// the same includeChildren.
template <class F>
void ForEachRenderer(GameObject& o, bool children, F&& f) {
    if (auto* r = o.GetComponent<MeshRenderer>()) f(*r);
    if (!children) return;
    for (size_t i = 0; i < o.children().size(); ++i)
        if (GameObject* c = o.Child(i)) ForEachRenderer(*c, true, f);
}
}  // namespace

void MeshPainter::OnEnable() {
    // A position far from everything makes the first OnLateUpdate after enabling paint even if the
    // object stands still.
    lastAt_ = {1e30f, 1e30f, 1e30f};
}

void MeshPainter::OnLateUpdate() {
    if (!sweep && !paintOnPass) return;
    const Vector3 at = transform().position();
    // lastAt_ is left alone on a short move, so slow movement adds up until it counts: with a
    // radius of 0.3 the step is 0.015 units. A sweep obeys the same limit.
    if (Vector3::Distance(at, lastAt_) < radius * 0.05f) return;
    lastAt_ = at;
    if (sweep)
        Sweep();
    else
        PaintNow();
}

// A name lookup is stored in target, so the scene is searched again only while target gives null.
GameObject* MeshPainter::Target() {
    GameObject* t = target.get();
    if (!t && !targetName.empty()) {
        t = world().Find(targetName);
        if (t) target = Ref<GameObject>(t);
    }
    return t;
}

// Refills heights_ where needed and takes the extremes over all meshes. Entries are reused by
// their place in the walk, so a renderer added early in it shifts the later ones and they are
// worked out again.
bool MeshPainter::TargetHeights(GameObject& t, float& low, float& high) {
    const WorldPose space(t.transform());
    // The heights are relative to the target, so a new target or a changed target pose makes every
    // entry stale.
    const bool moved = heightsOf_.get() != &t || !(space == heightsSpace_);
    heightsOf_ = Ref<GameObject>(&t);
    heightsSpace_ = space;
    size_t n = 0;
    ForEachRenderer(t, includeChildren, [&](MeshRenderer& mr) {
        if (!mr.mesh) return;
        if (n == heights_.size()) heights_.emplace_back();
        MeshHeights& h = heights_[n++];
        const Mesh& m = *mr.mesh;
        const WorldPose pose(mr.transform());
        if (!moved && h.renderer.get() == &mr && h.mesh.lock() == mr.mesh &&
            h.version == m.version && h.pose == pose)
            return;
        h.renderer = Ref<MeshRenderer>(&mr);
        // Held weakly, so the cache does not raise the use count by which Prepare decides whether
        // a mesh is shared.
        h.mesh = mr.mesh;
        h.version = m.version;
        h.pose = pose;
        h.heights.resize(m.positions.size());
        for (size_t i = 0; i < m.positions.size(); ++i)
            h.heights[i] = space.InverseTransformPoint(pose.TransformPoint(m.positions[i])).y;
    });
    // Drops entries left from an earlier walk that met more meshes; they would distort the
    // extremes below.
    heights_.resize(n);
    low = 1e30f;
    high = -1e30f;
    for (const MeshHeights& h : heights_)
        for (float y : h.heights) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    // Without vertices the start values remain, low far above high, and the result is false.
    return low <= high;
}

// Called right after TargetHeights, on the same target: its k-th mesh is heights_[k].
template <class Weight>
void MeshPainter::PaintByHeight(GameObject& t, Weight&& weight, bool keepPaint) {
    size_t n = 0;
    ForEachRenderer(t, includeChildren, [&](MeshRenderer& mr) {
        Prepare(mr);
        // Skips renderers without a mesh just as TargetHeights does, which keeps n in step with
        // its entries.
        if (!mr.mesh || n == heights_.size()) return;
        MeshHeights& h = heights_[n++];
        Mesh& m = *mr.mesh;
        bool changed = false;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            // Callers may return weights far outside 0 to 1; their formulas rely on this clamp.
            const float w = std::clamp(weight(h.heights[i]), 0.0f, 1.0f);
            Colour& c = m.colours[i];
            // With keepPaint the blend starts from the present colour, so repeated calls build up.
            // Without it the result depends on the weight alone, which lets a sweep take paint
            // back.
            const Colour next =
                keepPaint ? Colour::Lerp(c, color, w) : Colour::Lerp(baseColor, color, w);
            if (next == c) continue;
            // Counts departures from baseColor, not writes.
            if (c == baseColor) ++painted_;
            c = next;
            changed = true;
        }
        if (changed) m.Touch();
        // Prepare may have given the renderer its own copy of the same vertices.
        h.mesh = mr.mesh;
        // Takes over the version after our own Touch, so painting colours does not force the
        // heights to be worked out again.
        h.version = m.version;
    });
}

void MeshPainter::Sweep() {
    GameObject* t = Target();
    float low = 0, high = 0;
    if (!t || !TargetHeights(*t, low, high)) return;
    // Keeps the divisions by edge valid when sweepEdge is 0; the front is then almost a hard line.
    const float edge = std::max(sweepEdge, 1e-4f);
    const float y = t->transform().InverseTransformPoint(transform().position()).y;
    const float span = sweepTo - sweepFrom;
    // sweepFrom may lie above sweepTo: from 2 to 0, a painter at 0.5 gives -1.5 / -2 = 0.75. When
    // the two coincide, the share jumps from 0 to 1 at that height.
    const float share = std::fabs(span) > 1e-6f ? std::clamp((y - sweepFrom) / span, 0.0f, 1.0f)
                                                : (y >= sweepTo ? 1.0f : 0.0f);
    // From just under the bottom (nothing painted) to a full edge over the top (all painted).
    const float front = low + (high - low + edge) * share;
    // For heights 0 to 1, an edge of 0.1 and a share of 0.5, the front is at 0.55: a vertex at
    // 0.45 is fully painted, one at 0.5 half, one at 0.55 not at all.
    PaintByHeight(
        *t, [&](float h) { return (front - h) / edge; }, false);
}

void MeshPainter::PaintBetween(float lowShare, float highShare) {
    GameObject* t = Target();
    float low = 0, high = 0;
    if (!t || !TargetHeights(*t, low, high)) return;
    const float edge = std::max(sweepEdge, 1e-4f);
    const float from = low + (high - low) * lowShare, to = low + (high - low) * highShare;
    // Between the two heights both differences are at most 0, so the weight is at least 1. Beyond
    // them it falls to 0 over one edge: with the upper limit at 1.0 and an edge of 0.1, a vertex
    // at 1.05 gets 0.5.
    PaintByHeight(
        *t, [&](float h) { return 1.0f - std::max(from - h, h - to) / edge; }, true);
}

// Weighs each vertex by area, sorts all of them by height and adds up from the bottom until the
// share is reached; the height found there becomes the front.
void MeshPainter::PaintLowestShare(float share) {
    GameObject* t = Target();
    float low = 0, high = 0;
    if (share <= 0 || !t || !TargetHeights(*t, low, high)) return;
    // Each vertex stands for a third of the surface of its triangles as the main camera sees
    // it (on the screen, both sides of a tube alike), else in the world's units: a wide muffler
    // near the camera counts for more than a thin header of as many vertices. Once a stroke
    // end, not a frame.
    const Camera* cam = Camera::main();
    const auto seen = [cam](Vector3 p) {
        if (!cam) return p;
        const Vector3 s = cam->WorldToScreenPoint(p);
        // Depth is dropped so that the cross product below measures area on the screen only.
        return Vector3{s.x, s.y, 0};
    };
    struct Weighted {
        float height, area;
    };
    std::vector<Weighted> all;
    double total = 0;
    size_t n = 0;
    ForEachRenderer(*t, includeChildren, [&](MeshRenderer& mr) {
        if (!mr.mesh || n == heights_.size()) return;
        const MeshHeights& h = heights_[n++];
        const Mesh& m = *mr.mesh;
        // Triangle indices count from 0 in each mesh, while all holds every mesh in a row; this
        // offset joins the two.
        const size_t first = all.size();
        for (float y : h.heights) all.push_back({y, 0});
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const uint32_t v[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
            // Skips a triangle that points outside the vertices whose heights are known.
            if (v[0] >= h.heights.size() || v[1] >= h.heights.size() || v[2] >= h.heights.size())
                continue;
            const Vector3 a = seen(h.pose.TransformPoint(m.positions[v[0]]));
            const Vector3 b = seen(h.pose.TransformPoint(m.positions[v[1]]));
            const Vector3 c = seen(h.pose.TransformPoint(m.positions[v[2]]));
            const float area = Vector3::Cross(b - a, c - a).Magnitude() * 0.5f;
            for (uint32_t k : v) all[first + k].area += area / 3;
            total += area;
        }
    });
    // Stops when no triangle has an area, for instance with all of them edge-on to the camera;
    // written this way it also stops on NaN.
    if (all.empty() || !(total > 0)) return;
    std::sort(all.begin(), all.end(),
              [](const Weighted& x, const Weighted& y) { return x.height < y.height; });
    // Stands if rounding keeps the running sum just short of the wanted area.
    float front = high + sweepEdge;
    double below = 0;
    // With weights 1, 1 and 2 at heights 0, 1 and 2, a share of 0.5 asks for 2 of 4 and puts the
    // front at height 1.
    for (const Weighted& w : all)
        if ((below += w.area) >= double(share) * total) {
            front = w.height;
            break;
        }
    // A front at the very top would give the highest vertex only half the paint. With a sweepEdge
    // of 0.1, the lift brings its weight to 1.5, clamped to 1.
    if (share >= 1) front = high + sweepEdge;
    // The front is centred on the height where the share ends: as much fades in below it as
    // fades out above it.
    const float edge = std::max(sweepEdge, 1e-4f);
    PaintByHeight(
        *t, [&](float h) { return 0.5f + (front - h) / edge; }, true);
}

// Projects each colour's offset from baseColor onto the line from baseColor to color. Alpha takes
// no part, so two colours that differ in alpha alone give 0.
float MeshPainter::Coverage() {
    GameObject* t = Target();
    if (!t) return 0;
    double sum = 0;
    size_t n = 0;
    const float span[3] = {color.r - baseColor.r, color.g - baseColor.g, color.b - baseColor.b};
    const float len2 = span[0] * span[0] + span[1] * span[1] + span[2] * span[2];
    ForEachRenderer(*t, includeChildren, [&](MeshRenderer& mr) {
        if (!mr.mesh) return;
        const Mesh& m = *mr.mesh;
        for (size_t i = 0; i < m.positions.size(); ++i, ++n) {
            // The vertex still counts in n, so a mesh without colours yet lowers the average as
            // unpainted.
            if (i >= m.colours.size() || !(len2 > 0)) continue;
            const Colour& c = m.colours[i];
            const float along = ((c.r - baseColor.r) * span[0] + (c.g - baseColor.g) * span[1] +
                                 (c.b - baseColor.b) * span[2]) /
                                len2;
            sum += std::clamp(along, 0.0f, 1.0f);
        }
    });
    return n ? float(sum / double(n)) : 0.0f;
}

void MeshPainter::Prepare(MeshRenderer& r) {
    // The first touch gives the renderer its own copy of the mesh, with vertex colours.
    if (!r.mesh) return;
    // A mesh held elsewhere too is copied before its colours change. Once the renderer is the sole
    // holder and has a colour for each vertex, later calls do nothing.
    if (r.mesh.use_count() > 1 || r.mesh->colours.size() != r.mesh->positions.size()) {
        auto own = std::make_shared<Mesh>(*r.mesh);
        // Colours that match the vertex count survive the copy; any other number is replaced as a
        // whole by baseColor.
        if (own->colours.size() != own->positions.size())
            own->colours.assign(own->positions.size(), baseColor);
        own->Touch();
        r.mesh = std::move(own);
    }
}

void MeshPainter::PaintNow() {
    GameObject* t = Target();
    if (!t) return;
    const Vector3 at = transform().position();
    const float r = std::max(radius, 1e-4f);
    // Full paint reaches this far, then fades to the radius: at radius 0.3 and softness 0.5 it is
    // 0.15, and a vertex 0.225 away gets half.
    const float inner = r * (1 - std::clamp(softness, 0.0f, 1.0f));
    ForEachRenderer(*t, includeChildren, [&](MeshRenderer& mr) {
        Prepare(mr);
        if (!mr.mesh) return;
        Mesh& m = *mr.mesh;
        // Work in the mesh's space: the painter's position brought in once, the radius scaled
        // by the object's largest scale (close enough for the pipes' uniform scales).
        const Vector3 local = mr.transform().InverseTransformPoint(at);
        const Vector3 s = mr.transform().lossyScale();
        // The lower bound avoids a division by zero for a flattened object. At scale 2, a world
        // radius of 0.3 becomes 0.15 in the mesh.
        const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z), 1e-4f});
        const float lr = r / scale, li = inner / scale;
        bool changed = false;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const float d = Vector3::Distance(m.positions[i], local);
            if (d >= lr) continue;
            const float k = d <= li ? 1.0f : 1.0f - (d - li) / std::max(lr - li, 1e-5f);
            Colour& c = m.colours[i];
            // Starts from the colour already there, so repeated passes bring the faded rim closer
            // to full paint.
            const Colour next = Colour::Lerp(c, color, k);
            if (next == c) continue;
            if (c == baseColor) ++painted_;
            c = next;
            changed = true;
        }
        if (changed) m.Touch();
    });
}

void MeshPainter::PaintAll() {
    GameObject* t = Target();
    if (!t) return;
    ForEachRenderer(*t, includeChildren, [&](MeshRenderer& mr) {
        Prepare(mr);
        if (!mr.mesh) return;
        Mesh& m = *mr.mesh;
        for (Colour& c : m.colours) {
            // Has to be tested before the write, which wipes out the old colour.
            if (c == baseColor) ++painted_;
            c = color;
        }
        m.Touch();
    });
}

void RegisterMeshPainter(TypeRegistry& registry) {
    registry.Register<MeshPainter>("MeshPainter")
        .Field("target", &MeshPainter::target)
        .Field("targetName", &MeshPainter::targetName)
        .Field("color", &MeshPainter::color)
        .Field("baseColor", &MeshPainter::baseColor)
        .Field("radius", &MeshPainter::radius)
        .Field("softness", &MeshPainter::softness)
        .Field("includeChildren", &MeshPainter::includeChildren)
        .Field("sweep", &MeshPainter::sweep)
        .Field("sweepFrom", &MeshPainter::sweepFrom)
        .Field("sweepTo", &MeshPainter::sweepTo)
        .Field("sweepEdge", &MeshPainter::sweepEdge)
        .Field("paintOnPass", &MeshPainter::paintOnPass);
}

}  // namespace pr::game
