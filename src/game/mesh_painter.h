#pragma once
// MeshPainter: paints the vertex colours of a target's mesh where this object passes, so a
// paint sphere sweeping over a pipe leaves fresh paint behind it. The target's mesh is copied
// the first time (shared meshes stay untouched), its vertex colours start at `baseColor`, and
// every frame the vertices within `radius` (world units) of this object blend towards `color`.
// Only a move of the painter repaints; a still painter costs nothing. A vertex colour's alpha is
// how much of a textured material shows there: painting with alpha 0 strips the texture off
// (rust brushed down to the metal), with alpha 1 it tints the texture (fresh paint on metal).
//
// A sweep paints by height instead of by passing: the target's vertices below a front that
// follows this object's height take the paint, those above it keep `baseColor`. The front is
// at the target's bottom while this object stands at `sweepFrom` and past its top at `sweepTo`
// (heights in the target's own space), so the look is set anew from where the painter is now:
// it goes back down with the painter, and the whole target takes the paint only at `sweepTo`.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "platform/world/world_pose.h"

namespace pr {
class GameObject;
class TypeRegistry;
class MeshRenderer;
struct Mesh;
}  // namespace pr

namespace pr::game {

class MeshPainter : public Component {
  public:
    Ref<GameObject> target;  // an object with a MeshRenderer (or one among its children)
    std::string targetName;  // else the first object of this name in the scene
    Colour color{0.12f, 0.45f, 0.95f, 1};
    Colour baseColor = Colour::White();
    float radius = 0.3f;
    float softness = 0.5f;        // share of the radius over which the paint fades out
    bool includeChildren = true;  // paint every mesh under the target
    bool sweep = false;
    float sweepFrom = 0;
    float sweepTo = 1;
    float sweepEdge = 0.1f;  // height over which the front fades, in the target's space
    // False: passing over the target paints nothing; only PaintBetween and PaintAll do.
    bool paintOnPass = true;

    // Vertices painted so far, over every target mesh (for tests and tuning).
    size_t paintedVertices() const { return painted_; }
    void PaintNow();
    // Gives every vertex of the target the paint colour at once: the finish of a job whose
    // strokes leave spots that the painter never passed over.
    void PaintAll();
    // Paints the part of the target whose height (in the target's space) lies between the two
    // shares of its height, 0 its lowest vertex and 1 its highest, fading out over `sweepEdge`
    // beyond them; paint already there stays.
    void PaintBetween(float lowShare, float highShare);
    // How far the target's vertices are from `baseColor` towards `color`, on average: 0 none of
    // the paint, 1 the paint everywhere. What the player sees of the job.
    float Coverage();
    // Paints the lowest `share` of the target's vertices, from its bottom up, the front fading
    // over `sweepEdge` across the height where that share ends; paint already there stays.
    void PaintLowestShare(float share);

  protected:
    void OnEnable() override;
    void OnLateUpdate() override;

  private:
    // The heights of one target mesh's vertices in the target's space. A sweep moves on every
    // frame of a drag, and the pipe stands still under it: they are worked out again only when
    // the mesh (a new one, or its version moved by anyone else) or a pose under them changed.
    struct MeshHeights {
        Ref<MeshRenderer> renderer;
        std::weak_ptr<const Mesh> mesh;
        uint32_t version = 0;
        WorldPose pose;
        std::vector<float> heights;
    };

    void Prepare(MeshRenderer& r);
    GameObject* Target();
    // The target's lowest and highest vertex heights in its own space; false without vertices.
    bool TargetHeights(GameObject& t, float& low, float& high);
    // Sets each vertex to baseColor blended towards color by weight(height in the target).
    template <class Weight>
    void PaintByHeight(GameObject& t, Weight&& weight, bool keepPaint);
    void Sweep();
    Vector3 lastAt_{1e30f, 1e30f, 1e30f};
    size_t painted_ = 0;
    Ref<GameObject> heightsOf_;
    WorldPose heightsSpace_;
    std::vector<MeshHeights> heights_;  // the target's meshes, in ForEachRenderer's order
};

void RegisterMeshPainter(TypeRegistry& registry);

}  // namespace pr::game
