/*
 * Draws a frame packet with OpenGL and owns the GL objects this takes. Init builds the fixed
 * programs, the commonest variants and the shared quad and particle buffers; after that, meshes,
 * textures and shader variants are made at first use and kept in maps. A frame runs BeginFrame,
 * the scene pass, the HUD pass and EndFrame, either through Draw at one size or step by step, with
 * DrawUpscaled stretching a smaller scene before the HUD. The frame counter stamps cache entries,
 * and PurgeUnused lets old ones go by it. All of it needs the context current, Shutdown included.
 */
#include "platform/backend/gl/renderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "platform/backend/gl/builtin_shapes.h"
#include "platform/backend/gl/shaders.h"
#include "platform/components/renderers.h"
#include "platform/services/graphics/art_registry.h"
#include "platform/services/graphics/mesh.h"
#include "platform/services/particles.h"

namespace pr {

namespace {

// How far apart (of 255) a surface tile's values may lie for its mean to stand in for it.
constexpr int kFlatTileSpread = 16;

// The 3D pass drawn smaller, stretched over the frame: one filtered read a pixel. (A scaled
// framebuffer blit costs the software rasteriser about a tenth more.)
constexpr const char* kUpscaleVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPos.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Alpha is written as 1 whatever the scene's texture holds, so the stretched picture is opaque.
constexpr const char* kUpscaleFragment = R"(in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColour;
void main() {
    fragColour = vec4(texture(uTex, vUv).rgb, 1.0);
}
)";

// A variant's switches as the lines its shader sources are compiled after.
std::string Defines(std::initializer_list<std::pair<const char*, int>> values) {
    // Switches that are off are written too: {"UNLIT", 0} becomes the line "#define UNLIT 0".
    std::string out;
    for (const auto& [name, value] : values)
        out += std::string("#define ") + name + " " + std::to_string(value) + "\n";
    return out;
}

}  // namespace

SdlGlRenderer::SdlGlRenderer() = default;
// After an explicit Shutdown this second call finds the maps empty and the ids zero. Without one,
// the context must still be current here.
SdlGlRenderer::~SdlGlRenderer() {
    Shutdown();
}

bool SdlGlRenderer::Init(std::string& error) {
    shadowProgram_ =
        gl::BuildProgram("", gl::shaders::kShadowVertex, gl::shaders::kShadowFragment, error);
    if (!shadowProgram_) return false;
    // Filled by position, so the order of the names has to follow the order of the struct's
    // fields.
    su_ = {glGetUniformLocation(shadowProgram_, "uModel"),
           glGetUniformLocation(shadowProgram_, "uViewProj")};
    upscaleProgram_ = gl::BuildProgram("", kUpscaleVertex, kUpscaleFragment, error);
    if (!upscaleProgram_) return false;
    // Its one sampler reads unit 0 for good: a program keeps its uniforms, and the scaled frame's
    // draw then asks the driver nothing by name.
    glUseProgram(upscaleProgram_);
    glUniform1i(glGetUniformLocation(upscaleProgram_, "uTex"), 0);
    glUseProgram(0);
    // The commonest variants are made now, so that a broken shader shows at start-up; so are
    // the 2D ones a level needs only later (particles, greyed buttons), so that the frame they
    // first show in does not wait for the compiler.
    if (!MeshVariant(kTextured | (1 << 4)) || !MeshVariant(kUnlit) || !FlatVariant(0) ||
        !FlatVariant(kRounded) || !FlatVariant(kSoftDot) || !FlatVariant(kGrey) ||
        !FlatVariant(kRounded | kGrey)) {
        // The variants leave the driver's log in shaderError_ and return only a null pointer, so
        // the text is passed on from there.
        error = shaderError_;
        return false;
    }

    // A unit quad, (0, 0) to (1, 1), for images, sprites and text.
    const float quad[] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1,
                          0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1};
    // Each vertex is five floats, x y z u v, with u v equal to x y. The stride is thus 20 bytes
    // and the uv starts at byte 12. The two triangles are listed in full, six vertices with no
    // index buffer.
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    // The quad has no colours of its own: with the array off, a shader that reads attribute 2 gets
    // one constant value for all vertices.
    glDisableVertexAttribArray(2);

    // Particles: position, uv, colour per vertex, six vertices a particle.
    glGenVertexArrays(1, &particleVao_);
    // Nine floats a vertex make a stride of 36 bytes: position at 0, uv at 12, colour at 20. Only
    // the layout is set here; the buffer gets no data yet.
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    // Room for a full field, 54 floats a particle, so that filling it up to its capacity does not
    // reallocate in the middle of a frame.
    particleVertices_.reserve(ParticleField::kCapacity * 6 * 9);

    // Shadows are optional: when their maps cannot be made the renderer goes on without them, and
    // Init still succeeds.
    if (!InitShadowMaps()) shadows_ = false;

    const unsigned char white[] = {255, 255, 255, 255};
    white_ = {gl::MakeTexture(1, 1, white, false, false), 1, 1};

    // A failure here does not fail Init. The flag records whether Shutdown owes a matching
    // TTF_Quit.
    if (TTF_Init() == 0) ttfStarted_ = true;
    return true;
}

