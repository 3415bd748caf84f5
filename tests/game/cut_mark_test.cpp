// CutMark: a line that grows where the blade passes over the surface and nowhere else, laid on
// the surface; a mark with a source lays the same path on its own surface and moves with it.

#include "game/cut_mark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fixtures/test_world.h"
#include "game/register_types.h"
#include "platform/components/animator.h"
#include "platform/components/renderers.h"
#include "platform/world/game_object.h"
#include "platform/world/world.h"

using namespace pr;
using namespace pr::game;

namespace {
constexpr float kRadius = 0.1f;

struct Fixture {
    Fixture() {
        world = std::make_unique<World>(pr::testing::QuietWorldSettings("cut_mark"));
        RegisterGameTypes(world->types());
        // A straight pipe along +y from 0 to 2, its front towards -z.
        GameObject& pipe = world->CreateObject("pipe");
        GameObject& model = world->CreateObject("model");
        model.transform().SetParent(&pipe.transform());
        model.AddComponent<MeshRenderer>().mesh =
            MeshBuilder::Tube({{0, 0, 0}, {0, 2, 0}}, {{0, kRadius}, {1, kRadius}}, 20, 16, false);
        bladeObject = &world->CreateObject("blade");
        bladeObject->transform().SetPosition({0, 3, -1});
        GameObject& markObject = world->CreateObject("mark");
        markObject.transform().SetParent(&pipe.transform());
        mark = &markObject.AddComponent<CutMark>();
        mark->blade = Ref<GameObject>(bladeObject);
        mark->surface = Ref<GameObject>(&pipe);
        world->Step(kDt);
    }
    // The blade goes to `at` and the frame runs.
    void BladeAt(Vector3 at) {
        bladeObject->transform().SetPosition(at);
        world->Step(kDt);
    }
    const Mesh& MeshOf(const CutMark& m) const {
        return *m.gameObject().GetComponent<MeshRenderer>()->mesh;
    }
    static constexpr float kDt = 1.0f / 60;
    std::unique_ptr<World> world;
    GameObject* bladeObject = nullptr;
    CutMark* mark = nullptr;
};
}  // namespace

TEST(CutMark, GrowsOnlyWhereTheBladeTouchesTheSurfaceAndLiesOnIt) {
    Fixture f;
    // Coming in from afar: nothing to mark.
    for (float z : {-1.0f, -0.6f, -0.3f}) f.BladeAt({0, 1.8f, z});
    EXPECT_EQ(f.mark->markedPoints(), 0u);
    EXPECT_TRUE(f.MeshOf(*f.mark).indices.empty());
    // Down the front of the pipe, just off its skin.
    for (int i = 0; i <= 10; ++i) f.BladeAt({0, 1.8f - 0.1f * float(i), -(kRadius + 0.01f)});
    EXPECT_EQ(f.mark->markedPoints(), 11u);
    const size_t grown = f.MeshOf(*f.mark).indices.size();
    EXPECT_EQ(grown, 10u * 6);  // two triangles between each pair of points
    // A blade that stands still or moves less than a step adds nothing.
    f.BladeAt({0, 0.8f, -(kRadius + 0.01f)});
    f.BladeAt({0.005f, 0.8f, -(kRadius + 0.01f)});
    EXPECT_EQ(f.mark->markedPoints(), 11u);
    // Leaving the surface ends the line.
    f.BladeAt({0, 0.5f, -0.5f});
    EXPECT_EQ(f.mark->markedPoints(), 11u);
    // The strip lies on the skin, lifted a little, across the path (along x) and `width` wide.
    const Mesh& m = f.MeshOf(*f.mark);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vector3 p = m.positions[i];
        EXPECT_NEAR(std::hypot(p.x, p.z), kRadius + f.mark->lift, 0.004f) << i;
        EXPECT_LT(m.normals[i].z, -0.9f) << "facing out of the pipe, towards the blade";
    }
    EXPECT_NEAR(Vector3::Distance(m.positions[0], m.positions[1]), f.mark->width, 0.002f);
}

// With a cutting state, a blade over the surface marks only while its Animator plays that state.
TEST(CutMark, ACuttingStateLimitsTheLineToWhileTheBladePlaysIt) {
    Fixture f;
    auto controller = std::make_shared<AnimatorController>();
    AnimatorParameter cut;
    cut.name = "Cut";
    controller->parameters.push_back(cut);
    AnimatorState idle, cutting;
    idle.name = "Idle";
    cutting.name = "Cut";
    idle.clip = cutting.clip = std::make_shared<AnimationClip>();
    AnimatorTransition toCut;
    toCut.to = "Cut";
    toCut.conditions.push_back({"Cut", AnimatorCondition::Mode::If});
    idle.transitions.push_back(toCut);
    controller->states = {idle, cutting};
    controller->defaultState = "Idle";
    Animator& animator = f.bladeObject->AddComponent<Animator>();
    animator.controller = controller;
    f.mark->cuttingState = "Cut";
    for (int i = 0; i <= 3; ++i) f.BladeAt({0, 1.8f - 0.1f * float(i), -(kRadius + 0.01f)});
    EXPECT_EQ(f.mark->markedPoints(), 0u);
    animator.SetBool("Cut", true);
    for (int i = 4; i <= 7; ++i) f.BladeAt({0, 1.8f - 0.1f * float(i), -(kRadius + 0.01f)});
    EXPECT_EQ(f.mark->markedPoints(), 4u);
}

