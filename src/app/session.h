#pragma once
// One run of the game, built from the options in one place: the world and its scenes, the
// backend with its layers (timing, screenshots), the trace, the recorder, the scene watcher
// and the play script. One frame callback serves every loop, a plain loop natively and the
// browser's animation frames in a page:
//
//   auto session = Session::Open(options, status);   // null: status says why
//   while (session->Frame()) {}
//   return session->Finish();
//
// A script, when there is one, plays first; the run ends with it, except in a page, where the
// game goes on from where the script left it.

#include <memory>
#include <optional>

#include "app/options.h"
#include "app/page_assistive.h"
#include "app/play/input_recorder.h"
#include "app/play/play_runner.h"
#include "app/play/play_script.h"
#include "app/scene_watcher.h"
#include "app/trace/trace_writer.h"
#include "platform/scene/scene_library.h"
#include "platform/services/graphics/art_registry.h"
#include "platform/world/world.h"

namespace pr {
class Backend;
struct BackendOptions;
}  // namespace pr

namespace pr::app {

class FrameDriver;
class ShotsBackend;
class TimedBackend;

// One frame of a session without a script: events, step, render. While `recorder` records, the
// game runs at `fixedDt`, the step its script replays at; a watcher looks at the scene's files
// first. Either may be null. False when the session has ended.
bool RunSessionFrame(World& world, FrameDriver& frames, float fixedDt, InputRecorder* recorder,
                     SceneWatcher* watcher = nullptr);

class Session {
  public:
    // Everything the options ask for, started; null after printing the fault, with `status` the
    // exit status.
    static std::unique_ptr<Session> Open(const Options& options, int& status);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One frame of whatever runs: the play script's next step, else a frame of the free
    // session. False once the run is over.
    bool Frame();
    // After the last frame: the files the run wrote besides its frames are finished, the
    // backend shut down. The exit status: a file that came out incomplete, or a picture asked
    // for and never taken, fails a run that went well otherwise.
    int Finish();
    // In a page the browser's frame loop calls Frame; anywhere else a plain loop does.
    bool browserLoop() const { return browserLoop_; }

  private:
    explicit Session(const Options& options);
    bool StartWorld();
    void MakeBackends();
    bool StartBackend(int& status);
    bool OpenOutputs();
    void StartScript();
    // The script has ended: false when the run ends with it.
    bool EndScript();
    // `status`, or 1 for a 0 when the recording could not be finished.
    int FinishRecording(int status);

    // A copy: in a page the session outlives the call that opened it, and the options with it.
    const Options options_;
    World world_;
    SceneLibrary library_;
    ArtRegistry art_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<FrameDriver> frames_;  // of backend_, its layers included
    TimedBackend* timed_ = nullptr;        // --bench-frames: the timing layer of backend_
    ShotsBackend* shots_ = nullptr;        // --screenshot-at, --record: the pictures' layer
    float fixedDt_ = 1.0f / 60.0f;
    TraceWriter trace_;
    SceneWatcher watcher_;
    SceneWatcher* watching_ = nullptr;
    InputRecorder recorder_;
    InputRecorder* recording_ = nullptr;  // until the recording is finished
    std::optional<PlayScript> script_;
    std::unique_ptr<PlayRunner> player_;  // while the script plays
    bool scriptEnded_ = false;
    bool inPage_ = false;
    std::unique_ptr<PageAssistive> assistive_;  // in a page: the HUD for screen readers
    bool browserLoop_ = false;
    long framesLeft_ = -1;  // frames of the free session still to run; -1: until it ends
    int status_ = 0;
};

}  // namespace pr::app
