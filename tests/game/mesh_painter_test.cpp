// MeshPainter: fresh paint where the painter passes, nothing elsewhere, shared meshes untouched.

#include "game/mesh_painter.h"

#include <gtest/gtest.h>

#include "fixtures/test_world.h"
#include "game/register_types.h"
#include "platform/components/renderers.h"
#include "platform/world/world.h"

using namespace pr;
using namespace pr::game;

namespace {
struct Fixture {
    Fixture() {
        world = std::make_unique<World>(pr::testing::QuietWorldSettings("mesh_painter"));
        RegisterGameTypes(world->types());
        GameObject& pipe = world->CreateObject("pipeWorkPlanStripped");
        renderer = &pipe.AddComponent<MeshRenderer>();
        // A straight pipe along +y from 0 to 2.
        renderer->mesh =
            MeshBuilder::Tube({{0, 0, 0}, {0, 2, 0}}, {{0, 0.1f}, {1, 0.1f}}, 20, 8, false);
        shared = renderer->mesh;
        GameObject& ball = world->CreateObject("PaintBall");
        painter = &ball.AddComponent<MeshPainter>();
        painter->targetName = "pipeWorkPlanStripped";
        painter->radius = 0.3f;
        painter->softness = 0;
        painter->color = {0, 0, 1, 1};
    }
    void PaintAt(Vector3 p) {
        painter->transform().SetPosition(p);
        world->Step(1.0f / 60);
    }
    size_t Blue(float yLo, float yHi) const {
        size_t n = 0;
        const Mesh& m = *renderer->mesh;
        for (size_t i = 0; i < m.positions.size(); ++i)
            if (m.positions[i].y >= yLo && m.positions[i].y <= yHi && m.colours[i].b > 0.99f &&
                m.colours[i].r < 0.01f)
                ++n;
        return n;
    }
    std::unique_ptr<World> world;
    MeshRenderer* renderer = nullptr;
    MeshPainter* painter = nullptr;
    std::shared_ptr<Mesh> shared;
};
}  // namespace

TEST(MeshPainter, PaintsOnlyWithinItsRadiusOnACopyOfTheMesh) {
    Fixture f;
    const uint32_t version = f.shared->version;
    f.PaintAt({0, 1, 0});
    ASSERT_NE(f.renderer->mesh, f.shared) << "the shared mesh must stay untouched";
    EXPECT_TRUE(f.shared->colours.empty());
    EXPECT_EQ(f.shared->version, version);
    const Mesh& m = *f.renderer->mesh;
    ASSERT_EQ(m.colours.size(), m.positions.size());
    EXPECT_GT(f.Blue(0.75f, 1.25f), 0u);
    EXPECT_EQ(f.Blue(0, 0.6f), 0u);
    EXPECT_EQ(f.Blue(1.4f, 2), 0u);
    EXPECT_EQ(f.painter->paintedVertices(), f.Blue(0, 2));
}

TEST(MeshPainter, ASweepPaintsTheWholePipeAndAStillPainterChangesNothing) {
    Fixture f;
    for (float y = 0; y <= 2.0f; y += 0.1f) f.PaintAt({0, y, 0});
    const Mesh& m = *f.renderer->mesh;
    EXPECT_EQ(f.Blue(0, 2), m.positions.size());
    const uint32_t version = m.version;
    f.PaintAt({0, 2.0f, 0});
    EXPECT_EQ(f.renderer->mesh->version, version) << "no repaint without a move";
}

TEST(MeshPainter, NoTargetOrAnUnknownNamePaintsNothing) {
    Fixture f;
    f.painter->targetName = "no such object";
    f.PaintAt({0, 1, 0});
    EXPECT_EQ(f.renderer->mesh, f.shared);
    EXPECT_EQ(f.painter->paintedVertices(), 0u);
}

TEST(MeshPainter, TheRadiusIsInWorldUnitsOnAScaledTarget) {
    Fixture f;
    f.renderer->transform().SetLocalScale({2, 2, 2});  // the pipe now runs from y 0 to 4
    f.PaintAt({0, 2, 0});                              // its middle, local y = 1
    EXPECT_GT(f.Blue(0.9f, 1.1f), 0u);
    EXPECT_EQ(f.Blue(0, 0.8f), 0u);  // 0.2 local = 0.4 world away: beyond the 0.3 radius
}

