#include "game/mesh_painter.h"

#include <algorithm>
#include <vector>

#include "platform/components/renderers.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::game {

namespace {
template <class F>
void ForEachRenderer(GameObject& o, bool children, F&& f) {
    if (auto* r = o.GetComponent<MeshRenderer>()) f(*r);
    if (!children) return;
    for (size_t i = 0; i < o.children().size(); ++i)
        if (GameObject* c = o.Child(i)) ForEachRenderer(*c, true, f);
}
}  // namespace

void MeshPainter::OnEnable() {
    lastAt_ = {1e30f, 1e30f, 1e30f};
}

void MeshPainter::OnLateUpdate() {
    const Vector3 at = transform().position();
    if (Vector3::Distance(at, lastAt_) < radius * 0.05f) return;
    lastAt_ = at;
    PaintNow();
}

void MeshPainter::Prepare(MeshRenderer& r) {
    // The first touch gives the renderer its own copy of the mesh, with vertex colours.
    if (!r.mesh) return;
    if (r.mesh.use_count() > 1 || r.mesh->colours.size() != r.mesh->positions.size()) {
        auto own = std::make_shared<Mesh>(*r.mesh);
        if (own->colours.size() != own->positions.size())
            own->colours.assign(own->positions.size(), baseColor);
        own->Touch();
        r.mesh = std::move(own);
    }
}

void MeshPainter::PaintNow() {
    GameObject* t = target.get();
    if (!t && !targetName.empty()) {
        t = world().Find(targetName);
        if (t) target = Ref<GameObject>(t);
    }
    if (!t) return;
    const Vector3 at = transform().position();
    const float r = std::max(radius, 1e-4f);
    const float inner = r * (1 - std::clamp(softness, 0.0f, 1.0f));
    ForEachRenderer(*t, includeChildren, [&](MeshRenderer& mr) {
        Prepare(mr);
        if (!mr.mesh) return;
        Mesh& m = *mr.mesh;
        // Work in the mesh's space: the painter's position brought in once, the radius scaled
        // by the object's largest scale (close enough for the pipes' uniform scales).
        const Vector3 local = mr.transform().InverseTransformPoint(at);
        const Vector3 s = mr.transform().lossyScale();
        const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z), 1e-4f});
        const float lr = r / scale, li = inner / scale;
        bool changed = false;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const float d = Vector3::Distance(m.positions[i], local);
            if (d >= lr) continue;
            const float k = d <= li ? 1.0f : 1.0f - (d - li) / std::max(lr - li, 1e-5f);
            Colour& c = m.colours[i];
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
    GameObject* t = target.get();
    if (!t && !targetName.empty()) t = world().Find(targetName);
    if (!t) return;
    ForEachRenderer(*t, includeChildren, [&](MeshRenderer& mr) {
        Prepare(mr);
        if (!mr.mesh) return;
        Mesh& m = *mr.mesh;
        for (Colour& c : m.colours) {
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
        .Field("includeChildren", &MeshPainter::includeChildren);
}

}  // namespace pr::game
