#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/demo_scene.h"
#include "app/game_stack.h"
#include "app/input_recorder.h"
#include "app/play_commands.h"
#include "app/play_runner.h"
#include "app/play_script.h"
#include "app/scene_watcher.h"
#include "app/stop_signal.h"
#include "app/trace_writer.h"
#include "platform/backend/frame_costs.h"
#include "platform/backend/headless.h"
#if PR_HAS_SDL_GL
#include "platform/backend/sdl_gl.h"
#endif
#include "platform/scene/scene_library.h"
#include "platform/services/graphics/art_registry.h"
#include "platform/world/world.h"
#include "shell/mute_key.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace pr::app {

namespace {
// The window backend unless --headless; with no display it renders offscreen.
std::unique_ptr<Backend> MakeBackend(const Options& o) {
#if PR_HAS_SDL_GL
    if (!o.headless) return std::make_unique<SdlGlBackend>();
#else
    if (!o.headless)
        std::fprintf(stderr, "pipe-restore: built without a window; running headless\n");
#endif
    return std::make_unique<HeadlessBackend>();
}

// --screenshot-at S:FILE (each once, on the first frame whose game time reaches S) and
// --record DIR --every N (frame numbers from 1, zero-padded so the files sort), around the
// backend so that they work in the frame loop, in play scripts and in autoplay alike.
class ShotsBackend final : public Backend {
  public:
    ShotsBackend(std::unique_ptr<Backend> inner, const Options& o)
        : inner_(std::move(inner)), at_(o.screenshotsAt), dir_(o.recordDir), every_(o.recordEvery) {
        taken_.assign(at_.size(), false);
    }
    bool Init(World& w, const BackendOptions& o) override { return inner_->Init(w, o); }
    bool PollEvents(World& w) override { return inner_->PollEvents(w); }
    float NextFrameStep(World& w) override { return inner_->NextFrameStep(w); }
    void Render(World& world) override {
        inner_->Render(world);
        ++frame_;
        for (size_t i = 0; i < at_.size(); ++i)
            if (!taken_[i] && world.clock().time >= double(at_[i].first)) {
                taken_[i] = true;
                Save(world, at_[i].second);
            }
        if (!dir_.empty() && frame_ % every_ == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06ld.png", frame_);
            Save(world, dir_ / name);
        }
    }
    bool Screenshot(World& w, const std::filesystem::path& f) override {
        return inner_->Screenshot(w, f);
    }
    void Shutdown() override { inner_->Shutdown(); }
    const char* name() const override { return inner_->name(); }
    bool draws() const override { return inner_->draws(); }
    void SetPacing(bool pace) override { inner_->SetPacing(pace); }

    // After the last frame: false when a picture could not be written (the backend has said
    // why), or, with `error` set, when a time of --screenshot-at never came.
    bool Finish(const World& world, std::string& error) const {
        error.clear();
        if (failed_) return false;
        for (size_t i = 0; i < at_.size(); ++i)
            if (!taken_[i]) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "--screenshot-at %g: the run ended at frame %ld (game time %.3f s) "
                              "before that time; nothing written to ",
                              double(at_[i].first), frame_, world.clock().time);
                error = text + at_[i].second.string();
                return false;
            }
        return true;
    }

  private:
    void Save(World& world, const std::filesystem::path& file) {
        if (inner_->Screenshot(world, file)) {
            std::printf("screenshot %s\n", file.string().c_str());
        } else if (!inner_->draws()) {
            std::printf("screenshot %s skipped: the %s backend draws nothing\n",
                        file.string().c_str(), inner_->name());
        } else {
            // Once is enough: the backend logged why, and --record would say it every frame.
            failed_ = true;
            dir_.clear();
        }
    }
    std::unique_ptr<Backend> inner_;
    std::vector<std::pair<float, std::filesystem::path>> at_;
    std::vector<bool> taken_;
    std::filesystem::path dir_;
    long every_ = 1;
    long frame_ = 0;
    bool failed_ = false;
};

