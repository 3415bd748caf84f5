// The 3D half of SdlGlRenderer: lit meshes, the main light's shadow, world sprites, particles.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/detail/sdl_gl_renderer.h"
#include "platform/backend/sdl_gl_art.h"
#include "platform/components/renderers.h"
#include "platform/world/world.h"

namespace pr {

// The six planes of a view-projection matrix's frustum (normals point inwards).
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Sees(const glm::vec3& centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

namespace {

glm::mat4 LocalMatrix(const Transform& t) {
    const Vector3 p = t.localPosition(), s = t.localScale();
    const Rotation r = t.localRotation();
    glm::mat4 m = glm::translate(glm::mat4(1), {p.x, p.y, p.z});
    m *= glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
    return glm::scale(m, {s.x, s.y, s.z});
}

glm::mat4 WorldMatrix(const Transform& t) {
    const Transform* parent = t.parent();
    return parent ? WorldMatrix(*parent) * LocalMatrix(t) : LocalMatrix(t);
}

glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

bool IsUnlit(const Material* m) {
    return m && m->shader && m->shader->name == Shaders::kUnlit;
}

// Every surface takes its diffuse light at the vertices. Matte ones (walls, floor, wood, rust,
// rubber) stop there; the rest add the main light's highlight and the sky's reflection per
// pixel, and the mirror-like ones (paint, chrome) the point lights' highlights too: on duller
// surfaces those are too faint and broad to see, and they cost as much as all the rest.
constexpr float kMatteBelow = 0.11f;
constexpr float kSatinBelow = 0.5f;
constexpr float kMirrorFrom = 0.8f;

float FloatOr(const Material* m, const char* name, float fallback) {
    return m && m->HasProperty(name) ? m->GetFloat(name) : fallback;
}

float Gloss(const Material* m) {
    return std::clamp(FloatOr(m, "_Glossiness", 0.25f), 0.0f, 1.0f);
}

}  // namespace

void SdlGlRenderer::DrawScene(World& world, int width, int height) {
    Camera* cam = Camera::main();
    const Colour bg = cam ? cam->background : Colour{0.55f, 0.75f, 0.9f, 1};
    glClearColor(bg.r, bg.g, bg.b, 1);
    triangles_ = 0;
    // The frame's own buffers are cleared after the shadow pass (the stencil with the depth,
    // which lets the rasteriser clear the combined buffer whole): the clear then joins the
    // frame's drawing instead of running as a pass of its own before the switch to the map.
    const GLbitfield clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (!cam) {
        glClear(clear);
        return;
    }

    const Transform& ct = cam->transform();
    const Rotation cr = ct.rotation();
    const glm::vec3 camPos = ToGlm(ct.position());
    const glm::mat4 camWorld =
        glm::translate(glm::mat4(1), camPos) * glm::mat4_cast(glm::quat(cr.w, cr.x, cr.y, cr.z));
    const glm::mat4 view = glm::inverse(camWorld);
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    const glm::mat4 proj =
        glm::perspectiveLH_NO(glm::radians(cam->VerticalFieldOfView(aspect)), aspect,
                              std::max(cam->nearClip, 1e-3f), cam->farClip);
    const glm::mat4 viewProj = proj * view;

    auto lap = std::chrono::steady_clock::now();
    CollectScene(world, view, viewProj);
    SetLights(world, Frustum(viewProj));
    costs_.scene = Lap(lap) - costs_.uploads;
    RenderShadowMap();
    costs_.shadow = Lap(lap);
    glViewport(0, 0, width, height);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClear(clear);
    sceneUniforms_.viewProj = viewProj;
    sceneUniforms_.camPos = camPos;
    sceneUniforms_.sky = glm::vec3(0.5f, 0.53f, 0.6f) * 0.7f + glm::vec3(bg.r, bg.g, bg.b) * 0.25f;
    sceneUniforms_.ground = glm::vec3(0.24f, 0.21f, 0.2f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);
    // Near to far, so that the depth test spares the shading of what is hidden.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    for (const DrawItem& item : opaque_) DrawMeshItem(item, true);
    glDisable(GL_CULL_FACE);  // sprites and particles face either way
    costs_.opaque = Lap(lap);

    // Transparent things last, far to near, without writing depth.
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent_) {
        if (item.sprite) {
            DrawSpriteItem(item, viewProj);
        } else {
            DrawMeshItem(item, false);
        }
    }
    const glm::vec3 right = glm::vec3(camWorld[0]), up = glm::vec3(camWorld[1]);
    DrawParticles(world.particles(), viewProj, right, up);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    costs_.transparent = Lap(lap);
}

void SdlGlRenderer::CollectScene(World& world, const glm::mat4& view, const glm::mat4& viewProj) {
    const Frustum frustum(viewProj);
    opaque_.clear();
    transparent_.clear();
    unseenCasters_.clear();
    meshRenderers_.clear();
    world.FindAll(meshRenderers_);
    for (MeshRenderer* r : meshRenderers_) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        GpuMesh* g = Upload(r->mesh);
        if (!g) continue;
        const Material* mat = r->materialForDrawing();
        DrawItem item{r, mat, g, WorldMatrix(r->transform()), 0, 0, false};
        const glm::vec3 centre =
            glm::vec3(item.model * glm::vec4((g->boundsMin + g->boundsMax) * 0.5f, 1));
        const bool seeThrough = (mat ? mat->color().a : 1.0f) < 0.999f;
        // What the camera cannot see is not drawn (its shadow may still fall into the view).
        const float scale =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        if (!frustum.Sees(centre, glm::length(g->boundsMax - g->boundsMin) * 0.5f * scale)) {
            if (!seeThrough && r->castShadows) unseenCasters_.push_back(item);
            continue;
        }
        item.depth = (view * glm::vec4(centre, 1)).z;
        if (seeThrough) {
            transparent_.push_back(item);
            continue;
        }
        // Opaque things go near to far by their farthest corner: a wall or floor, big enough
        // for its centre to come nearer than the things before it, still goes after them.
        float farthest = -1e30f;
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner((c & 1) ? g->boundsMax.x : g->boundsMin.x,
                                   (c & 2) ? g->boundsMax.y : g->boundsMin.y,
                                   (c & 4) ? g->boundsMax.z : g->boundsMin.z);
            farthest = std::max(farthest, (view * (item.model * glm::vec4(corner, 1))).z);
        }
        item.depth = farthest;
        opaque_.push_back(item);
    }
    spriteRenderers_.clear();
    world.FindAll(spriteRenderers_);
    for (SpriteRenderer* s : spriteRenderers_) {
        if (!s->isActiveAndEnabled()) continue;
        DrawItem item{s, s->material.get(), nullptr, WorldMatrix(s->transform()),
                      0, s->sortingOrder,   true};
        item.depth = (view * glm::vec4(glm::vec3(item.model[3]), 1)).z;
        transparent_.push_back(item);
    }
}

