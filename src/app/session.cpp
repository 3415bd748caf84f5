#include "app/session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/backend/frame_driver.h"
#include "app/backend/shots_backend.h"
#include "app/backend/timed_backend.h"
#include "app/demos/demo_scene.h"
#include "app/fault_line.h"
#include "app/game_stack.h"
#include "app/page.h"
#include "app/picture_taker.h"
#include "app/play/phase_shots.h"
#include "app/stop_signal.h"
#include "game/level_series.h"
#include "platform/backend/backend.h"
#include "platform/backend/backend_factory.h"
#include "platform/core/log.h"
#include "shell/mute_key.h"

namespace pr::app {

namespace {

static_assert(kRenderScaleAuto == BackendOptions::kAutoRenderScale);

WorldSettings SettingsFor(const Options& options) {
    WorldSettings settings;
    settings.dataDirectory = options.dataDir;
    settings.dataLocation = GameDataLocation();
    return settings;
}

// The window backend unless --headless; with no display it renders offscreen.
std::unique_ptr<Backend> BackendFor(const Options& o) {
    if (o.headless) return MakeBackend(BackendKind::Headless);
    if (auto window = MakeBackend(BackendKind::Window)) return window;
    std::fprintf(stderr, "pipe-restore: built without a window; running headless\n");
    return MakeBackend(BackendKind::Headless);
}

// Scenes come from assets/scenes/build.json; --scene FILE starts with that file instead of build
// index 0 and is checked before anything runs. Until the build list names a boot scene that
// exists, and with --demo, the built-in demo scene stands in (`fromFiles` false). False after
// printing the fault.
bool StartScenes(World& world, const Options& options, SceneLibrary& library, bool& fromFiles) {
    fromFiles = true;
    const std::filesystem::path scenes = AssetsRoot() / "scenes";
    const bool listed = library.LoadBuildList(scenes / "build.json").ok();
    if (!options.scene.empty()) {
        auto scene = library.loader().ParseFile(options.scene);
        if (!scene) {
            PrintFault(stderr, scene.error());
            return false;
        }
        const int index = library.IndexOf(options.scene);
        library.StartWith(*std::move(scene));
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

// Frames of a session without a script: --frames, else 600 headless and until the window
// closes otherwise; --bench-frames N alone runs its warm-up and N.
long FreeFrames(const Options& options) {
    if (options.benchFrames > 0 && options.frames < 0) return options.benchFrames + 10;
    return options.frames >= 0 ? options.frames : (options.headless ? 600 : -1);
}

}  // namespace

bool RunSessionFrame(World& world, FrameDriver& frames, float fixedDt, InputRecorder* recorder,
                     SceneWatcher* watcher) {
    if (StopSignal() != 0) return false;
    if (watcher) watcher->Poll(world);
    if (recorder) recorder->BeforePoll(world.input());
    if (!frames.PollEvents(world)) return false;
    float step = frames.NextFrameStep(world);  // paces a window
    if (recorder) {
        recorder->BeforeStep(world.input());
        step = fixedDt;  // the step the recorded script will replay at
    }
    world.Step(step);
    frames.Draw(world);
    TakeRequestedPicture(world, frames);
    return !world.quitRequested();
}

Session::Session(const Options& options)
    : options_(options),
      world_(SettingsFor(options)),
      library_({AssetsRoot() / "scenes", AssetsRoot(), &world_.types()}),
      watcher_(library_) {}

Session::~Session() = default;

std::unique_ptr<Session> Session::Open(const Options& options, int& status) {
    std::unique_ptr<Session> s(new Session(options));
    status = 1;
    if (!s->StartWorld()) return nullptr;
    s->MakeBackends();
    if (!s->StartBackend(status) || !s->OpenOutputs()) return nullptr;
    status = 0;
    s->StartScript();
    return s;
}

bool Session::StartWorld() {
    RegisterGameStack(world_.types());
    RegisterDemoTypes(world_.types());
    library_.SetIncludeRedirect(game::LevelSeries::RedirectInclude);
    bool fromFiles = false;
    if (!StartScenes(world_, options_, library_, fromFiles)) return false;
    if (options_.watch && fromFiles) {
        watcher_.Install(world_);
        watching_ = &watcher_;
    } else if (options_.watch) {
        std::fprintf(stderr,
                     "pipe-restore: --watch: the built-in demo scene has no file to watch\n");
    }
    if (options_.mute) world_.audio().SetMuted(true);
    shell::MuteKey::AddTo(world_);
    return true;
}

void Session::MakeBackends() {
    backend_ = BackendFor(options_);
    if (options_.benchFrames > 0) {
        auto timed = std::make_unique<TimedBackend>(std::move(backend_), options_.benchFrames,
                                                    options_.benchDetail);
        timed_ = timed.get();
        backend_ = std::move(timed);
        backend_->SetPacing(false);
    }
    if (!options_.screenshotsAt.empty() || !options_.recordDir.empty()) {
        auto wrapped = std::make_unique<ShotsBackend>(std::move(backend_), options_);
        shots_ = wrapped.get();
        backend_ = std::move(wrapped);
    }
    frames_ = std::make_unique<FrameDriver>(*backend_);
}

// The script is read before the backend starts: its `screen` and `dt` are the backend's.
bool Session::StartBackend(int& status) {
    FillGameArt(art_);
    BackendOptions bo;
    bo.title = kWindowTitle;
    bo.assetsRoot = AssetsRoot();
    bo.art = &art_;
    bo.width = options_.width;
    bo.height = options_.height;
    bo.fullscreen = options_.fullscreen;
    bo.fixedDeltaTime = options_.fixedDt;
    bo.renderScale = RenderScaleFor(options_, false);
    bo.offscreenRenderScale = RenderScaleFor(options_, true);
    bo.smoothEdges = SmoothEdgesFor(options_, false);
    bo.offscreenSmoothEdges = SmoothEdgesFor(options_, true);
    bo.floor = options_.renderFloor;
    bo.detailTiming = options_.benchDetail;
    int playStatus = 0;
    script_ = PlayScriptFor(options_, bo, playStatus);
    inPage_ = InPage(options_);
    if (inPage_) assistive_ = std::make_unique<PageAssistive>();
    if (playStatus != 0) {
        if (inPage_) TellPage(options_.play.string(), playStatus);
        status = playStatus;
        return false;
    }
    if (script_ && options_.autoplay && !options_.phaseShots.empty())
        AddPhaseShots(*script_, options_.phaseShots);
    if (!frames_->Init(world_, bo)) {
        std::fprintf(stderr, "pipe-restore: the %s backend could not start\n", backend_->name());
        return false;
    }
    fixedDt_ = bo.fixedDeltaTime;
    return true;
}

bool Session::OpenOutputs() {
    std::string error;
    if (!options_.trace.empty() && !trace_.Open(world_, options_.trace, error)) {
        PrintFault(stderr, error);
        return false;
    }
    if (!options_.recordPlay.empty() &&
        !recorder_.Open(options_.recordPlay, world_.input().screenWidth(),
                        world_.input().screenHeight(), fixedDt_, RecordingHeader(options_),
                        error)) {
        PrintFault(stderr, error);
        return false;
    }
    if (recorder_.open()) recording_ = &recorder_;
    return true;
}

void Session::StartScript() {
    // In a page the browser's frame loop plays the script (and a recording, which must run
    // to its end at once, keeps the loop here).
    browserLoop_ = inPage_ && options_.frames < 0 && !recording_;
    framesLeft_ = browserLoop_ ? -1 : FreeFrames(options_);
    if (!script_) return;
    backend_->SetPacing(false);
    player_ = std::make_unique<PlayRunner>(world_, *frames_, fixedDt_, script_->file);
    player_->SetRecorder(recording_);
    player_->SetWatcher(watching_);
    player_->Start(*script_);
}

bool Session::Frame() {
    if (assistive_) assistive_->Update(world_);  // what the last frame left on screen
    if (player_) {
        const bool more = player_->Step();
        // A page never shuts the backend down: the figures come when the frames are in.
        if (timed_ && browserLoop_ && (timed_->done() || !more)) timed_->ReportNow();
        return more || EndScript();
    }
    if (framesLeft_ == 0) return false;
    if (framesLeft_ > 0) --framesLeft_;
    const bool more = RunSessionFrame(world_, *frames_, fixedDt_, recording_, watching_);
    if (timed_ && browserLoop_ && timed_->done()) timed_->ReportNow();
    return more;
}

bool Session::EndScript() {
    status_ = FinishRecording(player_->status());
    player_.reset();
    scriptEnded_ = true;
    if (!inPage_) return false;
    if (options_.autoplay && !options_.phaseShots.empty())
        SayWherePhaseShotsAre(options_.phaseShots, *backend_);
    TellPage(script_->file, status_);
    script_.reset();
    status_ = 0;  // the page goes on with the game where the script left it
    backend_->SetPacing(true);
    return true;
}

int Session::FinishRecording(int status) {
    InputRecorder* recorder = std::exchange(recording_, nullptr);
    if (!recorder) return status;
    std::string error;
    if (recorder->Finish(world_, error)) {
        std::printf("recorded %ld frames to %s\n", recorder->frames(),
                    options_.recordPlay.string().c_str());
        return status;
    }
    if (!error.empty()) PrintFault(stderr, error);
    if (recorder->cutShort()) return 128 + StopSignal();
    return status == 0 ? 1 : status;
}

int Session::Finish() {
    int status = FinishRecording(status_);
    std::string error;
    const auto fail = [&] {
        if (!error.empty()) PrintFault(stderr, error);
        if (status == 0) status = 1;
    };
    if (!options_.trace.empty() && !trace_.Finish(error)) {
        fail();
        // A run stopped while its trace's reader took nothing ends as a stopped run.
        if (trace_.cutShort()) status = 128 + StopSignal();
    }
    if (shots_ && !shots_->Finish(error)) fail();
    if (scriptEnded_ && !inPage_ && options_.autoplay && !options_.phaseShots.empty())
        SayWherePhaseShotsAre(options_.phaseShots, *backend_);
    backend_->Shutdown();
    return status;
}

}  // namespace pr::app
