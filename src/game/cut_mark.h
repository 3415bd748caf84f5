#pragma once
// CutMark: the line a blade leaves on a surface. While `blade` cuts within `reach` of the
// surface's meshes, the mark grows along its path: a thin strip laid on the surface (lifted by
// `lift`, `width` wide), drawn by a MeshRenderer the mark adds to its own object. A mark with a
// `source` records nothing: when it is enabled it lays the path the source recorded on its own
// surface, keeping the points within `reach` of it, so a cut drawn on one model shows on the
// model that replaces it (the pieces of a cut coating). A mark shows only while its surface
// does; one that is not a child of its surface is its sibling and follows it, so a piece that
// moves away takes its part of the line along.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class GameObject;
class TypeRegistry;
class MeshRenderer;
struct Mesh;
}  // namespace pr

namespace pr::game {

class CutMark : public Component {
  public:
    Ref<GameObject> blade;    // the point that cuts (its position)
    Ref<GameObject> surface;  // the object whose meshes (its own and its children's) are cut
    Ref<CutMark> source;      // else: the mark whose path this one lays on its surface
    // When set, the line grows only while the blade's Animator plays this state: a blade that
    // comes in or leaves over the surface marks nothing.
    std::string cuttingState;
    Colour color{0.16f, 0.13f, 0.12f, 1};
    float width = 0.03f;
    float lift = 0.004f;
    float reach = 0.05f;
    float step = 0.02f;  // the blade moves this far before the line grows again

    // World points of the blade's path on the surface, in the order it passed them.
    const std::vector<Vector3>& path() const { return path_; }
    // Points of the strip: the path points this mark lays on its surface.
    size_t markedPoints() const { return laid_.size(); }

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

  private:
    bool wasCutting_ = false;  // the blade played the cutting state in the last frame
    struct Laid {
        Vector3 at, normal;  // on the surface, in this object's space
    };
    bool Lay(Vector3 worldPoint);
    void Follow();
    void Rebuild();
    void Extend();
    void PutPoint(Mesh& m, size_t i) const;

    std::vector<Vector3> path_;
    std::vector<Laid> laid_;
    Ref<MeshRenderer> renderer_;
};

void RegisterCutMark(TypeRegistry& registry);

}  // namespace pr::game
