// The 3D half of FrameBuilder: the camera, culling, material classes and the order of drawing.

#include "platform/render/frame_builder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/components/renderers.h"
#include "platform/render/frustum.h"
#include "platform/world/world.h"

namespace pr {

namespace {

// Turns the world's renderers into draws: meshes and sprites go into flat arrays of the packet,
// and the drawing lists hold indices into those arrays. Build empties the lists, then sets the
// camera, whose matrices the collecting steps use for culling and depth. Sort comes last, since it
// needs the depths in the mesh draws and the keys in spriteKeys_, which runs parallel to the
// packet's sprites. Mesh bounds are cached between frames and swept when a new scene is noticed.
glm::mat4 LocalMatrix(const Transform& t) {
    const Vector3 p = t.localPosition(), s = t.localScale();
    const Rotation r = t.localRotation();
    glm::mat4 m = glm::translate(glm::mat4(1), {p.x, p.y, p.z});
    m *= glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
    return glm::scale(m, {s.x, s.y, s.z});
}

// Recurses to the root, so the parent's matrix stands on the left and applies after the child's
// own scale, turn and move.
glm::mat4 WorldMatrix(const Transform& t) {
    const Transform* parent = t.parent();
    return parent ? WorldMatrix(*parent) * LocalMatrix(t) : LocalMatrix(t);
}

glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

void FrameBuilder::TakeTime(const World& world, FramePacket& out) {
    out.deltaTime = world.clock().deltaTime;
    out.time = world.clock().time;
}

void FrameBuilder::Build(World& world, int width, int height, float pixelScale, FramePacket& out) {
    TakeTime(world, out);
    // A drawable of 0 x 0 becomes 1 x 1, since SetCamera divides the width by the height.
    out.width = std::max(1, width);
    out.height = std::max(1, height);
    out.pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
    // The lists are emptied before the camera test, so a frame without a camera shows nothing left
    // over from the last one; clearing keeps their storage.
    out.meshes.clear();
    out.opaque.clear();
    out.casters.clear();
    out.unseenCasters.clear();
    out.sprites.clear();
    out.transparent.clear();
    spriteKeys_.clear();
    out.lights = {};
    out.particles = &world.particles();
    out.log = &world.log();
    out.newScene = world.tag() != world_ || world.sceneLoads() != loads_;
    if (out.newScene) {
        world_ = world.tag();
        loads_ = world.sceneLoads();
        // The sweep runs only here, so an entry may outlive its mesh until the next scene;
        // BoundsOf copes with that.
        ForgetGoneMeshes();
        ListSurfaces(world, out);
    }

    const Camera* cam = Camera::MainOf(world.cameras());
    out.hasCamera = cam != nullptr;
    out.background = cam ? cam->background : Colour{0.55f, 0.75f, 0.9f, 1};
    out.depthOfField = {};
    if (cam) {
        SetCamera(*cam, out);
        TakeDepthOfField(world, *cam, out);
        // Needs the viewProj that SetCamera has just written; ChooseLights likewise reads the
        // camera position.
        const Frustum frustum(out.viewProj);
        CollectMeshes(world, frustum, out);
        CollectSprites(world, out);
        ChooseLights(world, frustum, out);
        Sort(out);
    }
    // Outside the camera test: the HUD needs only the drawable's size and pixel scale.
    CollectHud(world, out);
}

void FrameBuilder::SetCamera(const Camera& cam, FramePacket& out) const {
    const Transform& ct = cam.transform();
    const Rotation cr = ct.rotation();
    out.cameraPosition = ToGlm(ct.position());
    // Position and rotation only: the transform's scale is left out, so view depths stay in world
    // units.
    out.cameraWorld = glm::translate(glm::mat4(1), out.cameraPosition) *
                      glm::mat4_cast(glm::quat(cr.w, cr.x, cr.y, cr.z));
    out.view = glm::inverse(out.cameraWorld);
    const float aspect = float(out.width) / float(out.height);
    // Left-handed, so a larger view z is farther away, which Sort relies on. A near plane of 0
    // would give all points the same depth, hence the least value.
    const glm::mat4 proj =
        glm::perspectiveLH_NO(glm::radians(cam.VerticalFieldOfView(aspect)), aspect,
                              std::max(cam.nearClip, 1e-3f), cam.farClip);
    out.viewProj = proj * out.view;
}

void FrameBuilder::TakeDepthOfField(const World& world, const Camera& cam, FramePacket& out) {
    volumes_.clear();
    world.FindAll(volumes_);
    for (const PostProcessVolume* v : volumes_) {
        if (!v->isActiveAndEnabled()) continue;
        out.depthOfField = DepthOfField::Of(v->depthOfField, v->focusDistance, v->aperture,
                                            std::max(cam.nearClip, 1e-3f), cam.farClip);
        // The first active volume decides, whatever its depth of field says; with none, the
        // default set in Build stands.
        return;
    }
}

void FrameBuilder::CollectMeshes(const World& world, const Frustum& frustum, FramePacket& out) {
    meshRenderers_.clear();
    world.FindAll(meshRenderers_);
    for (const MeshRenderer* r : meshRenderers_) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        const Bounds* bounds = BoundsOf(r->mesh);
        if (!bounds) continue;
        MeshDraw d;
        d.renderer = r;
        d.mesh = r->mesh;
        d.material = r->materialForDrawing();
        d.materialClass = ClassOf(d.material);
        d.model = WorldMatrix(r->transform());
        d.bounds = *bounds;
        d.castShadows = r->castShadows;
        const glm::vec3 centre =
            glm::vec3(d.model * glm::vec4((bounds->min + bounds->max) * 0.5f, 1));
        // No material counts as alpha 1, so opaque.
        const bool seeThrough = (d.material ? d.material->color().a : 1.0f) < 0.999f;
        // The columns' lengths are the scales along the axes, parents' included. The largest is
        // used so that the sphere covers an uneven scale: a 2 x 2 x 2 box has a half diagonal of
        // 1.73, and scaled by (1, 3, 1) its radius is 5.2.
        const float scale =
            std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                      glm::length(glm::vec3(d.model[2]))});
        // The place this draw will take if it is kept, so it must be read before the push.
        const auto index = uint32_t(out.meshes.size());
        if (!frustum.Sees(centre, glm::length(bounds->max - bounds->min) * 0.5f * scale)) {
            // A see-through mesh casts no shadow, so out of view it is dropped altogether. A kept
            // caster needs no depth, as its list is not sorted.
            if (seeThrough || !d.castShadows) continue;
            out.meshes.push_back(std::move(d));
            out.unseenCasters.push_back(index);
            continue;
        }
        if (seeThrough) {
            d.depth = (out.view * glm::vec4(centre, 1)).z;
            out.meshes.push_back(std::move(d));
            out.transparent.push_back({false, index});
            continue;
        }
        // A wall or floor, big enough for its centre to come nearer than the things before it,
        // still goes after them.
        float farthest = -1e30f;
        for (int c = 0; c < 8; ++c)
            farthest =
                std::max(farthest, (out.view * (d.model * glm::vec4(bounds->Corner(c), 1))).z);
        d.depth = farthest;
        if (d.castShadows) out.casters.push_back(index);
        out.meshes.push_back(std::move(d));
        out.opaque.push_back(index);
    }
}

