#pragma once
// MeshPainter: paints the vertex colours of a target's mesh where this object passes, so a
// paint sphere sweeping over a pipe leaves fresh paint behind it. The target's mesh is copied
// the first time (shared meshes stay untouched), its vertex colours start at `baseColor`, and
// every frame the vertices within `radius` (world units) of this object blend towards `color`.
// Only a move of the painter repaints; a still painter costs nothing. A vertex colour's alpha is
// how much of a textured material shows there: painting with alpha 0 strips the texture off
// (rust brushed down to the metal), with alpha 1 it tints the texture (fresh paint on metal).

#include <string>

#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class GameObject;
class TypeRegistry;
class MeshRenderer;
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

    // Vertices painted so far, over every target mesh (for tests and tuning).
    size_t paintedVertices() const { return painted_; }
    void PaintNow();
    // Gives every vertex of the target the paint colour at once: the finish of a job whose
    // strokes leave spots that the painter never passed over.
    void PaintAll();

  protected:
    void OnEnable() override;
    void OnLateUpdate() override;

  private:
    void Prepare(MeshRenderer& r);
    Vector3 lastAt_{1e30f, 1e30f, 1e30f};
    size_t painted_ = 0;
};

void RegisterMeshPainter(TypeRegistry& registry);

}  // namespace pr::game
