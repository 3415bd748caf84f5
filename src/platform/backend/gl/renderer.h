#pragma once
// The window backend's drawing of a FramePacket: the 3D scene (lit meshes, a shadow from the
// main light, world sprites, particle bursts) and then the HUD (images, texts) over it, into
// whatever framebuffer is bound. What to draw and in which order the packet says; this draws it.
// Split over renderer.cpp (set-up, textures), renderer_shadow.cpp, renderer_scene.cpp and
// renderer_hud.cpp.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/frame_costs.h"
#include "platform/backend/gl/gl_api.h"
#include "platform/components/widgets.h"
#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"
#include "platform/render/frame_packet.h"
#include "platform/services/graphics/image_files.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace pr {

class Logger;
class Material;
class ParticleField;
class ArtRegistry;
struct Mesh;
struct Sprite;

class SdlGlRenderer {
  public:
    SdlGlRenderer();
    ~SdlGlRenderer();
    SdlGlRenderer(const SdlGlRenderer&) = delete;
    SdlGlRenderer& operator=(const SdlGlRenderer&) = delete;

    bool Init(std::string& error);
    // Where sprite and texture files are read from (nothing is read when empty), and the app's
    // procedural art (null: only the backend's own shapes; not owned).
    void SetAssets(std::filesystem::path assetsRoot, const ArtRegistry* art) {
        images_ = ImageFiles(std::move(assetsRoot));
        art_ = art;
    }
    // Draws `packet` into the bound framebuffer of `width` x `height` pixels.
    void Draw(const FramePacket& packet, int width, int height);
    // The same frame in its passes, for a 3D pass drawn at another size than the HUD over it:
    // BeginFrame, DrawScenePass into the bound framebuffer of the scene's size, DrawHudPass
    // into the bound one of the window's size, EndFrame. `packet` outlives the frame's passes.
    void BeginFrame(const FramePacket& packet);
    void DrawScenePass(int width, int height);
    void DrawHudPass(int width, int height);
    void EndFrame();
    // Fills the bound framebuffer's `width` x `height` pixels with `texture`, stretched and
    // filtered (the 3D pass drawn at a smaller size, before the HUD goes over it).
    void DrawUpscaled(GLuint texture, int width, int height);
    void Shutdown();

    bool shadowsEnabled() const { return shadows_; }
    void SetShadows(bool on) { shadows_ = on; }
    size_t trianglesLastFrame() const { return triangles_; }
    // Debug: every shading feature off (flat colours, no shadow pass).
    void SetFloor(bool on) { floor_ = on; }
    // Debug: off, every mesh looks the shadow map up, whether a caster can darken it or not.
    void SetShadowCulling(bool on) { shadowCulling_ = on; }
    // Each phase finished before the next and timed into lastCosts() (not the present).
    void SetDetailTiming(bool on) { detailTiming_ = on; }
    const FrameCosts& lastCosts() const { return costs_; }