// --bench-frames N: wall time of whole frames (events, step, render) of whatever runs, a play
// script or autoplay included, measured around the backend from one PollEvents to the end of
// the next Render. The first frames are left out as warm-up (shaders, textures, text).
class TimedBackend final : public Backend {
  public:
    TimedBackend(std::unique_ptr<Backend> inner, long frames, bool detail)
        : inner_(std::move(inner)), frames_(frames), detail_(detail) {
        ms_.reserve(size_t(frames));
        if (detail_) costs_.reserve(size_t(frames));
    }
    bool Init(World& w, const BackendOptions& o) override { return inner_->Init(w, o); }
    bool PollEvents(World& w) override {
        start_ = std::chrono::steady_clock::now();
        return inner_->PollEvents(w);
    }
    float NextFrameStep(World& w) override { return inner_->NextFrameStep(w); }
    void Render(World& w) override {
        inner_->Render(w);
#if PR_HAS_SDL_GL
        auto* gl = dynamic_cast<SdlGlBackend*>(inner_.get());
        if (gl) triangles_ = std::max(triangles_, gl->lastTriangles());
#endif
        if (++seen_ > kWarmUp && long(ms_.size()) < frames_) {
            ms_.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                    .count());
#if PR_HAS_SDL_GL
            if (gl && detail_) {
                costs_.push_back(gl->lastCosts());
                costs_.back().game = std::max(0.0, ms_.back() - gl->lastRenderMs());
            }
#endif
        }
    }
    bool Screenshot(World& w, const std::filesystem::path& f) override {
        return inner_->Screenshot(w, f);
    }
    void Shutdown() override {
        Report();
        inner_->Shutdown();
    }
    const char* name() const override {
        return inner_->name();
    }
    bool draws() const override {
        return inner_->draws();
    }
    void SetPacing(bool) override {
        inner_->SetPacing(false);
    }
    bool done() const {
        return long(ms_.size()) >= frames_;
    }
    // Prints the figures of the frames timed so far, once; a page, which never shuts the
    // backend down, asks for them when its frames are in.
    void ReportNow() {
        Report();
    }

  private:
    void Report() {
        if (ms_.empty() || reported_) return;
        reported_ = true;
        std::vector<double> sorted = ms_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double q) {
            return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))];
        };
        std::printf(
            "frame-ms median=%.2f p95=%.2f (%zu frames, %s backend, at most %zu triangles a "
            "frame%s)\n",
            at(0.5), at(0.95), sorted.size(), inner_->name(), triangles_, ScaleText().c_str());
        if (detail_) ReportDetail();
    }

    // ", render scale 0.75" or ", render scale auto 0.70 after 2 changes": the scale the
    // frames ended at, for a window backend.
    std::string ScaleText() const {
#if PR_HAS_SDL_GL
        if (const auto* gl = dynamic_cast<const SdlGlBackend*>(inner_.get())) {
            char text[80];
            if (gl->renderScaleAuto())
                std::snprintf(text, sizeof text, ", render scale auto %.2f after %d change%s",
                              double(gl->renderScale()), gl->renderScaleChanges(),
                              gl->renderScaleChanges() == 1 ? "" : "s");
            else
                std::snprintf(text, sizeof text, ", render scale %.2f", double(gl->renderScale()));
            return text;
        }
#endif
        return "";
    }

    // The median and the 95th percentile of each phase over the timed frames, what happened in
    // them, and the slowest frames phase by phase, so that a spike can be told from its cause.
    void ReportDetail() {
        if (costs_.empty()) {
            std::printf("frame-detail: the %s backend has no phases to time\n", inner_->name());
            return;
        }
        std::vector<double> v(costs_.size());
        const auto at = [&](double FrameCosts::*field, double q) {
            for (size_t i = 0; i < costs_.size(); ++i) v[i] = costs_[i].*field;
            const size_t k = std::min(v.size() - 1, size_t(q * double(v.size())));
            std::nth_element(v.begin(), v.begin() + long(k), v.end());
            return v[k];
        };
        for (const auto& [label, q] : {std::pair{"median-ms", 0.5}, std::pair{"p95-ms", 0.95}})
            std::printf(
                "frame-detail %s shadow=%.2f opaque=%.2f transparent+particles=%.2f hud=%.2f "
                "present=%.2f cpu-scene=%.2f cpu-uploads=%.2f game=%.2f\n",
                label, at(&FrameCosts::shadow, q), at(&FrameCosts::opaque, q),
                at(&FrameCosts::transparent, q), at(&FrameCosts::hud, q),
                at(&FrameCosts::present, q), at(&FrameCosts::scene, q), at(&FrameCosts::uploads, q),
                at(&FrameCosts::game, q));
        FrameCosts sum;
        for (const FrameCosts& c : costs_) {
            sum.shadowDraws += c.shadowDraws;
            sum.stillDraws += c.stillDraws;
            sum.meshUploads += c.meshUploads;
            sum.programs += c.programs;
            sum.texts += c.texts;
            sum.textures += c.textures;
        }
        std::printf(
            "frame-detail events shadow-draws=%d (all casters %d) mesh-uploads=%d "
            "shader-builds=%d texts=%d textures=%d (in %zu frames)\n",
            sum.shadowDraws, sum.stillDraws, sum.meshUploads, sum.programs, sum.texts, sum.textures,
            costs_.size());
        std::vector<size_t> order(costs_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        const size_t shown = std::min<size_t>(5, order.size());
        std::partial_sort(order.begin(), order.begin() + long(shown), order.end(),
                          [&](size_t a, size_t b) { return ms_[a] > ms_[b]; });
        for (size_t k = 0; k < shown; ++k) {
            const FrameCosts& c = costs_[order[k]];
            std::printf(
                "frame-detail slow frame=%zu ms=%.2f shadow=%.2f opaque=%.2f "
                "transparent+particles=%.2f hud=%.2f present=%.2f cpu-scene=%.2f "
                "cpu-uploads=%.2f game=%.2f shadow-draws=%d mesh-uploads=%d shader-builds=%d "
                "texts=%d textures=%d\n",
                size_t(kWarmUp) + order[k] + 1, ms_[order[k]], c.shadow, c.opaque, c.transparent,
                c.hud, c.present, c.scene, c.uploads, c.game, c.shadowDraws, c.meshUploads,
                c.programs, c.texts, c.textures);
        }
    }
    static constexpr long kWarmUp = 10;
    std::unique_ptr<Backend> inner_;
    long frames_;
    bool detail_;
    long seen_ = 0;
    bool reported_ = false;
    size_t triangles_ = 0;
    std::vector<double> ms_;
    std::vector<FrameCosts> costs_;
    std::chrono::steady_clock::time_point start_;
};