void SdlGlRenderer::SetLights(World& world, const Frustum& frustum) {
    lights_.clear();
    world.FindAll(lights_);
    lightCount_ = 0;
    directionalCount_ = 0;
    shadowLight_ = -1;
    // Directional lights first: the first of them is the main light and casts the shadow.
    for (int pass = 0; pass < 2; ++pass)
        for (Light* l : lights_) {
            if (lightCount_ >= 4 || !l->isActiveAndEnabled()) continue;
            const bool directional = l->type == Light::Type::Directional;
            if (directional != (pass == 0)) continue;
            const glm::vec3 rgb = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
            if (directional) {
                // Towards the light, as the shaders use it.
                lightPos_[lightCount_] =
                    glm::vec4(-glm::normalize(ToGlm(l->transform().forward())), 0);
                if (shadowLight_ < 0) shadowLight_ = lightCount_;
                ++directionalCount_;
            } else {
                // A point light whose reach the camera cannot see lights nothing in the picture.
                const glm::vec3 at = ToGlm(l->transform().position());
                if (!frustum.Sees(at, l->range)) continue;
                lightPos_[lightCount_] = glm::vec4(at, 1);
            }
            lightColour_[lightCount_] = glm::vec4(rgb, l->range);
            ++lightCount_;
        }
}

int SdlGlRenderer::MeshKey(const Material* mat, const Texture* tex, bool shadow, int directional,
                           int point) const {
    const int key = (tex ? kTextured : 0) | (tex && tex->grey ? kGreyTexture : 0);
    if (IsUnlit(mat) || floor_) return key | kUnlit;
    const float gloss = Gloss(mat);
    return key | (shadow ? kShadow : 0) | (gloss < kMatteBelow ? kMatte : 0) |
           (gloss >= kMatteBelow && gloss < kSatinBelow ? kSatin : 0) |
           (gloss >= kMirrorFrom ? kPointHighlights : 0) | (directional << 4) | (point << 8);
}

// A shader's first build in the middle of a level holds up the frame that needs it (the camera
// turning to point lights it did not see before, or to no shadow caster at all), so a new scene
// builds them all at once before its first frame. Lights or meshes that appear later still get
// theirs on first use.
void SdlGlRenderer::PrepareVariants(World& world) {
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
    directional = std::min(directional, 4);
    point = std::min(point, 4 - directional);
    // The map is sampled only while the main light has casters in view.
    const bool shadowed = shadows_ && !floor_ && directional > 0;
    meshRenderers_.clear();
    world.FindAll(meshRenderers_);
    for (const MeshRenderer* r : meshRenderers_) {
        if (!r->mesh) continue;
        const Material* mat = r->materialForDrawing();
        const Texture* tex = mat && !floor_ ? SurfaceTexture(mat->texture) : nullptr;
        for (int shadow = 0; shadow <= int(shadowed); ++shadow)
            for (int seen = 0; seen <= point; ++seen)
                MeshVariant(MeshKey(mat, tex, shadow, directional, seen));
    }
}

