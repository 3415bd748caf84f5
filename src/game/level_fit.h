#pragma once
// LevelFit: how the level fits the object it restores, written by the art script beside the
// object's models (art/objects/NAME/level_fit.json). When the scene is created, before any
// level component starts, it mounts the pipe on the bike where its header meets the engine,
// lays the knife's cut and the brush's strokes along the pipe, sizes the stand's clamp to it and
// gives the paint sweep the pipe's height. The level's numbers (taps, stroke ends, drags) do not
// depend on it.

#include <string>
#include <vector>

#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class Animator;
class GameObject;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class MainManager;
class MeshPainter;

class LevelFit : public Component {
  public:
    static constexpr int kExecutionOrder = -100;  // before everything it fits

    std::string objectName;
    // The knife's cut, from the header down: (share of the cut's time, x, y, z) for each key.
    std::vector<float> knifePath;
    Vector3 brushBottom{0.06f, 0.45f, -0.3f};  // where a stroke turns at the muffler
    Vector3 brushTop{0.4f, 1.6f, -0.25f};      // and near the header
    float paintHeight = 2.2f;                  // the sweep's top: the pipe's height
    float paintLean = 0.55f;                   // x per share of the sweep, low on the pipe
    float paintLateLean = 0.25f;               // and at its top
    Vector3 bikeMount{9.25f, 1.55f, 0.5f};     // the pipe's place on the bike
    float clampScale = 1;                      // the stand's clamp round the pipe

    Ref<MainManager> mainManager;
    Ref<Animator> knife;
    Ref<Animator> brush;
    Ref<MeshPainter> painter;
    Ref<GameObject> pipeBike;
    Ref<GameObject> clamp;

    static void Register(TypeRegistry& registry);

  protected:
    void OnCreate() override;

  private:
    void FitKnife(Animator& a) const;
    void FitBrush(Animator& a) const;
};

}  // namespace pr::game
