/*
 * Builds a small scene in code and registers the component types the demos use. The cube's
 * SquareWalker starts a routine in OnStart, and that routine moves the cube a little each frame,
 * suspending between steps, for as long as it is kept running.
 */
#include "app/demos/demo_scene.h"

#include <cstdio>

#include "app/demos/controller_demos.h"
#include "app/demos/tween_showcase.h"
#include "platform/components/renderers.h"
#include "platform/world/world.h"

namespace pr::app {

namespace {
// Walks its object around a square, one side a second, and says where it got to.
class SquareWalker : public Component {
  public:
    float side = 2;
    float secondsPerSide = 1;

  protected:
    void OnStart() override { StartRoutine(Walk()); }

  private:
    Routine Walk() {
        // The corners are computed once, when the routine begins, so a later change of `side` has
        // no effect, while `secondsPerSide` is read again each frame.
        const Vector3 corners[] = {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}};
        for (int lap = 0;; ++lap) {
            for (int c = 0; c < 4; ++c) {
                const Vector3 from = corners[c], to = corners[(c + 1) % 4];
                for (float t = 0; t < 1;) {
                    // Clamping to 1 makes the last step land exactly on the corner and ends the
                    // loop: at one second a side, frames of 0.4 s give 0.4, 0.8, 1.
                    t = std::min(1.0f, t + Time::deltaTime() / secondsPerSide);
                    transform().SetLocalPosition(Vector3::Lerp(from, to, t));
                    co_await NextFrame();
                }
                char line[96];
                // The fourth side ends at corner 0, still reported under the lap it closes; laps
                // are counted from 1.
                std::snprintf(line, sizeof line,
                              "walker reached corner %d of lap %d at (%.1f, %.1f, %.1f)",
                              (c + 1) % 4, lap + 1, to.x, to.y, to.z);
                Log::Info(line);
                co_await WaitSeconds(0.25f);
            }
        }
    }
};
}  // namespace

void RegisterDemoTypes(TypeRegistry& registry) {
    TweenShowcase::Register(registry);
    RegisterControllerDemoTypes(registry);
    registry.Register<SquareWalker>("SquareWalker")
        .Field("side", &SquareWalker::side)
        .Field("secondsPerSide", &SquareWalker::secondsPerSide);
}

Result<void> BuildDemoScene(World& world, int) {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.transform().SetPosition({1, 4, -4});
    // The aim is the middle of the default square, which spans 0 to 2 in x and z.
    cam.transform().LookAt({1, 0, 1});
    cam.AddComponent<Camera>().isMain = true;
    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    GameObject& cube = world.CreateObject("Walker");
    auto& r = cube.AddComponent<MeshRenderer>();
    r.mesh = MeshBuilder::Box({0.5f, 0.5f, 0.5f});
    r.material().SetColor({0.9f, 0.4f, 0.2f, 1});
    cube.AddComponent<SquareWalker>();
    return {};
}

}  // namespace pr::app
