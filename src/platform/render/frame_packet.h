#pragma once
// One frame as a renderer needs it, taken from a World by FrameBuilder: the camera, the meshes
// the camera can see (opaque ones in the order to draw them, front to back, then the
// transparent ones with the world sprites, back to front), the shadow casters out of view, up
// to four lights, and the HUD's quads and texts in drawing order. Nothing here knows a
// graphics API; a renderer reads the packet and draws it. The packet's lists keep their
// storage from frame to frame.
//
// Pointers into the world (renderers, meshes, materials, sprites, texts, particles) stay valid
// until the world next changes: a packet is drawn in the frame it was built in.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/components/widgets.h"
#include "platform/core/math/colour.h"
#include "platform/render/depth_of_field.h"
#include "platform/render/material_class.h"

namespace pr {

class Logger;
class MeshRenderer;
class ParticleField;
struct Mesh;
struct Sprite;

// A mesh's corners in its own space.
struct Bounds {
    glm::vec3 min{0}, max{0};
    glm::vec3 Corner(int c) const {  // c from 0 to 7
        return {(c & 1) ? max.x : min.x, (c & 2) ? max.y : min.y, (c & 4) ? max.z : min.z};
    }
};

struct MeshDraw {
    const MeshRenderer* renderer = nullptr;  // who it is, frame to frame (only compared)
    std::shared_ptr<Mesh> mesh;
    const Material* material = nullptr;  // may be null: white, the standard look
    MaterialClass materialClass = MaterialClass::Glossy;
    glm::mat4 model{1};
    Bounds bounds;
    float depth = 0;  // along the view axis: the farthest corner (opaque), the centre (others)
    bool castShadows = true;
};

// A quad in clip space: a HUD image or text, a world sprite, or (drawn by the renderer) the
// particles. `mvp` takes the unit quad, (0, 0) to (1, 1), to clip space.
struct FlatQuad {
    enum class Mode : uint8_t { Texture, Rounded, SoftDot };
    glm::mat4 mvp{1};
    Colour colour = Colour::White();
    Mode mode = Mode::Texture;
    const Sprite* sprite = nullptr;  // the texture (Texture mode; none: white)
    glm::vec2 sizePx{0};             // Rounded: the rectangle in pixels
    float radiusPx = 0;              // Rounded: corner radius, pixels (a pill: very large)
    float softPx = 0;                // Rounded: width of the soft edge, pixels
    int fill = 0;                    // 0 none, else 1 + Image::FillMethod
    float fillAmount = 1;
    float grey = 0;                                  // how far towards grey (disabled buttons)
    const Material* material = nullptr;              // a gradient's stops
    GradientShader gradient = GradientShader::None;  // from `material`'s shader
};

// Whether any of the unit quad that `mvp` places may lie on the screen (one reaching behind the
// eye is left to the renderer's clipping).
bool QuadOnScreen(const glm::mat4& mvp);

// The sprite shapes drawn as rounded rectangles at their real size: "rounded" (corners of
// `cornerRadius` points) and "pill" (fully round ends).
bool IsRoundedShape(const std::string& shape, float& cornerRadius, bool& pill);

// A HUD text: the renderer rasterises it and then places the picture in its box (Place).
struct HudText {
    const std::string* text = nullptr;  // the Text component's own string
    int pixelSize = 0;                  // rasterised at the drawable's pixels
    bool bold = true;
    int wrapWidth = 0;  // pixels; 0: no wrapping
    Text::Align alignment = Text::Align::Centre;
    glm::mat4 model{1};         // the element's turn about its pivot, in points
    glm::vec2 min{0}, size{0};  // the element's box, in points
    Colour colour = Colour::Black();
    float grey = 0;
    bool shadow = false;  // light text keeps a faint shadow to stay readable on the scene

    // The quad of the text's picture (`width` x `height` pixels) in its box, at whole pixels;
    // `shadow` true: the quad of its shadow, a little down and to the right.
    glm::mat4 Place(const glm::mat4& ortho, float pixelScale, int width, int height,
                    bool shadow) const;
};

struct HudDraw {
    enum class Kind : uint8_t { Quad, Text };
    Kind kind = Kind::Quad;
    FlatQuad quad;  // Kind::Quad
    HudText text;   // Kind::Text
};

// A transparent thing, in the order drawn: a mesh (index into FramePacket::meshes) or a world
// sprite (index into FramePacket::sprites).
struct TransparentDraw {
    bool sprite = false;
    uint32_t index = 0;
};

struct FrameLights {
    static constexpr int kMax = 4;
    int count = 0;
    int directional = 0;  // the first `directional` lights; the point lights follow
    int shadow = -1;      // the main light, which casts the shadow (the first directional one)
    // Directional: (towards the light, 0); point: (position, 1).
    std::array<glm::vec4, kMax> position{};
    // Colour times intensity, and the range.
    std::array<glm::vec4, kMax> colour{};
};

// Every surface a scene may show, for a renderer to prepare its shader variants before the
// scene's first frame: renderers hidden now included.
struct SceneSurfaces {
    struct Surface {
        MaterialClass materialClass = MaterialClass::Glossy;
        const Material* material = nullptr;
    };
    std::vector<Surface> surfaces;
    int directionalLights = 0;  // enabled ones, at most four
    int pointLights = 0;        // enabled ones, at most the slots the directional ones leave
};

struct FramePacket {
    int width = 1, height = 1;  // the drawable, pixels
    float pixelScale = 1;       // pixels per screen point
    Logger* log = nullptr;      // the world's: what the renderer cannot draw is said there
    // The frame's game time: the step it took (a backend without a sound device mixes that
    // much sound) and the time it ended at.
    float deltaTime = 0;
    double time = 0;
    double buildMs = 0;  // wall time the packet took to build, for the frame's cost split

    bool hasCamera = false;
    Colour background{0.55f, 0.75f, 0.9f, 1};
    glm::vec3 cameraPosition{0};
    glm::mat4 cameraWorld{1};  // its columns: right, up, forward, position
    glm::mat4 view{1}, viewProj{1};
    // The first active post-processing volume's, for the main camera; off without one.
    DepthOfField depthOfField;

    // Meshes in the order the world holds them: the drawn ones and the casters out of view.
    std::vector<MeshDraw> meshes;
    std::vector<uint32_t> opaque;         // drawn, front to back (by their farthest corner)
    std::vector<uint32_t> casters;        // opaque ones that cast, in the world's order
    std::vector<uint32_t> unseenCasters;  // out of view, opaque, casting: their shadow may show
    std::vector<FlatQuad> sprites;
    std::vector<TransparentDraw> transparent;  // back to front, by sorting order first
    const ParticleField* particles = nullptr;

    FrameLights lights;

    glm::mat4 ortho{1};  // HUD points to clip space
    std::vector<HudDraw> hud;

    // Set in the first packet of a world or of a newly loaded scene, else unchanged and stale.
    bool newScene = false;
    SceneSurfaces scene;
};

}  // namespace pr