// Maps are cleared and ids zeroed as their objects go, so a repeated call does not delete an id
// that the GL may since have given to something else.
void SdlGlRenderer::Shutdown() {
    for (auto& [key, m] : meshes_) {
        const GLuint buffers[] = {m.positions, m.normals, m.uvs, m.colours, m.indices};
        glDeleteBuffers(5, buffers);
        glDeleteVertexArrays(1, &m.vao);
    }
    meshes_.clear();
    // Entries without a texture, such as flat surfaces or pictures that could not be made, hold id
    // 0, which glDeleteTextures ignores.
    for (auto* cache : {&sprites_, &surfaces_})
        for (auto& [key, t] : *cache) glDeleteTextures(1, &t.id);
    sprites_.clear();
    surfaces_.clear();
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
    texts_.clear();
    // Fonts have to be closed before TTF_Quit ends the library they belong to.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    if (white_.id) glDeleteTextures(1, &white_.id);
    white_ = {};
    DeleteShadowMaps();
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    for (auto& [key, p] : meshPrograms_)
        if (p.id) glDeleteProgram(p.id);
    meshPrograms_.clear();
    for (auto& [key, p] : flatPrograms_)
        if (p.id) glDeleteProgram(p.id);
    flatPrograms_.clear();
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    if (upscaleProgram_) glDeleteProgram(upscaleProgram_);
    shadowProgram_ = upscaleProgram_ = 0;
    quadVbo_ = particleVbo_ = quadVao_ = particleVao_ = 0;
}

