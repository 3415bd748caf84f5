// The mixer's cost on the audio thread: one 512-frame stereo block (about 11 ms of sound at
// 48 kHz) with 1, 4 and 16 voices playing, the heap allocations it makes (none), and the time
// to synthesise the level's sounds at start-up. Goal: a block of 16 voices in under 1 % of the
// time it lasts (110 µs), so that the callback never risks a gap.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "game/level_sounds.h"
#include "platform/services/audio/audio_system.h"
#include "platform/services/audio/mixer.h"
#include "platform/world/world.h"

using namespace pr;

namespace {

void BM_MixBlock(benchmark::State& state) {
    const int voices = int(state.range(0));
    constexpr int kFrames = 512;
    SoundClip clip{"noise", std::vector<float>(44100), 44100};
    for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = float(i % 97) / 97.0f - 0.5f;
    AudioMixer mixer;
    mixer.OpenOutput(48000, 2);
    for (int v = 0; v < voices; ++v) mixer.Play(clip, 0.05f, 1.0f + 0.01f * float(v), true);
    std::vector<float> out(size_t(kFrames) * 2);
    mixer.Mix(out.data(), kFrames);
    const long before = g_allocations;
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(4)->Arg(16);

void BM_SynthesiseLevelSounds(benchmark::State& state) {
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = "/tmp/pipe-restore-bench";
    for (auto _ : state) {
        World world(s);
        game::AddLevelSounds(world.audio());
        benchmark::DoNotOptimize(world.audio().Find(game::sounds::kFanfare));
    }
    state.SetLabel("all nine sounds");
}
BENCHMARK(BM_SynthesiseLevelSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
