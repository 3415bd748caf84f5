#include "platform/backend/gl/depth_of_field.h"

#include <algorithm>

#include "platform/render/depth_of_field.h"

namespace pr {

namespace {

// One triangle over the whole target (no seam down a diagonal for the rasteriser to walk
// twice), its corners from the vertex's index: no vertex data.
constexpr const char* kVertex = R"(out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The blur share of a depth value, clamp(|c0 + c1 depth|) (DepthOfField::DepthLine).
constexpr const char* kShare = R"(uniform vec2 uLens;
float Share(float depth) {
    return clamp(abs(uLens.x + uLens.y * depth), 0.0, 1.0);
}
)";

// The copy a quarter the size a side: four filtered reads, each the mean of 2 x 2 texels, cover
// the 4 x 4 it stands for. Colour is weighted by its own blur share and the weights kept in
// alpha, so that sharp texels add nothing to the blur that surrounds them.
constexpr const char* kDown = R"(in vec2 vUv;
uniform sampler2D uColour;
uniform sampler2D uDepth;
uniform vec2 uTexel;
out vec4 fragColour;
vec4 Tap(vec2 uv) {
    float w = Share(texture(uDepth, uv).r);
    return vec4(texture(uColour, uv).rgb * w, w);
}
void main() {
    fragColour = 0.25 * (Tap(vUv - uTexel) + Tap(vUv + uTexel) +
                         Tap(vUv + vec2(uTexel.x, -uTexel.y)) + Tap(vUv + vec2(-uTexel.x, uTexel.y)));
}
)";

// A disc of the largest blur's radius: the centre, four reads at half the radius, eight at it.
constexpr const char* kBlur = R"(in vec2 vUv;
uniform sampler2D uColour;
uniform vec2 uRadius;
out vec4 fragColour;
vec4 Ring(vec2 r, vec2 s) {
    return texture(uColour, vUv + vec2(r.x, 0.0)) + texture(uColour, vUv - vec2(r.x, 0.0)) +
           texture(uColour, vUv + vec2(0.0, r.y)) + texture(uColour, vUv - vec2(0.0, r.y)) +
           texture(uColour, vUv + s) + texture(uColour, vUv - s) +
           texture(uColour, vUv + vec2(s.x, -s.y)) + texture(uColour, vUv + vec2(-s.x, s.y));
}
void main() {
    vec2 h = uRadius * 0.5;
    vec4 sum = texture(uColour, vUv) + texture(uColour, vUv + vec2(h.x, 0.0)) +
               texture(uColour, vUv - vec2(h.x, 0.0)) + texture(uColour, vUv + vec2(0.0, h.y)) +
               texture(uColour, vUv - vec2(0.0, h.y)) + Ring(uRadius, uRadius * 0.7071);
    fragColour = sum / 13.0;
}
)";

// The stretch: the sharp image and the blurred copy mixed by the pixel's own blur share. Where
// the copy holds next to no weight (only sharp things around) the sharp colour stands in. A
// pixel in focus reads nothing of the copy: the rasteriser skips the branch for a block of
// pixels that all leave it. At the frame's own size the 3D pass is read texel for texel, with
// no filtering to pay for.
constexpr const char* kCompose = R"(in vec2 vUv;
uniform sampler2D uColour;
uniform sampler2D uDepth;
uniform sampler2D uBlur;
out vec4 fragColour;
void main() {
#if SAME_SIZE
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 sharp = texelFetch(uColour, at, 0).rgb;
#else
    ivec2 at = ivec2(vUv * vec2(textureSize(uDepth, 0)));
    vec3 sharp = texture(uColour, vUv).rgb;
#endif
    float w = Share(texelFetch(uDepth, at, 0).r);
    vec3 colour = sharp;
    if (w > 0.004) {
        vec4 b = texture(uBlur, vUv);
        colour = mix(sharp, (b.rgb + sharp * 0.02) / (b.a + 0.02), w);
    }
    fragColour = vec4(colour, 1.0);
}
)";