TEST(CutMark, AMarkWithASourceLaysItsPathOnItsOwnSurfaceAndMovesWithIt) {
    Fixture f;
    for (int i = 0; i <= 10; ++i) f.BladeAt({0, 1.8f - 0.1f * float(i), -(kRadius + 0.01f)});
    ASSERT_EQ(f.mark->path().size(), 11u);
    // A shell around the upper half only, as a piece of a coating that replaces the pipe.
    GameObject& parent = f.world->CreateObject("ripped");
    parent.SetActive(false);
    GameObject& piece = f.world->CreateObject("piece");
    piece.transform().SetParent(&parent.transform());
    piece.AddComponent<MeshRenderer>().mesh = MeshBuilder::Tube(
        {{0, 1.2f, 0}, {0, 2, 0}}, {{0, kRadius + 0.02f}, {1, kRadius + 0.02f}}, 10, 16, false);
    GameObject& copyObject = f.world->CreateObject("pieceMark");
    copyObject.transform().SetParent(&parent.transform());
    CutMark& copy = copyObject.AddComponent<CutMark>();
    copy.surface = Ref<GameObject>(&piece);
    copy.source = Ref<CutMark>(f.mark);
    parent.SetActive(true);
    f.world->Step(Fixture::kDt);
    // The points of the path over the shell (y 1.2 to 1.8), laid on its larger radius.
    EXPECT_EQ(copy.markedPoints(), 7u);
    const Mesh& m = f.MeshOf(copy);
    ASSERT_FALSE(m.positions.empty());
    EXPECT_NEAR(std::hypot(m.positions[2].x, m.positions[2].z), kRadius + 0.02f + copy.lift,
                0.004f);
    // The piece flies off and its part of the line goes with it.
    piece.transform().SetLocalPosition({-5, 0, 0});
    f.world->Step(Fixture::kDt);
    const Vector3 world = copyObject.transform().TransformPoint(m.positions[2]);
    EXPECT_NEAR(world.x, -5, copy.width);
    // The source's own line is untouched.
    EXPECT_EQ(f.mark->markedPoints(), 11u);
}

// The line grows a segment at a time as the blade moves; it must come out as the strip laid from
// the whole path at once, joints included (each one turns with the segment after it).
TEST(CutMark, AStripGrownPointByPointIsTheStripLaidAtOnce) {
    Fixture f;
    // Down the front of the pipe while swinging around it, so that every joint bends.
    for (int i = 0; i <= 30; ++i) {
        const float angle = 0.6f * std::sin(0.7f * float(i));
        const float r = kRadius + 0.01f;
        f.BladeAt({r * std::sin(angle), 1.9f - 0.05f * float(i), -r * std::cos(angle)});
    }
    ASSERT_EQ(f.mark->markedPoints(), 31u);
    // Beside the grown mark, laid from its path on the same pipe in one go when enabled.
    GameObject& holder = f.world->CreateObject("holder");
    holder.SetActive(false);
    holder.transform().SetParent(&f.mark->gameObject().parent()->transform());
    GameObject& copyObject = f.world->CreateObject("laidAtOnce");
    copyObject.transform().SetParent(&holder.transform());
    CutMark& copy = copyObject.AddComponent<CutMark>();
    copy.surface = Ref<GameObject>(f.world->Find("model"));
    copy.source = Ref<CutMark>(f.mark);
    holder.SetActive(true);
    f.world->Step(Fixture::kDt);
    ASSERT_EQ(copy.markedPoints(), 31u);
    const Mesh& grown = f.MeshOf(*f.mark);
    const Mesh& laid = f.MeshOf(copy);
    ASSERT_EQ(grown.positions.size(), laid.positions.size());
    ASSERT_EQ(grown.normals.size(), laid.normals.size());
    EXPECT_EQ(grown.indices, laid.indices);
    for (size_t i = 0; i < grown.positions.size(); ++i) {
        EXPECT_LT(Vector3::Distance(grown.positions[i], laid.positions[i]), 1e-6f) << i;
        EXPECT_LT(Vector3::Distance(grown.normals[i], laid.normals[i]), 1e-6f) << i;
    }
}

// On a squashed or stretched surface the blade marks it exactly when it comes within `reach`
// of it in the world, however far that is in the surface's own space.
TEST(CutMark, ReachIsInTheWorldOnASurfaceScaledUnevenly) {
    const Vector3 scales[] = {{1, 1, 0.5f}, {2, 0.5f, 3}, {0.25f, 1, 1}, {1, 1, 1}};
    for (const Vector3& s : scales) {
        for (float share : {0.8f, 1.2f}) {
            SCOPED_TRACE(::testing::Message()
                         << s.x << "," << s.y << "," << s.z << " at " << share);
            Fixture f;
            f.world->Find("model")->transform().SetLocalScale(s);
            const float skin = kRadius * s.z;  // the pipe's front, towards -z
            f.BladeAt({0, 0.5f * s.y, -(skin + share * f.mark->reach)});
            EXPECT_EQ(f.mark->markedPoints(), share < 1 ? 1u : 0u);
        }
    }
}