// --phase-shots DIR: the first level of an autoplay script played phase by phase, with a
// screenshot of the start and of the end of each phase.
void AddPhaseShots(PlayScript& script, const std::filesystem::path& dir) {
    if (script.commands.empty() || script.commands.front().command != &CommandNamed("auto")) return;
    const PlayCommand first = script.commands.front();
    std::vector<PlayCommand> out;
    const auto shot = [&](const char* name) {
        PlayCommand c = first;
        c.command = &CommandNamed("screenshot");
        c.text = (dir / (std::string(name) + ".png")).string();
        out.push_back(c);
    };
    PlayCommand settle = first;  // let the start button slide in
    settle.command = &CommandNamed("frames");
    settle.count = 60;
    out.push_back(settle);
    shot("0-start");
    const std::pair<AutoPhase, const char*> phases[] = {
        {AutoPhase::Pull, "1-pull"}, {AutoPhase::Clean, "2-clean"}, {AutoPhase::Strip, "3-strip"},
        {AutoPhase::Cut, "4-cut"},   {AutoPhase::Peel, "5-peel"},   {AutoPhase::Paint, "6-paint"}};
    for (const auto& [phase, name] : phases) {
        PlayCommand c = first;
        c.phase = phase;
        out.push_back(c);
        if (phase == AutoPhase::Pull) {
            // The pull ends as step 1 lights, with the pipe still on the bike: its 0.3 s slide
            // off and the dust come just after, well before the camera leaves at 1 s.
            PlayCommand off = first;
            off.command = &CommandNamed("wait");
            off.seconds = 0.5f;
            out.push_back(off);
        }
        shot(name);
    }
    // The completion screen: the spinning pipe and the completed button, before its click.
    PlayCommand wait = first;
    wait.command = &CommandNamed("wait");
    wait.seconds = 3.5f;
    out.push_back(wait);
    shot("7-complete");
    PlayCommand complete = first;
    complete.phase = AutoPhase::Complete;
    out.push_back(complete);
    out.insert(out.end(), script.commands.begin() + 1, script.commands.end());
    script.commands = std::move(out);
    script.file = "autoplay with phase shots";  // one command is no longer one level
}

