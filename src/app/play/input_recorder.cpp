/*
 * Records live input as a play script and makes the game step on exactly what the script says.
 * BeforePoll restores the wanted input, the poll updates it, and BeforeStep reads it back into
 * wanted_. NextChange then picks at most one difference from applied_, which becomes one line for
 * that frame, and applied_ is what the game gets. Frames without a change are counted in idle_ and
 * written as one line before the next change. Finish adds expectations about the world reached,
 * then closes the file. While out_ is null these calls do nothing.
 */
#include "app/play/input_recorder.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/play/script_objects.h"
#include "app/stop_signal.h"
#include "game/main_manager.h"
#include "platform/components/animator.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/float_text.h"
#include "platform/core/output_file.h"
#include "platform/world/game_object.h"
#include "platform/world/world.h"

namespace pr::app {

namespace {

// The shortest text that reads back as the same float, so a replay gets the exact value.
using Num = FloatText;

// Indexed by button number. The first button adds no word, and the others bring their own leading
// space: "press 10 20" against "press 10 20 right".
const char* const kButtonWords[] = {"", " right", " middle"};

// What the level shows at the end: its step markers, its panels and buttons, the progress, the
// tools' playback speeds and the camera rig.
constexpr const char* kActive[] = {"step1",       "step2",       "step3",
                                   "step4",       "step5",       "toolsBar",
                                   "buttonStart", "buttonClean", "buttonCompleted"};
constexpr const char* kSpeeds[] = {"animBrush", "animKnife"};

// Names are put in front while climbing to the root, so "camera" under "rig" gives "rig/camera".
std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void ExpectPosition(std::FILE* out, const std::string& name, const GameObject& o) {
    const Vector3 p = o.transform().position();
    std::fprintf(out, "expect position %s %s %s %s\n", name.c_str(), Num(p.x).text, Num(p.y).text,
                 Num(p.z).text);
}

// Objects or components the scene lacks are passed over, so the replay is held only to what was
// there. A Slider is preferred to an Image when progressBar has both.
void WriteLevelExpectations(std::FILE* out, const World& world) {
    for (const char* name : kActive)
        if (const GameObject* o = FindScriptObject(world, name))
            std::fprintf(out, "expect active %s %s\n", name, o->activeInHierarchy() ? "yes" : "no");
    if (const GameObject* o = FindScriptObject(world, "progressBar")) {
        if (const Slider* s = o->GetComponent<Slider>())
            std::fprintf(out, "expect value progressBar %s\n", Num(s->value()).text);
        else if (const Image* i = o->GetComponent<Image>())
            std::fprintf(out, "expect value progressBar %s\n", Num(i->fillAmount).text);
    }
    for (const char* name : kSpeeds)
        if (const GameObject* o = FindScriptObject(world, name))
            if (const Animator* a = o->GetComponent<Animator>())
                std::fprintf(out, "expect speed %s %s\n", name, Num(a->speed).text);
    if (const GameObject* o = FindScriptObject(world, "camerasParent"))
        ExpectPosition(out, "camerasParent", *o);
}

}  // namespace

InputRecorder::~InputRecorder() {
    if (out_) std::fclose(out_);
    // Closing the memory stream can still write to its buffer, so the buffer is freed after the
    // fclose, never before.
    std::free(text_);
    if (fd_ >= 0) ::close(fd_);
}

bool InputRecorder::Send() {
    // The flush brings text_ and textSize_ up to date; before it they may describe an older,
    // shorter buffer.
    if (!out_ || std::fflush(out_) != 0) return false;
    const bool sent = WriteOutput(fd_, std::string_view(text_ + sent_, textSize_ - sent_),
                                  [] { return StopSignal() != 0; });
    // The buffer keeps the whole recording and sent_ marks what has been handed on: with 30 bytes
    // sent and 12 added, only those 12 go out next. It moves on after a failure too, so nothing is
    // written twice; callers remember the failure in writeFailed_.
    sent_ = textSize_;
    return sent;
}

bool InputRecorder::Open(const std::filesystem::path& file, int width, int height, float dt,
                         const std::vector<std::string>& header, std::string& error) {
    std::string why;
    fd_ = OpenOutput(file, why);  // a named pipe or a device is refused, not waited on
    if (fd_ < 0) {
        error = "cannot write the recording " + why;
        return false;
    }
    // Lines gather in memory, and Send passes them to fd_. The header written below therefore
    // reaches the file with the first change, or in Finish. If this call fails, fd_ stays open for
    // the destructor to close.
    out_ = ::open_memstream(&text_, &textSize_);
    if (!out_) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    file_ = file;
    for (const std::string& line : header) std::fprintf(out_, "# %s\n", line.c_str());
    std::fprintf(out_, "screen %d %d\ndt %s\n", width, height, Num(dt).text);
    width_ = width;
    height_ = height;
    return true;
}

// The last step left applied_ in the input, and that can lag behind the real devices. Putting
// wanted_ back first lets the poll build on the true state, so a change still waiting for its turn
// is not lost.
void InputRecorder::BeforePoll(InputState& input) {
    if (!out_) return;
    input.SetPointer(wanted_.pointer);
    for (int b = 0; b < kButtons; ++b) input.SetButton(b, wanted_.held[size_t(b)]);
    for (size_t k = 1; k < kKeys; ++k) input.SetKey(static_cast<Key>(k), wanted_.keys[k]);
    input.SetPendingScroll(input.pendingScroll() + wanted_.wheel);  // a script's own turn stays
}

void InputRecorder::BeforeStep(InputState& input) {
    if (!out_) return;
    const Vector3 p = input.mousePosition();
    wanted_.pointer = {p.x, p.y};
    for (int b = 0; b < kButtons; ++b) wanted_.held[size_t(b)] = input.GetMouseButton(b);
    for (size_t k = 1; k < kKeys; ++k) wanted_.keys[k] = input.GetKey(static_cast<Key>(k));
    wanted_.wheel = input.pendingScroll();
    if (!resized_ && (input.screenWidth() != width_ || input.screenHeight() != height_)) {
        resized_ = true;  // said once, on the console only: the game's log is part of the trace
        std::fprintf(stderr,
                     "pipe-restore: --record-play: the screen changed to %dx%d; the replay runs "
                     "at %dx%d and may differ from here on\n",
                     input.screenWidth(), input.screenHeight(), width_, height_);
    }

    char line[96];
    applied_.wheel = 0;  // the wheel moves for one frame at a time
    if (NextChange(line, sizeof line))
        Emit(line);
    else
        ++idle_;
    ++frames_;

    // The game must see the recorded state and not the live one; otherwise two keys pressed
    // together would act in one frame here and in two frames in the replay.
    input.SetPointer(applied_.pointer);
    for (int b = 0; b < kButtons; ++b) input.SetButton(b, applied_.held[size_t(b)]);
    for (size_t k = 1; k < kKeys; ++k) input.SetKey(static_cast<Key>(k), applied_.keys[k]);
    input.SetPendingScroll(applied_.wheel);
    // Takes off what this frame used. A turn of 2 that had to wait for a key stays 2, and
    // BeforePoll adds it to whatever is scrolled next.
    wanted_.wheel -= applied_.wheel;
}

// One change a frame, buttons first (a press carries its position; a release waits one frame
// for a move that came with it, so it happens where the pointer was let go), then keys, then the
// wheel and the pointer's moves taking turns, so that neither starves the other.
bool InputRecorder::NextChange(char* line, size_t size) {
    const bool moved = !(wanted_.pointer == applied_.pointer);
    bool deferRelease = false;
    for (int b = 0; b < kButtons; ++b) {
        bool& held = applied_.held[size_t(b)];
        if (wanted_.held[size_t(b)] == held) continue;
        if (!held) {
            // The press line carries the position, so a move that was waiting is settled by it and
            // needs no line.
            applied_.pointer = wanted_.pointer;
            held = true;
            std::snprintf(line, size, "press %s %s%s", Num(applied_.pointer.x).text,
                          Num(applied_.pointer.y).text, kButtonWords[b]);
            return true;
        }
        // Say the pointer reaches 50 80 and the button is let go in the same poll: this frame
        // writes "move 50 80" with the button still held, and the next writes "release". The flag
        // limits the delay to one frame, even if the pointer has moved again by then.
        if (moved && !releaseAfterMove_) {
            deferRelease = true;
            break;  // the move goes first, below
        }
        releaseAfterMove_ = false;
        held = false;
        std::snprintf(line, size, "release%s", kButtonWords[b]);
        return true;
    }
    // No button line was written this frame. Remembering the deferral lets the release through
    // next time, and keys and wheel are held back so that the move goes out now.
    releaseAfterMove_ = deferRelease;
    if (!deferRelease) {
        // Only the first differing key is written, so two keys pressed together take two frames,
        // in the order of their Key values.
        for (size_t k = 1; k < kKeys; ++k) {
            if (wanted_.keys[k] == applied_.keys[k]) continue;
            applied_.keys[k] = wanted_.keys[k];
            const std::string_view name = KeyName(static_cast<Key>(k));
            std::snprintf(line, size, "key %.*s %s", int(name.size()), name.data(),
                          applied_.keys[k] ? "down" : "up");
            return true;
        }
        // With a move also waiting, the wheel goes only if it did not go last, giving wheel, move,
        // wheel, move. Turns that arrive meanwhile add up and go out as one amount.
        if (wanted_.wheel != 0 && (!moved || !lastWasWheel_)) {
            lastWasWheel_ = true;
            applied_.wheel = wanted_.wheel;
            std::snprintf(line, size, "wheel %s", Num(applied_.wheel).text);
            return true;
        }
    }
    lastWasWheel_ = false;
    if (!moved) return false;
    applied_.pointer = wanted_.pointer;
    std::snprintf(line, size, "move %s %s", Num(applied_.pointer.x).text,
                  Num(applied_.pointer.y).text);
    return true;
}

// Three frames without a change become "frames 3". This must come before any later line, or that
// line would replay too early.
void InputRecorder::FlushIdle() {
    if (idle_ > 0 && std::fprintf(out_, "frames %ld\n", idle_) < 0) writeFailed_ = true;
    idle_ = 0;
}

void InputRecorder::Emit(const char* line) {
    FlushIdle();
    if (std::fprintf(out_, "%s\n", line) < 0) writeFailed_ = true;
    // Each change is sent as it happens, so a session that ends abruptly still leaves its script
    // up to the last change sent. After one failure nothing more is sent, which avoids a gap in
    // the middle of the file.
    if (!writeFailed_ && !Send()) writeFailed_ = true;
}

bool InputRecorder::Finish(const World& world, std::string& error) {
    if (!out_) return true;
    FlushIdle();
    std::fprintf(out_, "# what the session reached\n");
    // Without a level to describe, the main camera's position is the one thing checked, and with
    // no camera either, nothing is.
    if (world.FindFirst<game::MainManager>()) {
        WriteLevelExpectations(out_, world);
    } else if (const Camera* cam = Camera::main()) {
        ExpectPosition(out_, PathOf(cam->gameObject()), cam->gameObject());
    }
    const bool flushed = !writeFailed_ && !std::ferror(out_) && Send();
    // Saved at once, because fclose and close may overwrite errno.
    const int why = errno;
    std::fclose(out_);
    out_ = nullptr;
    // fd_ becomes -1 so that the destructor does not close it again. The result counts because
    // some write errors are reported only on closing.
    const bool closed = ::close(std::exchange(fd_, -1)) == 0;
    if (flushed && closed) return true;
    // EINTR alone is not enough: the recording counts as cut short only if a stop signal has
    // arrived as well.
    cutShort_ = why == EINTR && StopSignal() != 0;
    error = "could not write the whole recording " + file_.string() +
            (cutShort_ ? std::string(": cut short by ") + StopSignalName(StopSignal()) +
                             " while its reader took nothing"
                       : "");
    return false;
}

}  // namespace pr::app
