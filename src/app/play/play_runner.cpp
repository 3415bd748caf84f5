/*
 * Plays a parsed script as coroutines against a world, one frame at a time. Start adds the log and
 * sound sinks and creates the Play coroutine; each Step resumes the waiting step, lets the script
 * go on until it asks for another frame through Frame(), then runs that frame. Steps set the
 * wanted pointer, buttons and keys, and ApplyInput writes them into the world's input on every
 * frame. When no step waits any more, Finish removes the sinks and takes the exit status. Once the
 * game stops, ended_ makes further frames fail at once, so that waiting steps return.
 */
#include "app/play/play_runner.h"

#include <cmath>
#include <cstdio>

#include "app/backend/frame_driver.h"
#include "app/fault_line.h"
#include "app/number_text.h"
#include "app/picture_taker.h"
#include "app/play/input_recorder.h"
#include "app/play/play_commands.h"
#include "app/scene_watcher.h"
#include "app/stop_signal.h"
#include "game/main_manager.h"
#include "platform/backend/backend.h"
#include "platform/components/widgets.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::app {

namespace {

// Starts at the object itself and climbs, so the nearest canvas wins when canvases are nested.
const Canvas* CanvasOf(const GameObject& o) {
    for (const GameObject* a = &o; a; a = a->parent())
        if (const Canvas* c = a->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace

PlayRunner::PlayRunner(World& world, FrameDriver& frames, float dt, std::string file)
    : world_(world), frames_(frames), dt_(dt), file_(std::move(file)) {
    // The array has no initialiser of its own, and a 0 would hold a key up against the backend.
    keys_.fill(-1);
}

Backend& PlayRunner::backend() {
    return frames_.backend();
}

PlayRunner::~PlayRunner() {
    // The sinks capture `this`, and a play dropped before its end never reaches Finish, so they
    // are removed here too. The world must therefore outlive the runner.
    RemoveSinks();
}

int PlayRunner::Run(const PlayScript& script) {
    Start(script);
    while (Step()) {
    }
    return status_;
}

void PlayRunner::Start(const PlayScript& script) {
    // Starting again before the last play ended would otherwise lose the old sink ids and record
    // each message twice.
    RemoveSinks();
    sinkId_ = world_.log().AddSink([this](const LogEntry& e) { log_.push_back(e.text); });
    soundSinkId_ =
        world_.audio().AddSink([this](const SoundStart& s) { sounds_.emplace_back(s.name); });
    sinksAdded_ = true;
    autoplay_ = script.file == kAutoplayScriptName;
    commands_ = script.commands.size();
    firstFrame_ = world_.clock().frameCount;
    started_ = std::chrono::steady_clock::now();
    status_ = 0;
    fault_.clear();
    script_ = Play(script);
    // The first Step resumes this handle before any frame has run.
    waiting_ = script_.StartIn(next_);
}

bool PlayRunner::Step() {
    if (!waiting_) return false;
    // Up to the next frame a step waits for, or to the script's end.
    next_ = waiting_;
    // Cleared first, so that after the loop it is set only if a step has suspended in Frame(). The
    // loop empties next_ before each resume, because the resumed coroutine may leave another one
    // there to run within the same frame.
    waiting_ = {};
    while (next_) std::exchange(next_, {}).resume();
    if (waiting_) {
        // The waiting step reads frameRan_ when the next Step resumes it. True is returned even if
        // the frame was refused, since the script still needs that Step to react and finish.
        frameRan_ = RunFrame();
        return true;
    }
    Finish();
    return false;
}

void PlayRunner::Finish() {
    RemoveSinks();
    ScriptTask<int> script = std::move(script_);
    status_ = script.Result();
    if (!autoplay_) return;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // An autoplay script holds one `auto` command a level, so the command count is the level
    // count.
    std::printf("autoplay: %zu level(s), %llu frames, %.2f s game time, %.3f s wall\n", commands_,
                static_cast<unsigned long long>(world_.clock().frameCount - firstFrame_),
                world_.clock().time, wall);
}

void PlayRunner::RemoveSinks() {
    // Finish and the destructor both come here; the flag keeps the ids from being removed twice.
    if (!sinksAdded_) return;
    world_.log().RemoveSink(sinkId_);
    world_.audio().RemoveSink(soundSinkId_);
    sinksAdded_ = false;
}

ScriptTask<int> PlayRunner::Play(const PlayScript& script) {
    for (const PlayCommand& c : script.commands) {
        ScriptFailure failure = co_await c.command->run(*this, c);
        // Tested before the failure, because a step cut short by a signal may report a failure of
        // its own. It needs ended_ as well: until a frame has been refused, the script goes on.
        // Signal 2 gives status 130.
        if (const int signal = StopSignal(); signal != 0 && ended_) {
            // Not a failure of the game, but not the script's end either: the status says so.
            fault_ = file_ + ":" + std::to_string(c.line) + ": stopped by " +
                     StopSignalName(signal) + " before the script's end";
            PrintFault(stderr, fault_);
            co_return 128 + signal;
        }
        // Steps such as Click return no failure when their frame is refused, and get this message.
        // It also applies when the game quits during the last command.
        if (!failure && ended_) failure = "expected the game to keep running, got it ended";
        if (failure) {
            // Printable keeps the fault on one line: a newline in the text becomes \x0A.
            fault_ = file_ + ":" + std::to_string(c.line) + ": " + Printable(*failure);
            std::fprintf(stderr, "%s\n", fault_.c_str());
            co_return 1;
        }
    }
    co_return 0;
}

bool PlayRunner::RunFrame() {
    if (ended_) return false;
    if (StopSignal() != 0) {
        ended_ = true;
        return false;
    }
    if (watcher_) watcher_->Poll(world_);
    if (recorder_) recorder_->BeforePoll(world_.input());
    if (!frames_.PollEvents(world_)) {
        ended_ = true;
        return false;
    }
    // Comes after PollEvents, so that the script's input overrides what the backend reported, and
    // before the world's Step, which is to see the result.
    ApplyInput();
    if (recorder_) recorder_->BeforeStep(world_.input());
    world_.Step(dt_);
    frames_.Draw(world_);
    TakeRequestedPicture(world_, frames_);
    // The frame that asked to quit still counts as run; the next one is refused.
    if (world_.quitRequested()) ended_ = true;
    return true;
}

void PlayRunner::ApplyInput() {
    InputState& in = world_.input();
    in.SetPointer(pointer_);
    for (int b = 0; b < 3; ++b) in.SetButton(b, held_[size_t(b)]);
    // Keys no command has touched stay at -1 and keep the backend's state, unlike the pointer and
    // buttons, which are overwritten every frame.
    for (size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k] >= 0) in.SetKey(static_cast<Key>(k), keys_[k] == 1);
}

GameObject* PlayRunner::Find(const std::string& name) const {
    return FindScriptObject(world_, name);
}

bool PlayRunner::LogMatches(const std::string& pattern, bool consume) {
    // Just a '*' at the end is special: "Level*" matches "Level 2 done", and "*" alone matches any
    // message.
    const bool prefix = !pattern.empty() && pattern.back() == '*';
    const std::string want = prefix ? pattern.substr(0, pattern.size() - 1) : pattern;
    for (size_t i = logCursor_; i < log_.size(); ++i) {
        const std::string& t = log_[i];
        if (prefix ? t.compare(0, want.size(), want) == 0 : t == want) {
            // Also gives up the messages before the match: with A, B, C logged, consuming B leaves
            // C alone to be found.
            if (consume) logCursor_ = i + 1;
            return true;
        }
    }
    return false;
}

const std::string* PlayRunner::LastUnmatchedLog() const {
    // Points into log_, so it must be used or copied before another message is logged, which can
    // move the strings.
    return logCursor_ < log_.size() ? &log_.back() : nullptr;
}

long PlayRunner::SoundStarts(const std::string& name, bool consume, bool all) {
    // Each name has its own cursor, 0 on first use, so consuming one sound leaves the starts of
    // the others to be found.
    size_t& cursor = soundCursor_[name];
    long n = 0;
    size_t first = sounds_.size();
    for (size_t i = cursor; i < sounds_.size(); ++i)
        if (sounds_[i] == name && n++ == 0) first = i;
    // With A, B, A, A started and the cursor at 0, asking for A returns 3; the cursor then moves
    // to 1, or to 4 with `all`.
    if (consume && n > 0) cursor = all ? sounds_.size() : first + 1;
    return n;
}

ScriptTask<ScriptFailure> PlayRunner::Click(std::string name, float timeout) {
    // Set by `clickable` on the check that succeeds, then used as the place to press.
    Vector2 at{};
    auto clickable = [&] {
        GameObject* o = Find(name);
        if (!o) return false;
        const Button* b = o->GetComponent<Button>();
        const UIRect* r = o->GetComponent<UIRect>();
        const Canvas* canvas = CanvasOf(*o);
        if (!b || !r || !canvas || !b->interactable || !b->isActiveAndEnabled()) return false;
        const UIRect::Rect rect = r->CanvasRect();
        at = canvas->CanvasToScreen(rect.min + rect.size * 0.5f);
        return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(Screen::width()) &&
               at.y < static_cast<float>(Screen::height());
    };
    const bool ready = co_await Until(clickable, timeout);
    if (!ready) {
        // The game may have ended while waiting: the script's end says so.
        if (ended_) co_return std::nullopt;
        GameObject* o = Find(name);
        co_return "expected " + name + " clickable on screen within " + NumberText(timeout) +
            " s, got " +
            (!o ? "no such object"
                : (!o->GetComponent<Button>()
                       ? "an object without a button"
                       : (o->activeInHierarchy() ? "it not clickable" : "it inactive")));
    }
    // No frame has run since `clickable` held, so Find still succeeds. The button may be destroyed
    // in the two frames below, hence a Ref, which ClickLanded tests.
    const Ref<Button> button = *Find(name)->GetComponent<Button>();
    const uint32_t clicksBefore = button->clickCount();
    pointer_ = at;
    held_[0] = true;
    // The press needs a frame of its own: releasing before it ran would leave the world no press
    // to see.
    if (!co_await Frame()) co_return std::nullopt;
    held_[0] = false;
    if (!co_await Frame()) co_return std::nullopt;
    co_return ClickLanded(name, button, clicksBefore);
}

// A press and a release on a button that slid away in between make no click: say so rather
// than let the script go on as if the button had been clicked.
ScriptFailure PlayRunner::ClickLanded(const std::string& name, const Ref<Button>& button,
                                      uint32_t clicksBefore) const {
    const Button* b = button.get();
    // The click count alone decides success; what follows just picks the reason to report.
    if (b && b->clickCount() > clicksBefore) return std::nullopt;
    std::string got = "no click";
    if (!b) {
        got = "the button destroyed";
    } else if (const UIRect* r = b->gameObject().GetComponent<UIRect>()) {
        const Canvas* canvas = CanvasOf(b->gameObject());
        const UIRect::Rect rect = r->CanvasRect();
        // Takes the pointer back into canvas units, the ones `rect` is in.
        const Vector2 p = canvas ? canvas->ScreenToCanvas(pointer_) : pointer_;
        const bool inside = p.x >= rect.min.x && p.y >= rect.min.y &&
                            p.x <= rect.min.x + rect.size.x && p.y <= rect.min.y + rect.size.y;
        if (!inside)
            got = "the release at " + NumberText(pointer_.x) + " " + NumberText(pointer_.y) +
                  " off the button (it moved)";
        else if (!b->interactable || !b->isActiveAndEnabled())
            got = "the button not clickable at the release";
    }
    return "expected a click on " + name + ", got " + got;
}

int RunPlayScript(World& world, Backend& backend, const PlayScript& script, float dt,
                  InputRecorder* recorder, SceneWatcher* watcher) {
    backend.SetPacing(false);
    FrameDriver frames(backend);
    PlayRunner runner(world, frames, dt, script.file);
    // Both may be null, and are set before Run because the first frame already uses them.
    runner.SetRecorder(recorder);
    runner.SetWatcher(watcher);
    return runner.Run(script);
}

}  // namespace pr::app