void FrameBuilder::CollectSprites(const World& world, FramePacket& out) {
    spriteRenderers_.clear();
    world.FindAll(spriteRenderers_);
    for (const SpriteRenderer* s : spriteRenderers_) {
        if (!s->isActiveAndEnabled()) continue;
        const glm::mat4 model = WorldMatrix(s->transform());
        const Sprite* sprite = s->sprite.get();
        // World units: 200 x 100 pixels at 100 per unit make 2 x 1. Without a sprite the quad is 1
        // x 1.
        const Vector2 size =
            sprite ? sprite->size / std::max(sprite->pixelsPerUnit, 1e-3f) : Vector2{1, 1};
        FlatQuad q;
        // Centres the unit quad on the transform: for a size of 2 x 1, corner (0, 0) lands at (-1,
        // -0.5) and (1, 1) at (1, 0.5).
        q.mvp =
            out.viewProj * glm::scale(glm::translate(model, {-size.x * 0.5f, -size.y * 0.5f, 0}),
                                      {size.x, size.y, 1});
        q.colour = s->color;
        q.material = s->material.get();
        if (q.material && q.material->HasProperty("_Color"))
            q.colour = q.colour * q.material->color();
        q.gradient = GradientShaderOf(q.material);
        float radius = 0;
        bool pill = false;
        // A sprite with a file is drawn from its texture even if it names a rounded shape.
        if (sprite && sprite->file.empty() && IsRoundedShape(sprite->shape, radius, pill)) {
            q.mode = FlatQuad::Mode::Rounded;
            q.sizePx = {sprite->size.x, sprite->size.y};
            q.radiusPx = pill ? 1e6f : radius;
            q.softPx = 1;
        } else {
            q.sprite = sprite;
        }
        // Sorted by their sorting order and their depth; one off the screen is dropped after.
        const auto index = uint32_t(out.sprites.size());
        out.sprites.push_back(q);
        out.transparent.push_back({true, index});
        // Must be pushed together with the sprite, because Sort looks up both by one index.
        spriteKeys_.push_back({s->sortingOrder, (out.view * glm::vec4(glm::vec3(model[3]), 1)).z});
    }
}