// Scenes come from assets/scenes/build.json; --scene FILE starts with that file instead of build
// index 0 and is checked before anything runs. Until the build list names a boot scene that
// exists, and with --demo, the built-in demo scene stands in (`fromFiles` false). False after
// printing the fault.
bool StartScenes(World& world, const Options& options, SceneLibrary& library, bool& fromFiles) {
    fromFiles = true;
    const std::filesystem::path scenes = AssetsRoot() / "scenes";
    std::string error;
    const bool listed = library.LoadBuildList(scenes / "build.json", error);
    if (!options.scene.empty()) {
        auto scene = library.loader().ParseFile(options.scene, error);
        if (!scene) {
            std::fprintf(stderr, "pipe-restore: %s\n", error.c_str());
            return false;
        }
        const int index = library.IndexOf(options.scene);
        library.StartWith(std::move(scene));
        library.Install(world);
        world.LoadScene(std::max(0, index));
        return true;
    }
    std::error_code ec;
    if (options.demo || !listed || library.scenes().empty() ||
        !std::filesystem::exists(scenes / library.scenes().front(), ec)) {
        world.SetSceneBuilder(BuildDemoScene, 1);
        fromFiles = false;
    } else {
        library.Install(world);
    }
    world.LoadScene(0);
    return true;
}
// --record-play FILE: the comments at the top of the script say how it was made and how to
// replay it, with the start options the replay needs too.
std::vector<std::string> RecordingHeader(const Options& o) {
    std::vector<std::string> header = {"recorded by pipe-restore --record-play",
                                       "replay: pipe-restore --headless --play FILE"};
    if (!o.scene.empty())
        header.push_back("started with --scene " + o.scene.string() +
                         " (pass it to the replay too)");
    if (o.demo) header.push_back("started with --demo (pass it to the replay too)");
    return header;
}

// Window and headless sessions without a script.
void RunFrames(World& world, Backend& backend, const Options& options, float fixedDt,
               InputRecorder* recorder, SceneWatcher* watcher) {
    long frames = options.frames >= 0 ? options.frames : (options.headless ? 600 : -1);
    if (options.benchFrames > 0 && options.frames < 0) frames = options.benchFrames + 10;
    for (long f = 0; frames < 0 || f < frames; ++f)
        if (!RunSessionFrame(world, backend, fixedDt, recorder, watcher)) break;
}

// True in a browser page (not a headless run under node). A play script plays there in the
// canvas, one animation frame at a time; the game then goes on from where the script left it,
// and the page hears how the script ended.
bool InPage([[maybe_unused]] const Options& options) {
#if defined(__EMSCRIPTEN__)
    return !options.headless;
#else
    return false;
#endif
}

// The page has no process exit status to read: a line and a call say how the script ended.
void TellPage([[maybe_unused]] const std::string& file, [[maybe_unused]] int scriptStatus) {
#if defined(__EMSCRIPTEN__)
    std::printf("play script %s ended with exit status %d\n", file.c_str(), scriptStatus);
    const std::string call =
        "Module.onPlayScriptEnd && Module.onPlayScriptEnd(" + std::to_string(scriptStatus) + ")";
    emscripten_run_script(call.c_str());
#endif
}