// Finds or builds the mesh program for a key that packs feature bits with two counts: bits 4 to 7
// hold the directional lights and bits 8 to 11 the point lights, 0 to 15 each. Init's kTextured |
// (1 << 4) thus asks for a textured surface under one directional light and no point lights.
SdlGlRenderer::MeshProgram* SdlGlRenderer::MeshVariant(int key) {
    auto it = meshPrograms_.find(key);
    // A variant that failed stays in the map with id 0, so it gives null at once and is not
    // compiled again every frame.
    if (it != meshPrograms_.end()) return it->second.id ? &it->second : nullptr;
    const auto on = [key](int feature) { return (key & feature) ? 1 : 0; };
    const std::string defines = Defines({{"TEXTURED", on(kTextured)},
                                         {"UNLIT", on(kUnlit)},
                                         {"SHADOW", on(kShadow)},
                                         {"MATTE", on(kMatte)},
                                         {"SATIN", on(kSatin)},
                                         {"DIRECTIONAL_LIGHTS", (key >> 4) & 15},
                                         {"POINT_LIGHTS", (key >> 8) & 15},
                                         {"POINT_HIGHLIGHTS", on(kPointHighlights)},
                                         {"GREY_TEXTURE", on(kGreyTexture)},
                                         {"FLAT_TEXTURE", on(kFlatTexture)}});
    // The entry is made before the build, so that a failure is remembered as well.
    MeshProgram& p = meshPrograms_[key];
    ++costs_.programs;
    // The sheen text goes in with the defines, which puts it after the version line and the
    // switches in both stages.
    p.id = gl::BuildProgram(defines + gl::shaders::kMeshSheen, gl::shaders::kMeshVertex,
                            gl::shaders::kMeshFragment, shaderError_);
    if (!p.id) return nullptr;
    const auto m = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    // Filled by position: a uniform added here must take the same place in the struct. One that a
    // variant does not use comes back as -1, which the glUniform calls ignore.
    p.u = {m("uModel"),    m("uViewProj"),    m("uNormalMat"), m("uShadowMat"),
           m("uColour"),   m("uTex"),         m("uTiling"),    m("uGloss"),
           m("uMetal"),    m("uCamPos"),      m("uSky"),       m("uGround"),
           m("uLightPos"), m("uLightColour"), m("uShadowMap"), m("uTexel")};
    return &p;
}

// Works as MeshVariant does, failures kept included, but its key holds feature bits only.
// MAX_STOPS is the same for every variant and comes from the shared constant.
SdlGlRenderer::FlatProgram* SdlGlRenderer::FlatVariant(int key) {
    auto it = flatPrograms_.find(key);
    if (it != flatPrograms_.end()) return it->second.id ? &it->second : nullptr;
    const auto on = [key](int feature) { return (key & feature) ? 1 : 0; };
    const std::string defines = Defines({{"ROUNDED", on(kRounded)},
                                         {"GRADIENT", on(kGradient)},
                                         {"FILL", on(kFill)},
                                         {"GREY", on(kGrey)},
                                         {"SOFT_DOT", on(kSoftDot)},
                                         {"MAX_STOPS", gl::shaders::kMaxGradientStops}});
    FlatProgram& p = flatPrograms_[key];
    ++costs_.programs;
    p.id = gl::BuildProgram(defines, gl::shaders::kFlatVertex, gl::shaders::kFlatFragment,
                            shaderError_);
    if (!p.id) return nullptr;
    const auto f = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    // Here too the names stand in the order of the struct's fields, and unused ones give -1.
    p.u = {f("uMvp"),          f("uTex"),    f("uColour"),       f("uSizePx"),
           f("uRadiusPx"),     f("uSoftPx"), f("uGradient"),     f("uColors"),
           f("uColorAnchors"), f("uAlphas"), f("uAlphaAnchors"), f("uColorCount"),
           f("uAlphaCount"),   f("uFill"),   f("uFillAmount"),   f("uGrey")};
    return &p;
}

void SdlGlRenderer::Draw(const FramePacket& packet, int width, int height) {
    BeginFrame(packet);
    DrawScenePass(width, height);
    DrawHudPass(width, height);
    EndFrame();
}

void SdlGlRenderer::BeginFrame(const FramePacket& packet) {
    // Raised before anything is drawn, so that what the frame touches is stamped with its own
    // number.
    ++frame_;
    // Only a pointer is kept: the packet has to outlive the frame, up to EndFrame.
    packet_ = &packet;
    // Cleared before PrepareVariants, so that costs counted there belong to this frame.
    costs_ = {};
    if (packet.newScene) PrepareVariants(packet.scene);
}

void SdlGlRenderer::DrawScenePass(int width, int height) {
    glViewport(0, 0, width, height);
    DrawScene(width, height);
}

void SdlGlRenderer::DrawHudPass(int width, int height) {
    // Set again because the scene may have been drawn at another size.
    glViewport(0, 0, width, height);
    auto lap = std::chrono::steady_clock::now();
    DrawHud();
    costs_.hud = Lap(lap);
}

