/*
 * Drives an orbit camera from the mouse and one key. OnStart records the pivot point and the main
 * camera's pose and sets ready_, without which OnUpdate does nothing. Each frame OnUpdate handles
 * reset, zoom, click timing and drag in that order. They meet in pivotPos: Zoom moves along the
 * line to it, Drag orbits about it and DoubleClick replaces it.
 */
#include "controllers/super_camera.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/services/physics/physics.h"
#include "platform/world/transform.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::controllers {

namespace {
std::string PointText(Vector3 p) {
    char text[96];
    // Very large coordinates are cut off at the buffer's size; the text stays terminated.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
    return text;
}
}  // namespace

void SuperCamera::OnStart() {
    Logger& log = world().log();
    const std::string who = "SuperCamera on " + gameObject().name();
    if (!resetShortcutName_.empty()) {
        const Key k = KeyFromName(resetShortcutName_);
        if (k == Key::None)
            log.Write(LogLevel::Error, who + ": unknown reset key \"" + resetShortcutName_ +
                                           "\", keeping " + std::string(KeyName(resetShortcut)));
        else
            resetShortcut = k;
    }
    const GameObject* p = pivot.get();
    const Camera* main = MainCamera();
    // Without either there is nothing to orbit about or nothing to move: stay inert.
    if (!p) log.Write(LogLevel::Error, who + ": no pivot");
    if (!main) log.Write(LogLevel::Error, who + ": no main camera");
    if (!p || !main) return;
    // The pivot is copied as a point, so an object that moves later is not followed; a double
    // click on nothing reads its position again.
    pivotPos = p->transform().position();
    oldCamPos = main->transform().position();
    oldCamRot = main->transform().rotation();
    ready_ = true;
}

Camera* SuperCamera::MainCamera() {
    Camera* c = main_.get();
    if (!c || !c->isActiveAndEnabled()) {
        // May find nothing; the empty result is stored and the lookup runs again on the next call.
        c = Camera::main();
        main_ = c;
    }
    return c;
}

void SuperCamera::OnUpdate() {
    Camera* main = ready_ ? MainCamera() : nullptr;
    if (!main) return;
    const InputState& in = world().input();
    if (in.GetKeyDown(resetShortcut)) {
        main->transform().SetPosition(oldCamPos);
        main->transform().SetRotation(oldCamRot);
    }
    if (const float s = in.GetAxis("Mouse ScrollWheel"); s != 0) Zoom(*main, s);
    const bool pressedOrbit = in.GetMouseButtonDown(kOrbitButton);
    bool doubleClicked = false;
    if (pressedOrbit) {
        // A second press while the first is pending makes the pair. The flag is cleared, so a
        // third press starts a new pair instead of counting as another double click.
        if (firstClic) {
            firstClic = false;
            DoubleClick(*main);
            doubleClicked = true;
        } else {
            firstClic = true;
            timeDoubleClic = static_cast<float>(world().clock().time);
        }
    }
    // The expiry check comes after the press test, so a second press in the first frame past
    // the delay still counts.
    if (!doubleClicked && firstClic &&
        static_cast<float>(world().clock().time) - timeDoubleClic > delayDoubleClic)
        firstClic = false;
    if (in.GetMouseButton(kOrbitButton) || in.GetMouseButton(kPanButton)) {
        world().input().SetCursorVisible(false);
        // The last argument marks the frame of a press, in which Drag only records the pointer.
        Drag(*main, in.mousePosition(), pressedOrbit || in.GetMouseButtonDown(kPanButton));
    } else {
        world().input().SetCursorVisible(true);
    }
}

void SuperCamera::Zoom(Camera& main, float wheel) {
    Transform& t = main.transform();
    const Vector3 dir = (pivotPos - t.position()).Normalized();
    // A wheel value of 1 with a sensibility of 10 moves 0.5 units towards the pivot; a negative
    // value moves away from it.
    const Vector3 candidate = t.position() + dir * (wheel / 20 * wheelSensibility);
    // The test is on the position after the step. With limits of 2 and 20, a step that would end
    // 1.8 from the pivot leaves the camera where it is.
    const float distance = Vector3::Distance(candidate, pivotPos);
    // Out of range: this step is dropped, not clamped.
    if (distance >= zoomMax && distance <= zoomMin) t.SetPosition(candidate);
}

void SuperCamera::DoubleClick(Camera& main) {
    RaycastHit hit;
    const Ray ray = main.ScreenPointToRay(world().input().mousePosition());
    if (world().physics().Raycast(ray, hit)) {
        pivotPos = hit.point;
        world().log().Write(LogLevel::Info, PointText(hit.point));
    } else {
        // The pointer hit nothing: go back to the pivot object where it is now. If that object is
        // gone, the current point stays.
        const GameObject* p = pivot.get();
        if (p) pivotPos = p->transform().position();
        world().log().Write(LogLevel::Info, "reset Pivot");
    }
}

void SuperCamera::Drag(Camera& main, Vector3 m, bool pressed) {
    if (!pressed) {
        Transform& t = transform();
        const float dx = m.x - oldMousePos.x, dy = m.y - oldMousePos.y;
        // Panning wins when both buttons are held.
        if (world().input().GetMouseButton(kPanButton)) {
            const float kx = invertTranslationX ? 1.0f : -1.0f;
            const float ky = invertTranslationY ? 1.0f : -1.0f;
            // With the default sensibility of 10, dragging 50 pixels to the right moves 5 units
            // along the object's own negative x, so the scene seems to follow the pointer.
            t.Translate({kx * translationSensibility * dx / 100, 0, 0}, pr::Space::Self);
            t.Translate({0, ky * translationSensibility * dy / 100, 0}, pr::Space::Self);
        } else {
            const float kx = invertRotationX ? -1.0f : 1.0f;
            const float ky = invertRotationY ? -1.0f : 1.0f;
            // 50 pixels at a sensibility of 10 turn by 5 degrees about the world's vertical
            // through the pivot.
            t.RotateAround(pivotPos, Vector3::Up(), dx * kx * rotationSensibility / 100);
            // The right axis is read after the turn above, so on the main camera's own object the
            // tilt uses the axis already turned. The divisor of -100 reverses the sign: 50 pixels
            // give -5 degrees.
            t.RotateAround(pivotPos, main.transform().right(),
                           dy * ky * rotationSensibility / -100);
        }
    }
    // Stored on the press as well; otherwise the first step of a drag would be measured from where
    // the previous drag ended, and the view would jump.
    oldMousePos = m;
}

// The scene's resetShortcut is bound to the key's name, not to the Key itself; OnStart converts
// it, so a name changed after that has no effect.
void SuperCamera::Register(TypeRegistry& r) {
    r.Register<SuperCamera>("SuperCamera")
        .Field("pivot", &SuperCamera::pivot)
        .Field("resetShortcut", &SuperCamera::resetShortcutName_)
        .Field("rotationSensibility", &SuperCamera::rotationSensibility)
        .Field("invertRotationX", &SuperCamera::invertRotationX)
        .Field("invertRotationY", &SuperCamera::invertRotationY)
        .Field("translationSensibility", &SuperCamera::translationSensibility)
        .Field("invertTranslationX", &SuperCamera::invertTranslationX)
        .Field("invertTranslationY", &SuperCamera::invertTranslationY)
        .Field("zoomMax", &SuperCamera::zoomMax)
        .Field("zoomMin", &SuperCamera::zoomMin)
        .Field("wheelSensibility", &SuperCamera::wheelSensibility)
        .Field("delayDoubleClic", &SuperCamera::delayDoubleClic);
}

}  // namespace pr::controllers