// Sweeping by height: the look is set from where the painter is now, so it falls back when the
// painter goes down, and only the top of the sweep paints the whole pipe.
TEST(MeshPainter, ASweepPaintsUpToThePaintersHeightAndFallsBackWithIt) {
    Fixture f;
    f.painter->sweep = true;
    f.painter->sweepFrom = 0;
    f.painter->sweepTo = 2.2f;
    f.painter->sweepEdge = 0.2f;
    const size_t all = f.shared->positions.size();
    struct Case {
        float painterY;
        float coverageLow, coverageHigh;
        bool wholePipe;
    };
    const Case cases[] = {{1.1f, 0.4f, 0.6f, false}, {2.19f, 0.9f, 0.999f, false},
                          {0.0f, 0.0f, 0.0f, false}, {-1.0f, 0.0f, 0.0f, false},
                          {2.2f, 1.0f, 1.0f, true},  {0.55f, 0.15f, 0.35f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.painterY);
        f.PaintAt({1, c.painterY, 0});  // the sweep does not care how far aside the painter is
        const float coverage = f.painter->Coverage();
        EXPECT_GE(coverage, c.coverageLow);
        EXPECT_LE(coverage, c.coverageHigh);
        EXPECT_EQ(f.Blue(0, 2) == all, c.wholePipe);
    }
}

TEST(MeshPainter, PaintBetweenPaintsABandOfTheHeightAndKeepsPaintAlreadyThere) {
    Fixture f;
    f.painter->sweepEdge = 0.01f;
    f.painter->PaintBetween(0.4f, 0.6f);  // y 0.8 to 1.2 of the 2-unit pipe
    EXPECT_GT(f.Blue(0.85f, 1.15f), 0u);
    EXPECT_EQ(f.Blue(0, 0.7f) + f.Blue(1.3f, 2), 0u);
    f.painter->PaintBetween(0, 0.1f);
    EXPECT_GT(f.Blue(0.85f, 1.15f), 0u) << "the earlier band stays";
    EXPECT_GT(f.Blue(0, 0.15f), 0u);
    f.painter->PaintBetween(0, 1);
    EXPECT_EQ(f.Blue(0, 2), f.shared->positions.size());
    EXPECT_FLOAT_EQ(f.painter->Coverage(), 1);
}

// The sweep keeps its target's vertex heights between moves: whatever changes them since (a
// part of the target turned under it, a new mesh, vertices moved in place) is seen at the next
// move, which paints as a fresh painter would.
TEST(MeshPainter, ASweepSeesThePartsOfItsTargetMoveAndItsMeshesChange) {
    struct Case {
        const char* what;
        void (*change)(Fixture&);
    };
    const Case cases[] = {
        {"the part turned upside down",
         [](Fixture& f) {
             f.renderer->transform().SetLocalPosition({0, 2, 0});
             f.renderer->transform().SetLocalEulerAngles({180, 0, 0});
         }},
        {"a new mesh with more vertices",
         [](Fixture& f) {
             f.renderer->mesh = MeshBuilder::Tube({{0, 2, 0}, {0, 4, 0}, {0, 6, 0}},
                                                  {{0, 0.1f}, {1, 0.1f}}, 40, 8, false);
         }},
        {"its vertices moved in place",
         [](Fixture& f) {
             for (Vector3& p : f.renderer->mesh->positions) p.y = p.y * p.y / 2;
             f.renderer->mesh->Touch();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // The painted part is a child of the object the sweep measures heights in.
        GameObject& pipe = *f.world->Find("pipeWorkPlanStripped");
        GameObject& part = f.world->CreateObject("part", &pipe);
        MeshRenderer& r = part.AddComponent<MeshRenderer>();
        r.mesh = f.renderer->mesh;
        f.world->Destroy(*f.renderer);
        f.world->Step(1.0f / 60);
        f.renderer = &r;
        f.painter->sweep = true;
        f.painter->sweepFrom = 0;
        f.painter->sweepTo = 2.2f;
        f.painter->sweepEdge = 0.2f;
        f.PaintAt({1, 1.1f, 0});
        f.PaintAt({-1, 1.1f, 0});
        c.change(f);
        f.PaintAt({1, 1.1f, 0});

        // What a painter that never saw the old shape paints.
        MeshPainter& fresh = f.world->CreateObject("FreshBall").AddComponent<MeshPainter>();
        fresh.targetName = "pipeWorkPlanStripped";
        fresh.color = f.painter->color;
        fresh.sweep = true;
        fresh.sweepFrom = 0;
        fresh.sweepTo = 2.2f;
        fresh.sweepEdge = 0.2f;
        const std::vector<Colour> seen = f.renderer->mesh->colours;
        f.renderer->mesh->colours.assign(seen.size(), Colour::White());
        fresh.transform().SetPosition({1, 1.1f, 0});
        f.world->Step(1.0f / 60);
        ASSERT_EQ(f.renderer->mesh->colours.size(), seen.size());
        EXPECT_TRUE(f.renderer->mesh->colours == seen);
        EXPECT_GT(f.painter->Coverage(), 0.1f);
    }
}