void SdlGlRenderer::DrawMeshItem(const DrawItem& item, bool opaque) {
    const Material* mat = item.material;
    const Texture* tex = mat && !floor_ ? SurfaceTexture(mat->texture) : nullptr;
    const float gloss = Gloss(mat);
    MeshProgram* p = MeshVariant(
        MeshKey(mat, tex, shadowValid_, directionalCount_, lightCount_ - directionalCount_));
    if (!p) return;
    glUseProgram(p->id);
    const MeshUniforms& u = p->u;
    if (p->frameSet != frame_) {  // what all draws of the frame share, once per variant
        p->frameSet = frame_;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(sceneUniforms_.viewProj));
        glUniform3fv(u.camPos, 1, glm::value_ptr(sceneUniforms_.camPos));
        glUniform3fv(u.sky, 1, glm::value_ptr(sceneUniforms_.sky));
        glUniform3fv(u.ground, 1, glm::value_ptr(sceneUniforms_.ground));
        glUniform4fv(u.lightPos, 4, glm::value_ptr(lightPos_[0]));
        glUniform4fv(u.lightColour, 4, glm::value_ptr(lightColour_[0]));
        glUniformMatrix4fv(u.shadowMat, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
        glUniform1i(u.tex, 0);
        glUniform1i(u.shadowMap, 1);
    }
    const Colour c = mat ? mat->color() : Colour::White();
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform4f(u.colour, c.r, c.g, c.b, c.a);
    if (tex) {
        glBindTexture(GL_TEXTURE_2D, tex->id);
        const float tiling = FloatOr(mat, "_Tiling", 1.0f);
        glUniform2f(u.tiling, FloatOr(mat, "_TilingX", tiling), FloatOr(mat, "_TilingY", tiling));
    }
    glUniform1f(u.gloss, gloss);
    glUniform1f(u.metal, std::clamp(FloatOr(mat, "_Metallic", 0.0f), 0.0f, 1.0f));
    // The far side of a closed opaque mesh is always behind its near side: skipping it spares
    // shading it first and then again (a box's back face comes before its front in the list).
    // Our meshes turn counter-clockwise round their outward normals, which a view without a
    // mirror shows clockwise; a mirroring model matrix turns that round again.
    if (item.mesh->closed && opaque) {
        glEnable(GL_CULL_FACE);
        glFrontFace(glm::determinant(glm::mat3(item.model)) < 0 ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(item.mesh->vao);
    if (!item.mesh->hasColours) glVertexAttrib4f(3, 1, 1, 1, 1);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    triangles_ += size_t(item.mesh->indexCount) / 3;
    glBindVertexArray(0);
}

void SdlGlRenderer::DrawSpriteItem(const DrawItem& item, const glm::mat4& viewProj) {
    const auto* s = static_cast<const SpriteRenderer*>(item.renderer);
    const Sprite* sprite = s->sprite.get();
    const Vector2 size =
        sprite ? sprite->size / std::max(sprite->pixelsPerUnit, 1e-3f) : Vector2{1, 1};
    const glm::mat4 model = glm::scale(
        glm::translate(item.model, {-size.x * 0.5f, -size.y * 0.5f, 0}), {size.x, size.y, 1});
    FlatQuad q{};
    q.mvp = viewProj * model;
    q.colour = s->color;
    if (item.material && item.material->HasProperty("_Color"))
        q.colour = q.colour * item.material->color();
    float radius = 0;
    bool pill = false;
    if (sprite && sprite->file.empty() && art::IsShaderShape(sprite->shape, radius, pill)) {
        q.mode = 1;
        q.sizePx = {sprite->size.x, sprite->size.y};
        q.radiusPx = pill ? 1e6f : radius;
        q.softPx = 1;
    } else {
        q.texture = SpriteTexture(sprite)->id;
    }
    q.material = item.material;
    DrawFlat(q);
}

void SdlGlRenderer::DrawParticles(const ParticleField& field, const glm::mat4& viewProj,
                                  const glm::vec3& right, const glm::vec3& up) {
    if (field.particles().empty()) return;
    particleVertices_.clear();
    for (const Particle& p : field.particles()) {
        const glm::vec3 at = ToGlm(p.position);
        const float t = p.age / p.life;
        const Colour c = Colour::Lerp(p.from, p.to, t);
        const float s = p.size * (1.0f + t * 0.6f);
        const glm::vec3 corners[4] = {at + (-right - up) * s, at + (right - up) * s,
                                      at + (right + up) * s, at + (-right + up) * s};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k : {0, 1, 2, 0, 2, 3}) {
            const float v[9] = {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                                c.r,          c.g,          c.b,          c.a};
            particleVertices_.insert(particleVertices_.end(), v, v + 9);
        }
    }
    // The blurred dot worked out per pixel: cheaper for the software rasteriser than
    // filtering the "soft" sprite's texture, and the same fall-off.
    FlatQuad q{};
    q.mvp = viewProj;
    q.colour = Colour::White();
    q.mode = 2;
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVertices_.size() * sizeof(float)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    DrawFlat(q, false);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(particleVertices_.size() / 9));
    glBindVertexArray(0);
}

}  // namespace pr