// Stretches the texture over the whole viewport: the vertex shader maps the quad's 0 to 1 onto -1
// to 1. Depth test, blending and culling are turned off and not restored, so whatever draws next
// must set the state it needs.
void SdlGlRenderer::DrawUpscaled(GLuint texture, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(upscaleProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

void SdlGlRenderer::EndFrame() {
    if (frame_ % 300 == 0) PurgeUnused();
    packet_ = nullptr;
}

// Gives the milliseconds since the last lap and moves `since` on, so that laps in a row measure
// adjoining stretches.
double SdlGlRenderer::Lap(std::chrono::steady_clock::time_point& since) const {
    if (!detailTiming_) return 0;
    // GL calls only queue work; waiting for it to finish puts its cost into this lap. As that
    // stalls the frame, it is done only with detailed timing on.
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - since).count();
    since = now;
    return ms;
}

// Returns the GL copy of a mesh, uploading only what has changed; null for a mesh with no
// positions or no indices.
SdlGlRenderer::GpuMesh* SdlGlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
    GpuMesh& g = meshes_[mesh.get()];
    g.lastUsed = frame_;
    // The map is keyed by address, and a new mesh can be given a freed one's address. The weak
    // pointer tells them apart, so that the old buffers do not pass for the new mesh's.
    const bool same = !g.source.expired() && g.source.lock() == mesh;
    if (same && g.version == mesh->version && g.vao) return &g;
    auto started = std::chrono::steady_clock::now();
    ++costs_.meshUploads;
    const size_t n = mesh->positions.size();
    // Positions and indices change shape only when the mesh is rebuilt; colours change while
    // painting, so a version bump with the same vertex count only refreshes the colours.
    const bool colourOnly = same && g.vao && GLsizei(mesh->indices.size()) == g.indexCount &&
                            mesh->colours.size() == n && g.hasColours;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.positions);
        glGenBuffers(1, &g.normals);
        glGenBuffers(1, &g.uvs);
        glGenBuffers(1, &g.colours);
        glGenBuffers(1, &g.indices);
    }
    // The vertex array records the attribute setup and the index buffer binding made below, so it
    // has to be bound first.
    glBindVertexArray(g.vao);
    if (!colourOnly) {
        glBindBuffer(GL_ARRAY_BUFFER, g.positions);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(Vector3)), mesh->positions.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, g.normals);
        if (mesh->normals.size() == n) {
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(Vector3)), mesh->normals.data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        } else {
            glDisableVertexAttribArray(1);
            // With the array off the shader reads this constant instead: a mesh without a normal
            // for every vertex is lit as if it faced straight up.
            glVertexAttrib3f(1, 0, 1, 0);
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.uvs);
        if (mesh->uvs.size() == n) {
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(Vector2)), mesh->uvs.data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
        } else {
            glDisableVertexAttribArray(2);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        g.indexCount = GLsizei(mesh->indices.size());
        // A new number for each upload of geometry; a refresh of colours alone keeps the old one,
        // as the shape has not changed.
        g.shape = ++shapes_;
        g.closed = mesh->closed;
    }
    // Colours count only when there is one for every vertex; a partial list is ignored, as reading
    // past its end would be.
    g.hasColours = mesh->colours.size() == n;
    if (g.hasColours) {
        glBindBuffer(GL_ARRAY_BUFFER, g.colours);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(Colour)), mesh->colours.data(),
                     GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Colour), nullptr);
    } else {
        glDisableVertexAttribArray(3);
    }
    // Unbound so that a later index buffer binding does not change this mesh's array.
    glBindVertexArray(0);
    // Held weakly: the cache does not keep a mesh alive, and PurgeUnused can see that it has gone.
    g.source = mesh;
    g.version = mesh->version;
    costs_.uploads += Lap(started);
    return &g;
}

