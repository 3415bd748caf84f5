// A tool's shadow only while the tool is in the camera's view: parked out of the picture it
// casts none on what the camera sees.

#include "game/shadow_in_view.h"

#include <gtest/gtest.h>

#include "fixtures/test_world.h"
#include "game/register_types.h"
#include "platform/components/renderers.h"
#include "platform/world/world.h"

namespace pr::game {
namespace {

// Moves a tool around a fixed camera, steps one frame per position, and checks that the shadow
// flag on its mesh follows whether a sphere around the tool is in view. The mesh sits on a child,
// so the component has to reach renderers below its own object. The rows share one world, so
// casting must also come back after it was turned off.
TEST(ShadowInView, TheMeshesCastWhileTheSphereAroundThemIsInView) {
    World world(pr::testing::QuietWorldSettings("shadow_in_view"));
    world.MakeCurrent();
    RegisterGameTypes(world.types());
    world.input().SetScreenSize(540, 960);
    GameObject& cam = world.CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -5});
    cam.AddComponent<Camera>().isMain = true;
    GameObject& tool = world.CreateObject("Tool");
    GameObject& part = world.CreateObject("Part", &tool);
    MeshRenderer& mesh = part.AddComponent<MeshRenderer>();
    mesh.mesh = MeshBuilder::Box({0.2f, 0.2f, 0.2f});
    ShadowInView& shadow = tool.AddComponent<ShadowInView>();
    shadow.radius = 0.5f;
    struct Case {
        const char* where;
        Vector3 at;
        bool casts;
    } cases[] = {
        {"in the middle of the view", {0, 0, 0}, true},
        {"far above it", {0, 20, 0}, false},
        {"behind the camera", {0, 0, -10}, false},
        {"just over the top edge, its sphere still in view", {0, 3.1f, 0}, true},
        {"back in view", {0.5f, 0.5f, 1}, true},
    };
    for (const Case& c : cases) {
        tool.transform().SetPosition(c.at);
        world.Step(1.0f / 60);
        EXPECT_EQ(mesh.castShadows, c.casts) << c.where;
        EXPECT_EQ(shadow.casting(), c.casts) << c.where;
    }
}

}  // namespace
}  // namespace pr::game
