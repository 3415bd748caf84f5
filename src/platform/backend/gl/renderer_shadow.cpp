// The main light's shadow map. Casters that stand still are drawn once into a map of their own,
// which follows them one by one as they come to rest, start moving or go; a frame in which
// something casting moves copies back from it the part the moving casters covered last frame
// and draws only them over it. Both maps hold exactly what one pass over every caster would:
// depth tests keep the nearest caster whichever is drawn first. The light's box is fitted to
// what the camera sees; casters out of view that lie in it cast too, so that turning the
// camera changes nothing in the map.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl/renderer.h"

namespace pr {

namespace {

// A caster unchanged for this many frames stands still and joins the kept map.
constexpr uint64_t kSettleFrames = 30;

// FNV-1a over whatever decides a map's content.
struct MapHash {
    uint64_t h = 1469598103934665603ull;
    void Mix(const void* data, size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Field by field: on 32-bit targets a pose has padding after its mesh pointer.
    template <class Pose>
    void MixPose(const Pose& p) {
        Mix(&p.mesh, sizeof p.mesh);
        Mix(&p.shape, sizeof p.shape);
        Mix(glm::value_ptr(p.model), sizeof p.model);
    }
    uint64_t Value() const { return h | 1; }  // never 0, which stands for no map
};

}  // namespace

bool SdlGlRenderer::InitShadowMaps() {
    const auto depthMap = [this](GLuint& tex, GLuint& fbo, bool compare) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        // 16 bits a texel: every shadowed pixel reads four of them, and half the memory of a
        // 24-bit map (which the rasteriser keeps in 32) costs it markedly less. The light's box
        // is fitted to the view, four of its radii deep: a step of 1/65536 of that is a few
        // tenths of a millimetre in this game's views.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        const GLint filter = compare ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (compare) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
        const GLenum noColour = GL_NONE;  // the one form that both GL 3.3 and ES 3.0 take
        glDrawBuffers(1, &noColour);
        glReadBuffer(GL_NONE);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    // The sampled map, and the one of the casters that stand still.
    const bool ok = depthMap(shadowTex_, shadowFbo_, true) && depthMap(stillTex_, stillFbo_, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void SdlGlRenderer::DeleteShadowMaps() {
    for (GLuint* tex : {&shadowTex_, &stillTex_})
        if (*tex) glDeleteTextures(1, tex);
    for (GLuint* fbo : {&shadowFbo_, &stillFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo);
    shadowTex_ = stillTex_ = shadowFbo_ = stillFbo_ = 0;
    shadowValid_ = stillValid_ = false;
}

void SdlGlRenderer::RenderShadowMap() {
    stillCasters_.clear();
    movingCasters_.clear();
    if (!shadows_ || floor_ || packet_->lights.shadow < 0) {
        shadowValid_ = false;
        return;
    }
    for (uint32_t i : packet_->casters) SortCaster(items_[i]);
    if (stillCasters_.empty() && movingCasters_.empty()) {
        shadowValid_ = false;
        return;
    }
    // The box is fitted to what the camera sees; what it does not see casts while it lies in
    // the box, so that a caster leaving the view leaves the map as it is.
    const glm::mat4 lightViewProj = FitShadowLight();
    for (uint32_t i : packet_->unseenCasters)
        if (InLightBox(items_[i], lightViewProj)) SortCaster(items_[i]);

    NoteShadowVolumes(lightViewProj);

    MapHash whole;
    whole.Mix(glm::value_ptr(lightViewProj), sizeof(glm::mat4));
    for (const auto* list : {&stillCasters_, &movingCasters_})
        for (const DrawItem* item : *list) whole.MixPose(CasterPose::Of(*item));
    // Most frames move nothing that casts: the map drawn last frame still holds.
    if (shadowValid_ && whole.Value() == shadowKey_) return;
    ++costs_.shadowDraws;

    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // a caster's back faces cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(su_.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    const MapRect changed = UpdateStillMap(lightViewProj);
    // The sampled map: the still casters' map where it changed and where the moving casters
    // were (all of it when the sampled map is new), then the moving casters where they are now.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    const MapRect restore = shadowValid_ ? Union(changed, movingRect_) : Whole();
    if (!restore.Empty())
        glBlitFramebuffer(restore.x0, restore.y0, restore.x1, restore.y1, restore.x0, restore.y0,
                          restore.x1, restore.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    DrawCasters(movingCasters_);
    movingRect_ = Footprint(movingCasters_, lightViewProj);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    shadowKey_ = whole.Value();
    shadowMatrix_ = lightViewProj;
    shadowValid_ = true;
}

void SdlGlRenderer::SortCaster(const DrawItem& item) {
    CasterState& s = casters_[item.draw->renderer];  // a new node only for a caster never seen
    const CasterPose pose = CasterPose::Of(item);
    if (s.seen && s.pose != pose) s.changed = frame_;
    s.pose = pose;
    s.seen = frame_;
    const bool moving = s.changed && frame_ - s.changed < kSettleFrames;
    (moving ? movingCasters_ : stillCasters_).push_back(&item);
}

// A caster that joins the still ones is drawn alone over the map (depth testing keeps the
// nearest); one that leaves takes its texels with it: they are cleared and the still casters
// that may cover them are drawn again there. A new light's view redraws the map whole.
SdlGlRenderer::MapRect SdlGlRenderer::UpdateStillMap(const glm::mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
    const auto hold = [this, &lightViewProj](const DrawItem* item) {
        HeldCaster& h = held_[item->draw->renderer];
        h = {CasterPose::Of(*item), Footprint(*item, lightViewProj), heldStamp_};
        return h.rect;
    };
    ++heldStamp_;
    if (!stillValid_ || stillLight_ != lightViewProj) {
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(stillCasters_);
        held_.clear();
        for (const DrawItem* item : stillCasters_) hold(item);
        stillLight_ = lightViewProj;
        stillValid_ = true;
        ++costs_.stillDraws;
        return Whole();
    }
    joining_.clear();
    for (const DrawItem* item : stillCasters_) {
        const auto it = held_.find(item->draw->renderer);
        if (it != held_.end() && it->second.pose == CasterPose::Of(*item)) {
            it->second.stamp = heldStamp_;
        } else {
            joining_.push_back(item);
        }
    }
    MapRect left;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.stamp == heldStamp_) {
            ++it;
            continue;
        }
        left = Union(left, it->second.rect);
        it = held_.erase(it);
    }
    if (!left.Empty()) {
        redrawn_.clear();
        for (const DrawItem* item : stillCasters_) {
            const auto it = held_.find(item->draw->renderer);
            if (it != held_.end() && it->second.stamp == heldStamp_ &&
                Overlap(it->second.rect, left))
                redrawn_.push_back(item);
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(left.x0, left.y0, left.x1 - left.x0, left.y1 - left.y0);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(redrawn_);
        glDisable(GL_SCISSOR_TEST);
    }
    DrawCasters(joining_);
    MapRect changed = left;
    for (const DrawItem* item : joining_) changed = Union(changed, hold(item));
    return changed;
}

glm::mat4 SdlGlRenderer::FitShadowLight() {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto* list : {&stillCasters_, &movingCasters_})
        for (const DrawItem* item : *list)
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 w =
                    glm::vec3(item->draw->model * glm::vec4(item->draw->bounds.Corner(c), 1));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
    const glm::vec3 dir = -glm::vec3(packet_->lights.position[size_t(packet_->lights.shadow)]);
    const float radius = std::max(0.5f, glm::length(hi - lo) * 0.5f);
    // The box is kept while every caster stays inside it and it is not much too big, so that
    // a tool moving in front of the rest does not redraw what stands still.
    bool keep = lightFitted_ && dir == lightDir_ && radius >= lightRadius_ * 0.8f;
    for (const auto* list : {&stillCasters_, &movingCasters_})
        for (const DrawItem* item : *list)
            for (int c = 0; keep && c < 8; ++c) {
                const glm::vec4 p =
                    lightViewProj_ * item->draw->model * glm::vec4(item->draw->bounds.Corner(c), 1);
                keep = std::fabs(p.x) <= p.w && std::fabs(p.y) <= p.w && std::fabs(p.z) <= p.w;
            }
    if (keep) return lightViewProj_;
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const glm::vec3 up = std::fabs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAtLH(centre - dir * radius * 2.0f, centre, up);
    const glm::mat4 lightProj =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.01f, radius * 4.0f);
    lightViewProj_ = lightProj * lightView;
    lightDir_ = dir;
    lightRadius_ = radius;
    lightFitted_ = true;
    return lightViewProj_;
}

SdlGlRenderer::LightExtent SdlGlRenderer::Extent(const DrawItem& item,
                                                 const glm::mat4& lightViewProj) const {
    glm::vec2 lo(1e30f), hi(-1e30f);
    LightExtent e{{}, 1e30f, -1e30f};
    for (int c = 0; c < 8; ++c) {
        const glm::vec4 p =
            lightViewProj * item.draw->model * glm::vec4(item.draw->bounds.Corner(c), 1);
        const glm::vec2 texel = (glm::vec2(p) / p.w * 0.5f + 0.5f) * float(shadowSize_);
        lo = glm::min(lo, texel);
        hi = glm::max(hi, texel);
        e.nearest = std::min(e.nearest, p.z);  // the light's projection is orthographic: w is 1
        e.farthest = std::max(e.farthest, p.z);
    }
    // A texel's margin for the rasteriser's rounding at the edges.
    const auto clamp = [this](float v) { return std::clamp(int(v), 0, shadowSize_); };
    e.rect = {clamp(std::floor(lo.x) - 1), clamp(std::floor(lo.y) - 1), clamp(std::ceil(hi.x) + 2),
              clamp(std::ceil(hi.y) + 2)};
    return e;
}

SdlGlRenderer::MapRect SdlGlRenderer::Footprint(const std::vector<const DrawItem*>& items,
                                                const glm::mat4& lightViewProj) const {
    MapRect r;
    for (const DrawItem* item : items) r = Union(r, Footprint(*item, lightViewProj));
    return r;
}

SdlGlRenderer::MapRect SdlGlRenderer::Union(const MapRect& a, const MapRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool SdlGlRenderer::Overlap(const MapRect& a, const MapRect& b) {
    return !a.Empty() && !b.Empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool SdlGlRenderer::InLightBox(const DrawItem& item, const glm::mat4& lightViewProj) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int c = 0; c < 8; ++c) {
        const glm::vec4 p =
            lightViewProj * item.draw->model * glm::vec4(item.draw->bounds.Corner(c), 1);
        lo = glm::min(lo, glm::vec3(p) / p.w);
        hi = glm::max(hi, glm::vec3(p) / p.w);
    }
    return lo.x <= 1 && hi.x >= -1 && lo.y <= 1 && hi.y >= -1 && lo.z <= 1 && hi.z >= -1;
}

void SdlGlRenderer::NoteShadowVolumes(const glm::mat4& lightViewProj) {
    shadowVolumes_.clear();
    for (const auto* list : {&stillCasters_, &movingCasters_})
        for (const DrawItem* item : *list) {
            const LightExtent e = Extent(*item, lightViewProj);
            shadowVolumes_.push_back({e.rect, e.nearest});
        }
}

bool SdlGlRenderer::MayBeShadowed(const DrawItem& item) const {
    const LightExtent e = Extent(item, shadowMatrix_);
    // The map's filter blends a texel on either side of the one a pixel falls in.
    const MapRect rect = {std::max(e.rect.x0 - 1, 0), std::max(e.rect.y0 - 1, 0),
                          std::min(e.rect.x1 + 1, shadowSize_),
                          std::min(e.rect.y1 + 1, shadowSize_)};
    // A caster's depths in the map lie at or beyond its nearest corner (the polygon offset
    // pushes them further); the margin covers the map's rounding to 16 bits.
    constexpr float kDepthMargin = 1e-3f;
    for (const ShadowVolume& v : shadowVolumes_)
        if (e.farthest > v.nearest - kDepthMargin && Overlap(rect, v.rect)) return true;
    return false;
}

void SdlGlRenderer::DrawCasters(const std::vector<const DrawItem*>& items) {
    for (const DrawItem* item : items) {
        glUniformMatrix4fv(su_.model, 1, GL_FALSE, glm::value_ptr(item->draw->model));
        glBindVertexArray(item->mesh->vao);
        glDrawElements(GL_TRIANGLES, item->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        triangles_ += size_t(item->mesh->indexCount) / 3;
    }
}

}  // namespace pr