void FrameBuilder::Sort(FramePacket& out) const {
    const auto& meshes = out.meshes;
    std::sort(out.opaque.begin(), out.opaque.end(),
              [&](uint32_t a, uint32_t b) { return meshes[a].depth < meshes[b].depth; });
    // Meshes count as sorting order 0: a sprite of order -1 is drawn before all transparent
    // meshes, one of order 1 after them.
    const auto order = [&](const TransparentDraw& t) {
        return t.sprite ? spriteKeys_[t.index].order : 0;
    };
    const auto depth = [&](const TransparentDraw& t) {
        return t.sprite ? spriteKeys_[t.index].depth : meshes[t.index].depth;
    };
    std::sort(out.transparent.begin(), out.transparent.end(),
              [&](const TransparentDraw& a, const TransparentDraw& b) {
                  if (order(a) != order(b)) return order(a) < order(b);
                  return depth(a) > depth(b);
              });
    // A sprite off the screen leaves the list only now, so that those on it keep their order.
    std::erase_if(out.transparent, [&](const TransparentDraw& t) {
        // Only the list entry goes; the sprite stays in its array, so the other indices still
        // hold.
        return t.sprite && !QuadOnScreen(out.sprites[t.index].mvp);
    });
}

const Bounds* FrameBuilder::BoundsOf(const std::shared_ptr<Mesh>& mesh) {
    if (mesh->positions.empty() || mesh->indices.empty()) return nullptr;
    CachedBounds& c = bounds_[mesh.get()];  // a new node only for a mesh never seen
    // The same mesh: one that was freed may have left its address to a new one.
    const bool same =
        !c.source.owner_before(mesh) && !mesh.owner_before(c.source) && !c.source.expired();
    // Positions changed in place are noticed only through the version.
    if (same && c.version == mesh->version) return &c.bounds;
    // Inverted limits, so the first position sets both corners.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Vector3& p : mesh->positions) {
        lo = glm::min(lo, glm::vec3(p.x, p.y, p.z));
        hi = glm::max(hi, glm::vec3(p.x, p.y, p.z));
    }
    // The cache holds the mesh weakly and so does not keep it alive. The pointer returned survives
    // later insertions, as the map's nodes do not move.
    c = {mesh, mesh->version, {lo, hi}};
    return &c.bounds;
}

void FrameBuilder::ForgetGoneMeshes() {
    std::erase_if(bounds_, [](const auto& entry) { return entry.second.source.expired(); });
}

// Shader variants that a scene's meshes may need, under every count of lights it may see.
void FrameBuilder::ListSurfaces(const World& world, FramePacket& out) {
    SceneSurfaces& s = out.scene;
    s.surfaces.clear();
    lights_.clear();
    world.FindAll(lights_);
    int directional = 0, point = 0;
    for (const Light* l : lights_) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->type == Light::Type::Directional)
            ++directional;
        else
            ++point;
    }
    s.directionalLights = std::min(directional, FrameLights::kMax);
    // Shares the slots as ChooseLights does: 3 directional and 5 point lights give 3 and 1.
    s.pointLights = std::min(point, FrameLights::kMax - s.directionalLights);
    meshRenderers_.clear();
    world.FindAll(meshRenderers_);
    for (const MeshRenderer* r : meshRenderers_) {
        // Disabled renderers are listed too, as they may be shown later in the scene. Surfaces may
        // repeat, one for each renderer with a mesh.
        if (!r->mesh) continue;
        const Material* m = r->materialForDrawing();
        s.surfaces.push_back({ClassOf(m), m});
    }
}

}  // namespace pr
