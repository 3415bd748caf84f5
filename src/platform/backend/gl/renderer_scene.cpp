// The 3D half of SdlGlRenderer: lit meshes, the main light's shadow, world sprites, particles.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl/renderer.h"
#include "platform/services/particles.h"

namespace pr {

namespace {

glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

void SdlGlRenderer::DrawScene(int width, int height) {
    const FramePacket& packet = *packet_;
    const Colour bg = packet.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    triangles_ = 0;
    // The frame's own buffers are cleared after the shadow pass (the stencil with the depth,
    // which lets the rasteriser clear the combined buffer whole): the clear then joins the
    // frame's drawing instead of running as a pass of its own before the switch to the map.
    const GLbitfield clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (!packet.hasCamera) {
        glClear(clear);
        return;
    }
    const glm::mat4& viewProj = packet.viewProj;

    auto lap = std::chrono::steady_clock::now();
    UploadMeshes();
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
    sceneUniforms_.camPos = packet.cameraPosition;
    sceneUniforms_.sky = glm::vec3(0.5f, 0.53f, 0.6f) * 0.7f + glm::vec3(bg.r, bg.g, bg.b) * 0.25f;
    sceneUniforms_.ground = glm::vec3(0.24f, 0.21f, 0.2f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);
    for (uint32_t i : packet.opaque) DrawMeshItem(items_[i], true);
    glDisable(GL_CULL_FACE);  // sprites and particles face either way
    costs_.opaque = Lap(lap);

    // Transparent things last, without writing depth.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const TransparentDraw& t : packet.transparent) {
        if (t.sprite) {
            const FlatQuad& q = packet.sprites[t.index];
            DrawFlat(q, QuadTexture(q));
        } else {
            DrawMeshItem(items_[t.index], false);
        }
    }
    const glm::vec3 right = glm::vec3(packet.cameraWorld[0]), up = glm::vec3(packet.cameraWorld[1]);
    if (packet.particles) DrawParticles(*packet.particles, viewProj, right, up);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    costs_.transparent = Lap(lap);
}

void SdlGlRenderer::UploadMeshes() {
    items_.clear();
    for (const MeshDraw& d : packet_->meshes) items_.push_back({&d, Upload(d.mesh)});
}

int SdlGlRenderer::MeshKey(MaterialClass materialClass, const Texture* tex, bool shadow,
                           int directional, int point) const {
    const int key = (tex ? kTextured : 0) | (tex && tex->grey ? kGreyTexture : 0) |
                    (tex && tex->flat ? kFlatTexture : 0);
    if (materialClass == MaterialClass::Unlit || floor_) return key | kUnlit;
    return key | (shadow ? kShadow : 0) | (materialClass == MaterialClass::Matte ? kMatte : 0) |
           (materialClass == MaterialClass::Satin ? kSatin : 0) |
           (materialClass == MaterialClass::Mirror ? kPointHighlights : 0) | (directional << 4) |
           (point << 8);
}

// A shader's first build in the middle of a level holds up the frame that needs it (the camera
// turning to point lights it did not see before, or to no shadow caster at all), so a new scene
// builds them all at once before its first frame. Lights or meshes that appear later still get
// theirs on first use.
void SdlGlRenderer::PrepareVariants(const SceneSurfaces& scene) {
    const int directional = scene.directionalLights, point = scene.pointLights;
    // The map is sampled only while the main light has casters in view.
    const bool shadowed = shadows_ && !floor_ && directional > 0;
    for (const SceneSurfaces::Surface& s : scene.surfaces) {
        const Texture* tex = s.material && !floor_ ? SurfaceTexture(s.material->texture) : nullptr;
        for (int shadow = 0; shadow <= int(shadowed); ++shadow)
            for (int seen = 0; seen <= point; ++seen)
                MeshVariant(MeshKey(s.materialClass, tex, shadow, directional, seen));
    }
}

void SdlGlRenderer::DrawMeshItem(const DrawItem& item, bool opaque) {
    if (!item.mesh) return;
    const Material* mat = item.draw->material;
    const Texture* tex = mat && !floor_ ? SurfaceTexture(mat->texture) : nullptr;
    const float gloss = GlossOf(mat);
    const FrameLights& lights = packet_->lights;
    // The shadow's lookup is a good share of a lit pixel's cost: a mesh no caster can darken
    // takes the variant without it, which draws the same pixels.
    const bool shadowed = shadowValid_ && (!shadowCulling_ || MayBeShadowed(item));
    MeshProgram* p = MeshVariant(MeshKey(item.draw->materialClass, tex, shadowed,
                                         lights.directional, lights.count - lights.directional));
    if (!p) return;
    glUseProgram(p->id);
    const MeshUniforms& u = p->u;
    if (p->frameSet != frame_) {  // what all draws of the frame share, once per variant
        p->frameSet = frame_;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(sceneUniforms_.viewProj));
        glUniform3fv(u.camPos, 1, glm::value_ptr(sceneUniforms_.camPos));
        glUniform3fv(u.sky, 1, glm::value_ptr(sceneUniforms_.sky));
        glUniform3fv(u.ground, 1, glm::value_ptr(sceneUniforms_.ground));
        glUniform4fv(u.lightPos, 4, glm::value_ptr(lights.position[0]));
        glUniform4fv(u.lightColour, 4, glm::value_ptr(lights.colour[0]));
        glUniformMatrix4fv(u.shadowMat, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
        glUniform1i(u.tex, 0);
        glUniform1i(u.shadowMap, 1);
    }
    const Colour c = mat ? mat->color() : Colour::White();
    const glm::mat4& model = item.draw->model;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform4f(u.colour, c.r, c.g, c.b, c.a);
    if (tex && tex->flat) {
        glUniform4fv(u.texel, 1, glm::value_ptr(tex->mean));
    } else if (tex) {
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
        glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(item.mesh->vao);
    if (!item.mesh->hasColours) glVertexAttrib4f(3, 1, 1, 1, 1);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    triangles_ += size_t(item.mesh->indexCount) / 3;
    glBindVertexArray(0);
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
    FlatQuad q;
    q.mvp = viewProj;
    q.mode = FlatQuad::Mode::SoftDot;
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVertices_.size() * sizeof(float)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    DrawFlat(q, 0, false);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(particleVertices_.size() / 9));
    glBindVertexArray(0);
}

}  // namespace pr