// Never returns null: white stands in for no sprite and for a picture that could not be made, so
// callers can bind the result as it is.
const SdlGlRenderer::Texture* SdlGlRenderer::SpriteTexture(const Sprite* sprite) {
    if (!sprite) return &white_;
    const std::string& key = sprite->file.empty() ? sprite->shape : sprite->file;
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second.id ? &it->second : &white_;
    ++costs_.textures;
    Texture t;
    Picture pic;
    std::string why;  // the scene loader has said what is wrong with a file; white stands in
    // A sprite with a file is read from it; otherwise the built-in shapes are tried first, then
    // the game's own art, if there is any.
    const bool made = sprite->file.empty() ? art::PaintBuiltInShape(sprite->shape, pic) ||
                                                 (art_ && art_->PaintShape(sprite->shape, pic))
                                           : images_.Read(sprite->file, pic, why);
    if (made)
        t = {gl::MakeTexture(pic.width, pic.height, pic.rgba.data(), false, true), pic.width,
             pic.height};
    // A failure is stored as well, so the file is not read again each time the sprite is drawn.
    auto& slot = sprites_[key];
    slot = t;
    return t.id ? &slot : &white_;
}

// Unlike SpriteTexture this returns null when there is nothing to show, which leaves the surface
// untextured. The game's art is asked first, then the image files.
const SdlGlRenderer::Texture* SdlGlRenderer::SurfaceTexture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = surfaces_.find(name);
    if (it != surfaces_.end()) return it->second.Made() ? &it->second : nullptr;
    ++costs_.textures;
    Texture t;
    Picture pic;
    // Surfaces are sampled on every pixel they cover, which is much of a lit pixel's cost. A
    // tile whose texels all lie within a few levels of each other (a faint mottle) is drawn as
    // its mean colour instead: no pixel then moves by more than those few levels. A grey one
    // (most tiles are) keeps one channel, which the rasteriser reads a quarter as much of.
    const auto make = [](int w, int h, const unsigned char* rgba) {
        // A flat tile gets no GL texture: its id stays 0 and the mean carries the colour. Red from
        // 100 to 116 is within the 16 allowed; 117 would make it a real texture.
        if (const auto mean = gl::FlatColour(w, h, rgba, kFlatTileSpread)) {
            Texture t{0, w, h};
            t.flat = true;
            t.mean = {(*mean)[0], (*mean)[1], (*mean)[2], (*mean)[3]};
            return t;
        }
        const bool grey = gl::IsOpaqueGrey(w, h, rgba);
        // The grey flag is kept with the texture, because a one-channel one has to be read as .rrr
        // in the shader.
        return Texture{gl::MakeTexture(w, h, rgba, true, true, grey), w, h, grey};
    };
    std::string why;  // a surface neither painted nor read stays untextured
    if ((art_ && art_->PaintSurface(name, pic)) || images_.Read(name, pic, why))
        t = make(pic.width, pic.height, pic.rgba.data());
    auto& slot = surfaces_[name];
    slot = t;
    return t.Made() ? &slot : nullptr;
}

void SdlGlRenderer::PurgeUnused() {
    // Meshes and texts not drawn for a while (an old scene's, a finished label) are let go.
    const uint64_t old = frame_ > 600 ? frame_ - 600 : 0;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh whose owner has dropped it goes at once, however lately it was drawn.
        if (it->second.lastUsed < old || it->second.source.expired()) {
            const GLuint buffers[] = {it->second.positions, it->second.normals, it->second.uvs,
                                      it->second.colours, it->second.indices};
            glDeleteBuffers(5, buffers);
            glDeleteVertexArrays(1, &it->second.vao);
            // erase returns the next entry, so the loop steps on only when nothing was removed.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    // These entries are erased without any GL call.
    for (auto it = casters_.begin(); it != casters_.end();)
        it = it->second.seen < old ? casters_.erase(it) : std::next(it);
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed < old) {
            glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pr
