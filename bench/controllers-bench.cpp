// Ray casts against many colliders, and a steady frame with the four camera and movement
// controllers at work (it must make no heap allocation).

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "controllers/cam_move_rts.h"
#include "controllers/runner_movement.h"
#include "controllers/smooth_follow.h"
#include "controllers/super_camera.h"
#include "platform/components/colliders.h"
#include "platform/components/renderers.h"
#include "platform/core/random.h"
#include "platform/services/physics/physics.h"
#include "platform/world/world.h"
#include "util/managers.h"

using namespace pr;
using namespace pr::controllers;

namespace {

WorldSettings Quiet() {
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = "/tmp/pipe-restore-bench";
    return s;
}

// Boxes, spheres and small planes scattered over 100 x 100 units, a third of them turned, on
// four layers.
void Scatter(World& w, int count) {
    RandomGenerator rng(7);
    for (int i = 0; i < count; ++i) {
        GameObject& o = w.CreateObject("c");
        o.transform().SetPosition(
            {rng.Range(-50.0f, 50.0f), rng.Range(0.0f, 10.0f), rng.Range(-50.0f, 50.0f)});
        if (i % 3 == 0)
            o.transform().SetEulerAngles({rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0});
        o.SetLayer(8 + i % 4);
        switch (i % 3) {
            case 0:
                o.AddComponent<BoxCollider>().SetSize({1.5f, 1.5f, 1.5f});
                break;
            case 1:
                o.AddComponent<SphereCollider>().SetRadius(0.8f);
                break;
            default:
                o.AddComponent<PlaneCollider>().SetSize({2, 2});
                break;
        }
    }
}

std::vector<Ray> Rays(int count) {
    RandomGenerator rng(11);
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i)
        rays.push_back({{rng.Range(-50.0f, 50.0f), 30, rng.Range(-50.0f, 50.0f)},
                        Vector3{rng.Range(-0.3f, 0.3f), -1, rng.Range(-0.3f, 0.3f)}.Normalized()});
    return rays;
}

void BM_Raycast(benchmark::State& state) {
    World w(Quiet());
    Scatter(w, int(state.range(0)));
    w.Step(1 / 60.0f);
    const std::vector<Ray> rays = Rays(256);
    const uint32_t mask = state.range(1) ? 1u << 8 : LayerMask::kEverything;
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        hits += w.physics().Raycast(rays[i++ & 255], hit, INFINITY, mask);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
// Arguments: colliders, and whether the mask lets only a quarter of them through.
BENCHMARK(BM_Raycast)->Args({1000, 0})->Args({1000, 1})->Args({10000, 0});

// The first cast after something moved reads every collider's pose again.
void BM_RaycastAfterAMove(benchmark::State& state) {
    World w(Quiet());
    Scatter(w, int(state.range(0)));
    GameObject& mover = w.CreateObject("mover");
    w.Step(1 / 60.0f);
    const std::vector<Ray> rays = Rays(256);
    size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        mover.transform().SetPosition({float(i & 7), 0, 0});
        benchmark::DoNotOptimize(w.physics().Raycast(rays[i++ & 255], hit));
    }
}
BENCHMARK(BM_RaycastAfterAMove)->Arg(1000);

// A frame of a scene where all four controllers move every frame: the pan camera and the orbit
// camera follow a dragged pointer, the follower trails the runner, the runner steers.
void BM_FrameWithControllers(benchmark::State& state) {
    World w(Quiet());
    w.MakeCurrent();
    w.physics().layers().SetName(8, "Ground");
    Scatter(w, 1000);
    GameObject& ground = w.CreateObject("ground");
    ground.SetLayer(8);
    ground.AddComponent<PlaneCollider>().SetSize({0, 0});

    GameObject& main = w.CreateObject("main");
    main.transform().SetPosition({0, 20, -20});
    main.transform().LookAt({0, 0, 0});
    main.AddComponent<Camera>().isMain = true;
    w.CreateObject("managers").AddComponent<CameraManager>();

    GameObject& top = w.CreateObject("top");
    top.transform().SetPosition({0, 15, 0});
    top.transform().SetEulerAngles({90, 0, 0});
    top.AddComponent<Camera>();
    top.AddComponent<CamMoveRTS>().LimitCam = {40, 40};

    GameObject& pivot = w.CreateObject("pivot");
    main.SetActive(false);
    main.AddComponent<SuperCamera>().pivot = pivot;
    main.SetActive(true);

    GameObject& runner = w.CreateObject("runner");
    runner.SetActive(false);
    auto& r = runner.AddComponent<RunnerMovement>();
    r.Speed = 1;
    r.SpeedSwipe = 2;
    r.ClampSide = true;
    r.ClampMinSide = -3;
    r.ClampMaxSide = 3;
    r.swipeType = RunnerMovement::SwipeType::FollowFingerLinear;
    runner.SetActive(true);
    auto& follow = w.CreateObject("follower").AddComponent<SmoothFollow>();
    follow.Target = runner.transform();
    follow.defaultDistance = {0, 2, -4};
    follow.speed = 10;

    InputState& in = w.input();
    in.SetPointer({270, 480});
    in.SetButton(0, true);
    w.Step(1 / 60.0f);
    w.Step(1 / 60.0f);
    const long before = g_allocations;
    int frame = 0;
    for (auto _ : state) {
        const float t = float(frame++ % 120);
        in.SetPointer({200 + t, 400 + t * 0.5f});
        w.Step(1 / 60.0f);
    }
    ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_FrameWithControllers);

}  // namespace

BENCHMARK_MAIN();