// What one run of the game holds, in one place on the heap: a browser page keeps it after Run
// has handed the frame loop to the browser.
struct Session {
    explicit Session(const WorldSettings& settings)
        : world(settings), library({AssetsRoot() / "scenes", AssetsRoot(), &world.types()}) {}
    World world;
    SceneLibrary library;
    ArtRegistry art;
    std::unique_ptr<Backend> backend;
    TraceWriter trace;
    float fixedDt = 1.0f / 60.0f;
    // The play script the page plays, while it plays.
    std::optional<PlayScript> script;
    std::unique_ptr<PlayRunner> player;
    // --bench-frames in a page: the timing layer of `backend`, which reports when its frames
    // are in (a page has no end of the run to report at).
    TimedBackend* timed = nullptr;
};

#if defined(__EMSCRIPTEN__)
// The browser owns the frame loop: one frame per animation frame, the play script's first.
void BrowserFrame(void* arg) {
    auto* s = static_cast<Session*>(arg);
    if (s->player) {
        const bool more = s->player->Step();
        if (s->timed && (s->timed->done() || !more)) s->timed->ReportNow();
        if (more) return;
        TellPage(s->script->file, s->player->status());
        s->player.reset();
        s->script.reset();
        s->backend->SetPacing(true);
    }
    const bool more = RunSessionFrame(s->world, *s->backend, s->fixedDt, nullptr, nullptr);
    if (s->timed && s->timed->done()) s->timed->ReportNow();
    if (more) return;
    emscripten_cancel_main_loop();
    s->backend->Shutdown();
    delete s;
}
#endif
}  // namespace

bool RunSessionFrame(World& world, Backend& backend, float fixedDt, InputRecorder* recorder,
                     SceneWatcher* watcher) {
    if (StopSignal() != 0) return false;
    if (watcher) watcher->Poll(world);
    if (recorder) recorder->BeforePoll(world.input());
    if (!backend.PollEvents(world)) return false;
    float step = backend.NextFrameStep(world);  // paces a window
    if (recorder) {
        recorder->BeforeStep(world.input());
        step = fixedDt;  // the step the recorded script will replay at
    }
    world.Step(step);
    backend.Render(world);
    return !world.quitRequested();
}

