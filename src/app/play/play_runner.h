#pragma once
// Runs a parsed play script against a world whose backend is initialised. The runner is stepped:
// each Step plays the script up to its next frame and runs that frame, so a plain loop plays a
// script as fast as the machine allows and a browser plays it one animation frame at a time,
// with the same frames and the same result.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/play/play_script.h"
#include "app/play/script_objects.h"
#include "app/play/script_task.h"
#include "platform/core/input.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"

namespace pr {
class World;
class Backend;
class GameObject;
class Button;
}  // namespace pr

namespace pr::app {

class FrameDriver;
class InputRecorder;
class SceneWatcher;

// Runs the script at `dt` a frame without pacing and returns the exit status; --autoplay also
// prints the levels, frames and wall time it took. A recorder, when given, writes what the
// frames took as a play script of its own; a watcher reloads the scene when its files change.
int RunPlayScript(World& world, Backend& backend, const PlayScript& script, float dt,
                  InputRecorder* recorder = nullptr, SceneWatcher* watcher = nullptr);

class PlayRunner {
  public:
    PlayRunner(World& world, FrameDriver& frames, float dt, std::string file);
    ~PlayRunner();
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    // The whole script in one go: Start, then Step until it ends. 0 when every expectation
    // holds; 1 after printing "FILE:LINE: expected ..., got ...".
    int Run(const PlayScript& script);

    // Stepping by hand: Start once (the script must outlive its play), then Step once a frame
    // until it returns false; each Step runs at most one frame. status() is Run's result then.
    void Start(const PlayScript& script);
    bool Step();
    bool running() const { return static_cast<bool>(waiting_); }
    int status() const { return status_; }
    // The line printed for the failed expectation, "FILE:LINE: expected ..., got ..."; empty
    // while none failed.
    const std::string& fault() const { return fault_; }

    // --- used by the steps and the phase macros
    World& world() { return world_; }
    // Awaited by a step: one frame with the current input, run by the runner's next Step; false
    // when the game has ended.
    struct FrameWait {
        PlayRunner& runner;
        bool ended;
        bool await_ready() const noexcept { return ended; }
        void await_suspend(co::coroutine_handle<> step) const noexcept { runner.waiting_ = step; }
        bool await_resume() const noexcept { return !ended && runner.frameRan_; }
    };
    [[nodiscard]] FrameWait Frame() { return FrameWait{*this, ended_}; }
    // One frame with the current input, now, outside a script; false when the game has ended.
    bool RunFrame();
    // Not owned; null: nothing is recorded.
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    void SetWatcher(SceneWatcher* watcher) { watcher_ = watcher; }
    void PointerTo(Vector2 p) { pointer_ = p; }
    void Hold(bool held) { held_[0] = held; }
    // Mouse button 0 (left: the pointer), 1 (right) or 2 (middle), held from the next frame on.
    void HoldButton(int button, bool held) { held_[size_t(button)] = held; }
    // A key held or not from the next frame on, whatever the backend says of it.
    void HoldKey(Key key, bool held) { keys_[static_cast<size_t>(key)] = held ? 1 : 0; }
    Vector2 pointer() const { return pointer_; }
    bool held() const { return held_[0]; }
    float dt() const { return dt_; }
    // Runs frames until `holds` is true (checked before each frame), for at most `seconds` of
    // game time. False on a timeout or when the game ends. `holds` returns a bool, or a
    // ScriptTask<bool> when checking takes frames of its own.
    template <class F>
    ScriptTask<bool> Until(F holds, float seconds);
    // Waits until the button of `name` can be clicked and its centre is on screen, then presses
    // there and releases on the next frame; says why when it can't.
    ScriptTask<ScriptFailure> Click(std::string name, float timeout);

    // FindScriptObject in this runner's world.
    GameObject* Find(const std::string& name) const;
    // A message logged after the last one a log command matched that equals `pattern`, or,
    // ending in '*', starts with the rest; `consume` moves past it.
    bool LogMatches(const std::string& pattern, bool consume);
    // The last message logged, when it came after the last one a log command matched.
    const std::string* LastUnmatchedLog() const;
    // Starts of sound `name` after the last one a sound command matched; `consume` moves past
    // the first of them (`all`: past every one).
    long SoundStarts(const std::string& name, bool consume, bool all);
    Backend& backend();
    FrameDriver& frames() { return frames_; }
    const std::string& file() const { return file_; }

  private:
    ScriptTask<int> Play(const PlayScript& script);
    void Finish();
    // After a click's release: empty when the button took the click, else why not.
    ScriptFailure ClickLanded(const std::string& name, const Ref<Button>& button,
                              uint32_t clicksBefore) const;
    void ApplyInput();
    void RemoveSinks();

    World& world_;
    FrameDriver& frames_;
    float dt_;
    std::string file_;
    Vector2 pointer_{};
    std::array<bool, 3> held_{};  // mouse buttons: left, right, middle
    std::array<int8_t, static_cast<size_t>(Key::Count)> keys_;  // -1: left to the backend
    std::vector<std::string> log_;
    size_t logCursor_ = 0;
    int sinkId_ = 0;
    std::vector<std::string> sounds_;  // every sound started, in order
    std::map<std::string, size_t> soundCursor_;
    int soundSinkId_ = 0;
    bool sinksAdded_ = false;
    bool ended_ = false;
    InputRecorder* recorder_ = nullptr;
    SceneWatcher* watcher_ = nullptr;

    ScriptTask<int> script_;          // the whole script, while it plays
    co::coroutine_handle<> waiting_;  // the step that waits for the next frame
    co::coroutine_handle<> next_;     // the step to resume next within this frame
    bool frameRan_ = false;           // what the last frame said
    int status_ = 0;
    std::string fault_;
    bool autoplay_ = false;  // --autoplay: says what it took at the end
    size_t commands_ = 0;
    uint64_t firstFrame_ = 0;
    std::chrono::steady_clock::time_point started_;
};

template <class F>
ScriptTask<bool> PlayRunner::Until(F holds, float seconds) {
    const long limit = static_cast<long>(seconds / dt_ + 0.5f);
    for (long i = 0; i <= limit; ++i) {
        bool done = false;
        if constexpr (std::is_same_v<std::invoke_result_t<F&>, ScriptTask<bool>>)
            done = co_await holds();
        else
            done = holds();
        if (done) co_return true;
        if (i == limit) co_return false;
        const bool ran = co_await Frame();
        if (!ran) co_return false;
    }
    co_return false;
}

}  // namespace pr::app
