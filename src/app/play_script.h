#pragma once
// Play scripts: a line-based text that drives the game the way a person would and checks what
// the level shows (the format is in README.md, section "Play scripts"). A script runs at its
// fixed step, as fast as the machine allows, so that every run of it is the same.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math/vector.h"
#include "platform/ref.h"

namespace pr {
class World;
class Backend;
class GameObject;
class Button;
}  // namespace pr

namespace pr {
struct BackendOptions;
}

namespace pr::app {

struct Options;

// The most frames and seconds one command of a script may take (a day of game time at most).
inline constexpr long kMaxScriptFrames = 10000000;
inline constexpr float kMaxScriptSeconds = 86400;
inline constexpr size_t kMaxScriptBytes = size_t(64) << 20;  // a script file

enum class AutoPhase { Pull, Clean, Strip, Cut, Peel, Paint, Complete, Level };

struct PlayCommand {
    enum class Op {
        Frames,
        Wait,
        Press,
        Move,
        Drag,
        Release,
        Tap,
        Wheel,
        Click,
        Key,
        UntilActive,
        UntilLog,
        UntilSound,
        ExpectActive,
        ExpectLog,
        ExpectSound,
        ExpectValue,
        ExpectPosition,
        ExpectLocalPosition,
        ExpectSpeed,
        ExpectParam,
        Screenshot,
        Auto
    };
    enum class KeyMode { Down, Up, Tap };

    Op op = Op::Frames;
    int line = 0;
    std::string name;  // object, or parameter for `expect param`'s P goes to `text`
    std::string text;  // log text, parameter name, file
    Vector3 value;     // coordinates, deltas, expected values
    float tolerance = 0;
    float seconds = 0;
    long count = 0;  // frames; for `expect sound` the starts wanted, -1: at least one
    int button = 0;  // press, release, tap: 0 left, 1 right, 2 middle
    bool yes = false;
    Key key = Key::None;
    KeyMode keyMode = KeyMode::Tap;
    AutoPhase phase = AutoPhase::Level;
};

struct PlayScript {
    std::string file;             // as given, for messages
    int width = -1, height = -1;  // `screen`, -1: not given
    float dt = -1;                // `dt`, -1: not given
    std::vector<PlayCommand> commands;
};

// Parses a whole script; on the first line that does not parse returns false with
// `error` = "FILE:LINE: what is wrong".
bool ParsePlayScript(const std::string& text, const std::string& file, PlayScript& out,
                     std::string& error);

// The script of --play FILE, or of --autoplay (`auto level` once per --levels); none when
// neither is asked for. Its `screen` and `dt` go into `backend`. On a fault prints
// "FILE:LINE: ..." and sets `exitStatus` to 2.
std::optional<PlayScript> PlayScriptFor(const Options& options, BackendOptions& backend,
                                        int& exitStatus);

class InputRecorder;
class SceneWatcher;

// Runs the script at `dt` a frame without pacing and returns the exit status; --autoplay also
// prints the levels, frames and wall time it took. A recorder, when given, writes what the
// frames took as a play script of its own; a watcher reloads the scene when its files change.
int RunPlayScript(World& world, Backend& backend, const PlayScript& script, float dt,
                  InputRecorder* recorder = nullptr, SceneWatcher* watcher = nullptr);

// Object for a script NAME: a field of the level controller, else an object's name or a path.
GameObject* FindScriptObject(const World& world, const std::string& name);

// Runs a parsed script against a world whose backend is initialised. Drives the frames itself.
class PlayRunner {
  public:
    PlayRunner(World& world, Backend& backend, float dt, std::string file);

    // 0 when every expectation holds; 1 after printing "FILE:LINE: expected ..., got ...".
    int Run(const PlayScript& script);

    // --- used by the phase macros
    World& world() { return world_; }
    // Runs one frame with the current input; false when the game has ended.
    bool Frame();
    // Not owned; null: nothing is recorded.
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    void SetWatcher(SceneWatcher* watcher) { watcher_ = watcher; }
    void PointerTo(Vector2 p) { pointer_ = p; }
    void Hold(bool held) { held_[0] = held; }
    Vector2 pointer() const { return pointer_; }
    bool held() const { return held_[0]; }
    float dt() const { return dt_; }
    // Runs frames until `holds` is true (checked before each frame), for at most `seconds` of
    // game time. False on a timeout or when the game ends.
    template <class F>
    bool Until(F&& holds, float seconds);
    // Waits until the button of `name` can be clicked and its centre is on screen, then presses
    // there and releases on the next frame. Sets `failure` when it can't.
    bool Click(const std::string& name, float timeout, std::string& failure);

    // FindScriptObject in this runner's world.
    GameObject* Find(const std::string& name) const;

  private:
    // After a click's release: true when the button took the click, else `failure` says why.
    bool ClickLanded(const std::string& name, const Ref<Button>& button, uint32_t clicksBefore,
                     std::string& failure) const;
    std::optional<std::string> Execute(const PlayCommand& c);
    std::optional<std::string> Expect(const PlayCommand& c);
    bool LogMatches(const std::string& pattern, bool consume);
    // Starts of sound `name` after the last one a sound command matched; `consume` moves past
    // the first of them (`all`: past every one).
    long SoundStarts(const std::string& name, bool consume, bool all);
    void ApplyInput();

    World& world_;
    Backend& backend_;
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
    bool ended_ = false;
    InputRecorder* recorder_ = nullptr;
    SceneWatcher* watcher_ = nullptr;
};

template <class F>
bool PlayRunner::Until(F&& holds, float seconds) {
    const long limit = static_cast<long>(seconds / dt_ + 0.5f);
    for (long i = 0; i <= limit; ++i) {
        if (holds()) return true;
        if (i == limit || !Frame()) return false;
    }
    return false;
}

}  // namespace pr::app