void Filter(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Bind(GLenum unit, GLuint texture) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace

bool GlDepthOfField::Build(Program& p, const char* fragment, std::string& error,
                           const char* defines) {
    const std::string shared = kShare;
    p.id = gl::BuildProgram(defines, kVertex, (shared + fragment).c_str(), error);
    if (!p.id) return false;
    // Each sampler reads its unit for good (a program keeps its uniforms).
    glUseProgram(p.id);
    const char* samplers[] = {"uColour", "uDepth", "uBlur"};
    for (int unit = 0; unit < 3; ++unit) {
        const GLint at = glGetUniformLocation(p.id, samplers[unit]);
        if (at >= 0) glUniform1i(at, unit);
    }
    p.lens = glGetUniformLocation(p.id, "uLens");
    p.texel = glGetUniformLocation(p.id, "uTexel");
    p.radius = glGetUniformLocation(p.id, "uRadius");
    glUseProgram(0);
    return true;
}

bool GlDepthOfField::Init(std::string& error) {
    if (!Build(down_, kDown, error) || !Build(blur_, kBlur, error) ||
        !Build(compose_, kCompose, error, "#define SAME_SIZE 0\n") ||
        !Build(composeSameSize_, kCompose, error, "#define SAME_SIZE 1\n"))
        return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlDepthOfField::Release() {
    for (Program* p : {&down_, &blur_, &compose_, &composeSameSize_}) {
        if (p->id) glDeleteProgram(p->id);
        *p = {};
    }
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = 0;
    if (sceneFbo_) {
        glDeleteFramebuffers(1, &sceneFbo_);
        glDeleteFramebuffers(2, smallFbo_);
        const GLuint textures[] = {colour_, depth_, small_[0], small_[1]};
        glDeleteTextures(4, textures);
    }
    sceneFbo_ = colour_ = depth_ = 0;
    smallFbo_[0] = smallFbo_[1] = small_[0] = small_[1] = 0;
    width_ = height_ = smallW_ = smallH_ = 0;
}

void GlDepthOfField::Allocate(int width, int height) {
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenFramebuffers(2, smallFbo_);
        glGenTextures(1, &colour_);
        glGenTextures(1, &depth_);
        glGenTextures(2, small_);
    }
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Filter(GL_LINEAR);
    // Depth with stencil, as the other 3D targets: the rasteriser clears the pair at once.
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL,
                 GL_UNSIGNED_INT_24_8, nullptr);
    Filter(GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    smallW_ = std::max(1, (width + 3) / 4);
    smallH_ = std::max(1, (height + 3) / 4);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, small_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, smallW_, smallH_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        Filter(GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, smallFbo_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, small_[i], 0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    width_ = width;
    height_ = height;
    ++allocations_;
}

void GlDepthOfField::BindScene(int width, int height) {
    if (!sceneFbo_ || width != width_ || height != height_) Allocate(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
}

void GlDepthOfField::UseLens(const Program& p, const DepthOfField& dof) const {
    glUseProgram(p.id);
    float c0 = 0, c1 = 0;
    dof.DepthLine(c0, c1);
    if (p.lens >= 0) glUniform2f(p.lens, c0, c1);
}

void GlDepthOfField::DrawQuad() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void GlDepthOfField::Blur(const DepthOfField& dof) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, smallW_, smallH_);
    glBindFramebuffer(GL_FRAMEBUFFER, smallFbo_[0]);
    UseLens(down_, dof);
    glUniform2f(down_.texel, 1.0f / float(width_), 1.0f / float(height_));
    Bind(GL_TEXTURE1, depth_);
    Bind(GL_TEXTURE0, colour_);
    DrawQuad();

    glBindFramebuffer(GL_FRAMEBUFFER, smallFbo_[1]);
    glUseProgram(blur_.id);
    // The largest blur is a share of the shorter side, whatever size the 3D pass is drawn at.
    const float radius = DepthOfField::kLargestBlur * float(std::min(width_, height_));
    glUniform2f(blur_.radius, radius / float(width_), radius / float(height_));
    Bind(GL_TEXTURE0, small_[0]);
    DrawQuad();
}

void GlDepthOfField::Compose(const DepthOfField& dof, int width, int height) {
    glViewport(0, 0, width, height);
    UseLens(width == width_ && height == height_ ? composeSameSize_ : compose_, dof);
    Bind(GL_TEXTURE2, small_[1]);
    Bind(GL_TEXTURE1, depth_);
    Bind(GL_TEXTURE0, colour_);
    DrawQuad();
    // The units the renderer reads as its own are left as it expects them: nothing bound but 0.
    Bind(GL_TEXTURE2, 0);
    Bind(GL_TEXTURE1, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}

}  // namespace pr