int Run(const Options& options) {
    InstallStopHandlers();
    WorldSettings settings;
    settings.dataDirectory = options.dataDir;
    settings.dataLocation = GameDataLocation();
    auto session = std::make_unique<Session>(settings);
    World& world = session->world;
    RegisterGameStack(world.types());
    RegisterDemoTypes(world.types());
    SceneLibrary& library = session->library;
    bool fromFiles = false;
    if (!StartScenes(world, options, library, fromFiles)) return 1;
    SceneWatcher watcher(library);
    SceneWatcher* watching = nullptr;
    if (options.watch && fromFiles) {
        watcher.Install(world);
        watching = &watcher;
    } else if (options.watch) {
        std::fprintf(stderr,
                     "pipe-restore: --watch: the built-in demo scene has no file to watch\n");
    }
    if (options.mute) world.audio().SetMuted(true);
    shell::MuteKey::AddTo(world);

    std::unique_ptr<Backend>& backend = session->backend;
    backend = MakeBackend(options);
#if PR_HAS_SDL_GL
    auto* gl = dynamic_cast<SdlGlBackend*>(backend.get());
    if (gl) {
        gl->SetFloor(options.renderFloor);
        gl->SetDetailTiming(options.benchDetail);
    }
#endif
    if (options.benchFrames > 0) {
        auto timed = std::make_unique<TimedBackend>(std::move(backend), options.benchFrames,
                                                    options.benchDetail);
        session->timed = timed.get();
        backend = std::move(timed);
        backend->SetPacing(false);
    }
    ShotsBackend* shots = nullptr;
    if (!options.screenshotsAt.empty() || !options.recordDir.empty()) {
        auto wrapped = std::make_unique<ShotsBackend>(std::move(backend), options);
        shots = wrapped.get();
        backend = std::move(wrapped);
    }
    ArtRegistry& art = session->art;
    FillGameArt(art);
    BackendOptions bo;
    bo.title = kWindowTitle;
    bo.assetsRoot = AssetsRoot();
    bo.art = &art;
    bo.width = options.width;
    bo.height = options.height;
    bo.fullscreen = options.fullscreen;
    bo.fixedDeltaTime = options.fixedDt;
    int playStatus = 0;
    std::optional<PlayScript> script = PlayScriptFor(options, bo, playStatus);
    if (playStatus != 0) {
        if (InPage(options)) TellPage(options.play.string(), playStatus);
        return playStatus;
    }
    if (script && options.autoplay && !options.phaseShots.empty())
        AddPhaseShots(*script, options.phaseShots);
    if (!backend->Init(world, bo)) {
        std::fprintf(stderr, "pipe-restore: the %s backend could not start\n", backend->name());
        return 1;
    }
#if PR_HAS_SDL_GL
    if (gl) {
        const float scale = RenderScaleFor(options, gl->offscreen());
        gl->SetRenderScale(scale == kRenderScaleAuto ? SdlGlBackend::kAutoRenderScale : scale);
    }
#endif
    TraceWriter& trace = session->trace;
    std::string traceError;
    if (!options.trace.empty() && !trace.Open(world, options.trace, traceError)) {
        std::fprintf(stderr, "pipe-restore: %s\n", traceError.c_str());
        return 1;
    }
    InputRecorder recorder;
    if (!options.recordPlay.empty() &&
        !recorder.Open(options.recordPlay, world.input().screenWidth(),
                       world.input().screenHeight(), bo.fixedDeltaTime, RecordingHeader(options),
                       traceError)) {
        std::fprintf(stderr, "pipe-restore: %s\n", traceError.c_str());
        return 1;
    }
    InputRecorder* recording = recorder.open() ? &recorder : nullptr;
    // What the run wrote besides its frames: a file that came out incomplete, or a picture
    // asked for and never taken, fails a run that went well otherwise.
    const auto finishRun = [&](int status, bool last) {
        std::string error;
        const auto fail = [&] {
            if (!error.empty()) std::fprintf(stderr, "pipe-restore: %s\n", error.c_str());
            if (status == 0) status = 1;
        };
        if (recording && !recorder.Finish(world, error))
            fail();
        else if (recording)
            std::printf("recorded %ld frames to %s\n", recorder.frames(),
                        options.recordPlay.string().c_str());
        if (!last) return status;  // a page goes on with the game where the script left it
        if (!options.trace.empty() && !trace.Finish(error)) fail();
        if (shots && !shots->Finish(world, error)) fail();
        return status;
    };
    // In a page the browser's frame loop plays the script; anywhere else it plays here.
    const bool browserLoop = InPage(options) && options.frames < 0 && !recording;
    if (script && browserLoop) {
        backend->SetPacing(false);
        session->script = std::move(script);
        session->player =
            std::make_unique<PlayRunner>(world, *backend, bo.fixedDeltaTime, session->script->file);
        session->player->Start(*session->script);
    } else if (script) {
        int status =
            RunPlayScript(world, *backend, *script, bo.fixedDeltaTime, recording, watching);
        status = finishRun(status, !InPage(options));
        if (!options.phaseShots.empty() && options.autoplay) {
            std::error_code ec;
            const auto where = std::filesystem::absolute(options.phaseShots, ec);
            if (std::filesystem::exists(where / "7-complete.png", ec))
                std::printf("phase screenshots: %s/0-start.png ... 7-complete.png\n",
                            where.string().c_str());
            else if (!backend->draws())
                std::printf("phase screenshots: none written (the %s backend draws nothing)\n",
                            backend->name());
        }
        if (!InPage(options)) {
            backend->Shutdown();
            return status;
        }
        TellPage(script->file, status);
        backend->SetPacing(true);
    }

#if defined(__EMSCRIPTEN__)
    if (browserLoop) {
        // Does not return; the session lives on with the page.
        session->fixedDt = bo.fixedDeltaTime;
        emscripten_set_main_loop_arg(&BrowserFrame, session.release(), 0,
                                     /*simulate_infinite_loop*/ 1);
    }
#endif
    RunFrames(world, *backend, options, bo.fixedDeltaTime, recording, watching);
    const int status = finishRun(0, true);
    backend->Shutdown();
    return status;
}

}  // namespace pr::app