  private:
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        uint32_t version = 0;
        GLuint vao = 0, positions = 0, normals = 0, uvs = 0, colours = 0, indices = 0;
        GLsizei indexCount = 0;
        uint64_t shape = 0;  // which upload of positions and indices it holds (unique)
        bool hasColours = false;
        bool closed = false;  // only its outside shows: back faces may be culled
        uint64_t lastUsed = 0;
    };
    struct DrawItem {  // one of the packet's meshes, on the card
        const MeshDraw* draw;
        GpuMesh* mesh;  // null when it has nothing to draw
    };
    struct TextEntry {
        std::string text;
        int pixelSize = 0;
        bool bold = true;
        int wrapWidth = 0;
        Text::Align align = Text::Align::Centre;
        GLuint texture = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        bool grey = false;  // one channel on the card (gl::MakeTexture's `grey`)
        bool flat = false;  // so near one colour that it is drawn as `mean`, with no texture
        glm::vec4 mean{1};
        bool Made() const { return id || flat; }
    };

    // renderer.cpp
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    const Texture* SpriteTexture(const Sprite* sprite);
    const Texture* SurfaceTexture(const std::string& name);
    void PurgeUnused();

    // scene.cpp
    void DrawScene(int width, int height);
    // Puts the packet's meshes on the card (new ones, changed vertex data).
    void UploadMeshes();
    // Milliseconds since `since` (finishing the GL's work first when timing detail), and
    // `since` moved to now.
    double Lap(std::chrono::steady_clock::time_point& since) const;
    // The variant that draws `mat` (with its texture `tex`, grey or not, or none) under this
    // many lights, with the shadow map or without.
    int MeshKey(MaterialClass materialClass, const Texture* tex, bool shadow, int directional,
                int point) const;
    // Builds, before a new scene's first frame, the variants its meshes may need: each one's
    // under every count of point lights the camera may see and with or without the shadow.
    void PrepareVariants(const SceneSurfaces& scene);
    // `opaque`: drawn with depth writes (back faces of closed meshes are culled then).
    void DrawMeshItem(const DrawItem& item, bool opaque);
    void DrawParticles(const ParticleField& field, const glm::mat4& viewProj,
                       const glm::vec3& right, const glm::vec3& up);

    // shadow.cpp
    struct MapRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texels, x1 and y1 past the end
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    static MapRect Union(const MapRect& a, const MapRect& b);
    static bool Overlap(const MapRect& a, const MapRect& b);
    MapRect Whole() const { return {0, 0, shadowSize_, shadowSize_}; }
    bool InitShadowMaps();
    void DeleteShadowMaps();
    void RenderShadowMap();
    // The main light's view of this frame's casters; the last one while it still holds them.
    glm::mat4 FitShadowLight();
    // An item's bounds in the light's view: the texels of the map they cover (and a margin), and
    // their depths nearest and farthest from the light (its clip space, -1 to 1), from one pass
    // over the bounds' corners.
    struct LightExtent {
        MapRect rect;
        float nearest = 0, farthest = 0;
    };
    LightExtent Extent(const DrawItem& item, const glm::mat4& lightViewProj) const;
    MapRect Footprint(const DrawItem& item, const glm::mat4& lightViewProj) const {
        return Extent(item, lightViewProj).rect;
    }
    MapRect Footprint(const std::vector<const DrawItem*>& items,
                      const glm::mat4& lightViewProj) const;
    // Whether any of the item's bounds lies in the light's box.
    static bool InLightBox(const DrawItem& item, const glm::mat4& lightViewProj);
    // Notes where each caster of the map lies in the light's view, for MayBeShadowed.
    void NoteShadowVolumes(const glm::mat4& lightViewProj);
    // Whether a caster of the map may darken any of the item: false when its bounds lie beside
    // every caster's in the light's view, or nearer the light than all of those that overlap.
    bool MayBeShadowed(const DrawItem& item) const;
    // Sorts a caster into the still or the moving ones by what it was drawn as last.
    void SortCaster(const DrawItem& item);
    // Brings the still casters' map up to this frame's still casters and returns the part of
    // it that changed.
    MapRect UpdateStillMap(const glm::mat4& lightViewProj);
    void DrawCasters(const std::vector<const DrawItem*>& items);

    // hud.cpp
    void DrawHud();
    void DrawText(const HudText& text);
    // Sets the 2D program up for `q` with `texture` (0: white); with `drawQuad` also draws the
    // unit quad.
    void DrawFlat(const FlatQuad& q, GLuint texture, bool drawQuad = true);
    // The texture a quad of Texture mode shows (0 for the others).
    GLuint QuadTexture(const FlatQuad& q);
    // A text's lines are aligned within its picture as the text is within its rectangle.
    const TextEntry* TextTexture(Logger& log, const std::string& text, int pixelSize, bool bold,
                                 int wrapWidth, Text::Align align);
    SDL_Surface* RenderText(TTF_Font* font, const std::string& text, int wrapWidth,
                            Text::Align align, std::string& why);
    int Advance(TTF_Font* font, char32_t c);
    TTF_Font* Font(int pixelSize, bool bold);

    GLuint shadowProgram_ = 0;
    GLuint upscaleProgram_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;  // the map the shaders sample
    GLuint stillFbo_ = 0, stillTex_ = 0;    // the casters that stand still, alone
    int shadowSize_ = 1024;
    bool shadows_ = true;
    bool shadowValid_ = false;
    bool stillValid_ = false;
    uint64_t shadowKey_ = 0;   // of the casters and light the sampled map holds
    glm::mat4 stillLight_{1};  // the light's view the still casters' map was drawn in
    // What decides a caster's shadow: the same pose draws the same texels into a map.
    struct CasterPose {
        const GpuMesh* mesh = nullptr;  // only compared, never followed
        uint64_t shape = 0;             // the mesh's upload of positions and indices
        glm::mat4 model{1};
        static CasterPose Of(const DrawItem& item) {
            return {item.mesh, item.mesh->shape, item.draw->model};
        }
        bool operator==(const CasterPose&) const = default;
    };
    struct CasterState {  // what a caster was last drawn as, to tell when it moves
        CasterPose pose;
        uint64_t changed = 0;  // the last frame it moved in; 0: never seen moving
        uint64_t seen = 0;
    };
    std::unordered_map<const void*, CasterState> casters_;
    struct HeldCaster {  // a caster as the still casters' map holds it
        CasterPose pose;
        MapRect rect;  // the texels it may cover
        uint64_t stamp = 0;
    };
    std::unordered_map<const void*, HeldCaster> held_;
    uint64_t heldStamp_ = 0;
    std::vector<const DrawItem*> stillCasters_, movingCasters_, joining_, redrawn_;
    struct ShadowVolume {   // a caster's bounds in the light's view: what it can darken
        MapRect rect;       // its texels in the map
        float nearest = 0;  // its depth nearest the light (the light's clip space, -1 to 1)
    };
    std::vector<ShadowVolume> shadowVolumes_;
    MapRect movingRect_;  // where the moving casters were drawn into the sampled map
    bool lightFitted_ = false;
    glm::mat4 lightViewProj_{1};
    glm::vec3 lightDir_{0};
    float lightRadius_ = 0;
    uint64_t shapes_ = 0;  // uploads of mesh shapes so far
    bool floor_ = false;
    bool shadowCulling_ = true;
    bool detailTiming_ = false;
    FrameCosts costs_;
    glm::mat4 shadowMatrix_{1};
    Texture white_;
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<std::string, Texture> surfaces_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<uint64_t, TextEntry> texts_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, int> advances_;  // a font's and a character's, in pixels
    const FramePacket* packet_ = nullptr;         // the one being drawn
    // The packet's meshes, one for each. Casters out of the camera's view still cast into it,
    // and the shadow map keeps them while they lie in the light's box, so that turning the
    // camera redraws nothing.
    std::vector<DrawItem> items_;
    std::vector<float> particleVertices_;
    uint64_t frame_ = 0;
    size_t triangles_ = 0;
    ImageFiles images_;
    const ArtRegistry* art_ = nullptr;
    bool ttfStarted_ = false;
    struct MeshUniforms {
        GLint model, viewProj, normalMat, shadowMat, colour, tex, tiling, gloss, metal, camPos, sky,
            ground, lightPos, lightColour, shadowMap, texel;
    };
    struct MeshProgram {
        GLuint id = 0;
        MeshUniforms u{};
        uint64_t frameSet = 0;  // the frame whose shared uniforms it holds
    };
    struct ShadowUniforms {
        GLint model, viewProj;
    } su_{};
    struct FlatUniforms {
        GLint mvp, tex, colour, sizePx, radiusPx, softPx, gradient, colors, colorAnchors, alphas,
            alphaAnchors, colorCount, alphaCount, fill, fillAmount, grey;
    };
    struct FlatProgram {
        GLuint id = 0;
        FlatUniforms u{};
    };
    // Shader variants, made when a scene arrives (and on first use for what it did not hold
    // then): the software rasteriser runs every branch of a shader, so each feature a draw does
    // not need is compiled out.
    // | directional lights << 4 | point lights << 8 (directional ones come first)
    // | kPointHighlights: the point lights' highlights too (mirror-like surfaces)
    // | kSatin: lit wholly at the vertices, highlight and reflection included
    // | kGreyTexture: the texture holds its grey in one channel
    // | kFlatTexture: a texture so near one colour that its mean stands in for it
    enum MeshFeature {
        kTextured = 1,
        kUnlit = 2,
        kShadow = 4,
        kMatte = 8,
        kPointHighlights = 4096,
        kSatin = 8192,
        kGreyTexture = 16384,
        kFlatTexture = 32768
    };
    enum FlatFeature { kRounded = 1, kGradient = 2, kFill = 4, kGrey = 8, kSoftDot = 16 };
    MeshProgram* MeshVariant(int key);
    FlatProgram* FlatVariant(int key);
    std::unordered_map<int, MeshProgram> meshPrograms_;
    std::unordered_map<int, FlatProgram> flatPrograms_;
    std::string shaderError_;
    struct SceneUniforms {
        glm::mat4 viewProj{1};
        glm::vec3 camPos{0}, sky{0}, ground{0};
    } sceneUniforms_;
};

}  // namespace pr
