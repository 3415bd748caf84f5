#pragma once
// SuperCamera: a mouse-driven orbit camera. The left button orbits about a pivot, the middle
// button pans, the wheel zooms towards the pivot within limits, a double click sets the pivot on
// what is under the pointer, and a key returns the main camera to its starting pose. Orbit and
// pan move this component's transform; zoom and reset move the main camera; the two coincide
// when the component sits on the main camera's object.

#include <string>

#include "platform/components/renderers.h"
#include "platform/core/input.h"
#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "platform/world/game_object.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::controllers {

class SuperCamera : public Component {
  public:
    static constexpr int kOrbitButton = 0;
    static constexpr int kPanButton = 2;

    Ref<GameObject> pivot;  // initial pivot, and the fallback of a double click on nothing
    Key resetShortcut = Key::Space;
    float rotationSensibility = 10;  // degrees per 100 pixels of drag (0 to 100)
    bool invertRotationX = false;
    bool invertRotationY = false;
    float translationSensibility = 10;  // units per 100 pixels of drag (0 to 100)
    bool invertTranslationX = false;
    bool invertTranslationY = false;
    float zoomMax = 2;             // the nearest a zoom step may come to the pivot
    float zoomMin = 20;            // the farthest a zoom step may go from it
    float wheelSensibility = 10;   // 0 to 100
    float delayDoubleClic = 0.2f;  // seconds

    Vector3 pivotPosition() const { return pivotPos; }
    bool firstClickPending() const { return firstClic; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    // The main camera, looked up again only when the one found before is gone or off: the
    // lookup walks the scene.
    Camera* MainCamera();
    void Zoom(Camera& main, float wheel);
    void DoubleClick(Camera& main);
    void Drag(Camera& main, Vector3 pointer, bool pressed);

    std::string resetShortcutName_;  // the key as a scene names it; empty: keep resetShortcut
    Vector3 oldCamPos{};
    Rotation oldCamRot{};
    Vector3 oldMousePos{};
    float timeDoubleClic = 0;
    bool firstClic = false;
    Vector3 pivotPos{};
    Ref<Camera> main_;
    bool ready_ = false;  // start-up found a pivot and a main camera
};

}  // namespace pr::controllers
