// Animation phase and scene parsing: the cost per animator per frame (looping clips with
// tracks and events), with the heap allocations a steady frame makes (none), and the time to
// parse and check the game scene.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/game_stack.h"
#include "platform/components/animator.h"
#include "platform/engine/register_types.h"
#include "platform/scene/scene_library.h"
#include "platform/world/world.h"

using namespace pr;

namespace {
struct Relay : Component {
    int calls = 0;
    void OnStroke() { ++calls; }
};

WorldSettings Quiet() {
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = "/tmp/pipe-restore-bench";
    return s;
}

std::shared_ptr<AnimatorController> Stroke() {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 0.5f;
    AnimationTrack move;
    move.keys = {{0, {0, 0, 0}}, {0.25f, {0, 1, 0}}, {0.5f, {0, 0, 0}}};
    AnimationTrack turn;
    turn.property = AnimationTrack::Property::LocalEuler;
    turn.path = "Head";
    turn.keys = {{0, {0, 0, 0}}, {0.5f, {0, 90, 0}}};
    clip->tracks = {move, turn};
    clip->events = {{0.25f, "OnStroke"}, {0.5f, "OnStroke"}};
    auto c = std::make_shared<AnimatorController>();
    c->parameters.push_back({"Stop", AnimatorParameter::Type::Bool, false});
    AnimatorState s{"Stroke", clip, true, 1, {}};
    s.transitions.push_back({"Stroke", {{"Stop", AnimatorCondition::Mode::If}}, false, 1});
    c->states.push_back(s);
    return c;
}

void BM_AnimatorsPerFrame(benchmark::State& state) {
    World w(Quiet());
    w.types().Register<Relay>("BenchRelay").Method("OnStroke", &Relay::OnStroke);
    auto controller = Stroke();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = w.CreateObject("brush");
        w.CreateObject("Head", &o);
        o.AddComponent<Relay>();
        o.AddComponent<Animator>().controller = controller;
    }
    w.Step(1 / 60.0f);
    const long before = g_allocations;
    for (auto _ : state) w.Step(1 / 60.0f);
    ReportAllocationsPerFrame(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(10)->Arg(1000);

void BM_ParseGameScene(benchmark::State& state) {
    TypeRegistry types;
    RegisterPlatformTypes(types);
    const std::string scenes = (app::AssetsRoot() / "scenes").string();
    SceneLoader loader({scenes, app::AssetsRoot(), &types});
    std::string error;
    for (auto _ : state) {
        // Without the game's own types registered the game scene stops at its first one; the
        // art it includes is all platform components.
        auto scene = loader.ParseFile(scenes + "/art/motorbike.json");
        if (!scene) error = scene.error();
        benchmark::DoNotOptimize(scene);
    }
    if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_ParseGameScene)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
