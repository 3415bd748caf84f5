#pragma once
// Takes a FramePacket from a World, the rules of the look that need no graphics API:
//  - culling: a mesh whose bounding sphere lies outside the main camera's view is not drawn
//    (an opaque one that casts is kept as a caster out of view); the HUD's quads that lie wholly
//    off the screen are left out too;
//  - lights: the directional ones first (the first of them is the main light and casts the
//    shadow), then the point lights whose range reaches into the view; of more than the four
//    slots take, the nearest to the camera win; the chosen keep the world's order;
//  - material classes (ClassOf);
//  - order: opaque meshes front to back by their farthest corner (so that the depth test spares
//    the shading of what is hidden); transparent meshes and world sprites by sorting order,
//    then back to front;
//  - depth of field: the first active post-processing volume's, when it has one;
//  - the HUD: canvases by sorting order, each in hierarchy order (a parent under its children),
//    with the drop shadows of panels, pressed and disabled buttons, fills and texts.
// The builder keeps its lists and every mesh's bounds from frame to frame, so a steady frame
// allocates nothing.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/frame_packet.h"

namespace pr {

class World;
class Camera;
class Canvas;
class GameObject;
class Light;
class PostProcessVolume;
class SpriteRenderer;
struct Frustum;

class FrameBuilder {
  public:
    // The packet of `world`'s current frame for a drawable of `width` x `height` pixels, with
    // `pixelScale` pixels per screen point.
    void Build(World& world, int width, int height, float pixelScale, FramePacket& out);
    // Only the frame's game time, for a backend that draws nothing.
    static void TakeTime(const World& world, FramePacket& out);

  private:
    struct CachedBounds {
        std::weak_ptr<Mesh> source;
        uint32_t version = 0;
        Bounds bounds;
    };

    // scene
    void SetCamera(const Camera& camera, FramePacket& out) const;
    void TakeDepthOfField(const World& world, const Camera& camera, FramePacket& out);
    void CollectMeshes(const World& world, const Frustum& frustum, FramePacket& out);
    void CollectSprites(const World& world, FramePacket& out);
    void Sort(FramePacket& out) const;
    // Null for a mesh with nothing to draw.
    const Bounds* BoundsOf(const std::shared_ptr<Mesh>& mesh);
    void ForgetGoneMeshes();
    void ListSurfaces(const World& world, FramePacket& out);

    // lights
    void ChooseLights(const World& world, const Frustum& frustum, FramePacket& out);

    // HUD
    void CollectHud(const World& world, FramePacket& out);
    void AddUiObject(const GameObject& o, const Canvas& canvas, glm::vec2 scale, int depth,
                     bool disabled, FramePacket& out);
    static void AddQuad(const FlatQuad& q, FramePacket& out);

    std::unordered_map<const Mesh*, CachedBounds> bounds_;
    uint32_t world_ = 0, loads_ = 0;  // the world and scene load of the last packet
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<SpriteRenderer*> spriteRenderers_;
    struct SpriteKey {
        int order;  // the sprite's sorting order
        float depth;
    };
    std::vector<SpriteKey> spriteKeys_;  // of FramePacket::sprites, one each
    std::vector<Light*> lights_;
    std::vector<PostProcessVolume*> volumes_;
    struct PointLight {
        const Light* light;
        float distance;  // squared, from the camera
        int order;       // in the world
    };
    std::vector<PointLight> points_;
    std::vector<Canvas*> canvases_;
};

}  // namespace pr
