// How each play-script command runs: the run column of the command table. A step that takes
// frames awaits them from its runner; an expectation checks the world as it is.

#include <cmath>
#include <cstdio>

#include "app/backend/frame_driver.h"
#include "app/number_text.h"
#include "app/play/autoplay.h"
#include "app/play/play_command_rows.h"
#include "game/mesh_painter.h"
#include "platform/backend/backend.h"
#include "platform/components/animator.h"
#include "platform/components/widgets.h"
#include "platform/world/world.h"

namespace pr::app::commands {

namespace {

using Task = ScriptTask<ScriptFailure>;

std::string Vec(Vector3 v) {
    // %g prints at most six significant digits, so a float takes 12 characters at most, as in
    // -1.17549e-38. Three of them with brackets and commas need 43 bytes with the terminator, well
    // within 96.
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

// The bound is inclusive, so a tolerance of 0 passes on equal values. A nan on either side is
// never near.
bool Near(float a, float b, float tol) {
    return std::fabs(a - b) <= tol;
}

// Each axis is checked by itself, not the distance: with a tolerance of 0.001, a point off by
// 0.001 on all three axes passes although it is about 0.0017 away.
bool Near(Vector3 a, Vector3 b, float tol) {
    return Near(a.x, b.x, tol) && Near(a.y, b.y, tol) && Near(a.z, b.z, tol);
}

// When Frame gives false the remaining frames are dropped, and the step still ends without a
// failure of its own.
Task RunFrameCount(PlayRunner& r, long n) {
    for (long i = 0; i < n; ++i) {
        const bool ran = co_await r.Frame();
        if (!ran) break;
    }
    co_return std::nullopt;
}

// The expectations check the world as it is, without a frame: `check` gets the object NAME
// names, or is not called and the failure says there is none.
ScriptFailure OnObject(PlayRunner& r, const PlayCommand& c,
                       ScriptFailure (*check)(const PlayCommand&, GameObject&)) {
    // The null check here is what lets the check functions take the object as a reference.
    GameObject* o = r.Find(c.name);
    if (!o) return "expected an object " + c.name + ", got no such object";
    return check(c, *o);
}

std::string YesNo(bool yes) {
    return yes ? "yes" : "no";
}

ScriptFailure ExpectActive(const PlayCommand& c, GameObject& o) {
    const bool active = o.activeInHierarchy();
    if (active == c.yes) return std::nullopt;
    return "expected active " + c.name + " " + YesNo(c.yes) + ", got " + YesNo(active);
}

ScriptFailure ExpectValue(const PlayCommand& c, GameObject& o) {
    float v = 0;
    // The order decides when an object has several of these: a slider wins over an image, and a
    // painter, looked for among the children too, is read only when neither is there.
    if (const Slider* s = o.GetComponent<Slider>())
        v = s->value();
    else if (const Image* i = o.GetComponent<Image>())
        v = i->fillAmount;
    else if (game::MeshPainter* p = o.GetComponentInChildren<game::MeshPainter>(true))
        v = p->Coverage();
    else
        return "expected a slider, an image or a painter on " + c.name + ", got none";
    if (Near(v, c.value.x, c.tolerance)) return std::nullopt;
    return "expected value " + NumberText(c.value.x) + ", got " + NumberText(v);
}

ScriptFailure Position(const PlayCommand& c, Vector3 p) {
    // Serves both the world and the local position, so the failure text reads the same for either.
    if (Near(p, c.value, c.tolerance)) return std::nullopt;
    return "expected position " + Vec(c.value) + ", got " + Vec(p);
}

ScriptFailure ExpectSpeed(const PlayCommand& c, GameObject& o) {
    const Animator* a = o.GetComponent<Animator>();
    if (!a) return "expected an animation controller on " + c.name + ", got none";
    if (Near(a->speed, c.value.x, c.tolerance)) return std::nullopt;
    return "expected speed " + NumberText(c.value.x) + ", got " + NumberText(a->speed);
}

ScriptFailure ExpectParam(const PlayCommand& c, GameObject& o) {
    const Animator* a = o.GetComponent<Animator>();
    if (!a) return "expected an animation controller on " + c.name + ", got none";
    // The parameter's name is in c.text, as c.name is taken by the object.
    const bool on = a->GetBool(c.text);
    if (on == c.yes) return std::nullopt;
    return "expected param " + c.text + " " + YesNo(c.yes) + ", got " + YesNo(on);
}

}  // namespace

Task RunFrames(PlayRunner& r, const PlayCommand& c) {
    return RunFrameCount(r, c.count);
}

Task RunWait(PlayRunner& r, const PlayCommand& c) {
    // Rounds to the nearest whole frame: at a dt of 0.02 s, 0.5 s is 25 frames, and 0.005 s is a
    // quarter of a frame and so none. The parser's limit on seconds keeps the quotient from
    // growing without bound.
    return RunFrameCount(r, static_cast<long>(std::lround(c.seconds / r.dt())));
}

Task RunPress(PlayRunner& r, const PlayCommand& c) {
    // The move and the press are set before the same frame, so the button goes down at the new
    // point, not at the old one.
    r.PointerTo({c.value.x, c.value.y});
    r.HoldButton(c.button, true);
    co_await r.Frame();
    co_return std::nullopt;
}

Task RunMove(PlayRunner& r, const PlayCommand& c) {
    r.PointerTo({c.value.x, c.value.y});
    co_await r.Frame();
    co_return std::nullopt;
}

Task RunDrag(PlayRunner& r, const PlayCommand& c) {
    for (long i = 0; i < c.count; ++i) {
        // Steps from where the pointer is now, so a drag goes on from the press or move before it.
        // The button is not touched: a script holds it with `press` before and lets go with
        // `release` after.
        r.PointerTo(r.pointer() + Vector2{c.value.x, c.value.y});
        const bool ran = co_await r.Frame();
        if (!ran) break;
    }
    co_return std::nullopt;
}

Task RunRelease(PlayRunner& r, const PlayCommand& c) {
    r.HoldButton(c.button, false);
    co_await r.Frame();
    co_return std::nullopt;
}

Task RunTap(PlayRunner& r, const PlayCommand& c) {
    r.PointerTo({c.value.x, c.value.y});
    // Down and up each get a frame of their own. Without the frame between them the release would
    // replace the press before the game could see it.
    r.HoldButton(c.button, true);
    co_await r.Frame();
    r.HoldButton(c.button, false);
    co_await r.Frame();
    co_return std::nullopt;
}

Task RunWheel(PlayRunner& r, const PlayCommand& c) {
    // The scroll goes straight to the world's input, while pointer, buttons and keys go through
    // the runner.
    r.world().input().AddScroll(c.value.x);
    co_await r.Frame();
    co_return std::nullopt;
}

Task RunClick(PlayRunner& r, const PlayCommand& c) {
    return r.Click(c.name, 30);
}

Task RunKey(PlayRunner& r, const PlayCommand& c) {
    // A tap is neither Up nor Down, so it passes both conditions and takes two frames: held in the
    // first, let go in the second. `down` and `up` take one frame each.
    if (c.keyMode != PlayCommand::KeyMode::Up) {
        r.HoldKey(c.key, true);
        co_await r.Frame();
    }
    if (c.keyMode != PlayCommand::KeyMode::Down) {
        r.HoldKey(c.key, false);
        co_await r.Frame();
    }
    co_return std::nullopt;
}

Task RunUntilActive(PlayRunner& r, const PlayCommand& c) {
    const bool seen = co_await r.Until(
        [&] {
            // The name is looked up inside the condition and not once beforehand, so an object
            // that appears during the wait is found and no pointer is kept across frames.
            GameObject* o = r.Find(c.name);
            return o && o->activeInHierarchy();
        },
        c.seconds);
    if (seen) co_return std::nullopt;
    // Looks once more after the time is up, to tell an object that stayed inactive from one that
    // is not there.
    co_return "expected " + c.name + " active within " + NumberText(c.seconds) + " s, got " +
        (r.Find(c.name) ? "inactive" : "no such object");
}

Task RunUntilLog(PlayRunner& r, const PlayCommand& c) {
    const bool seen = co_await r.Until([&] { return r.LogMatches(c.text, true); }, c.seconds);
    if (seen) co_return std::nullopt;
    co_return "expected log \"" + c.text + "\" within " + NumberText(c.seconds) + " s, got none";
}

Task RunUntilSound(PlayRunner& r, const PlayCommand& c) {
    const bool seen =
        co_await r.Until([&] { return r.SoundStarts(c.name, true, false) > 0; }, c.seconds);
    if (seen) co_return std::nullopt;
    co_return "expected sound " + c.name + " within " + NumberText(c.seconds) + " s, got none";
}

Task RunScreenshot(PlayRunner& r, const PlayCommand& c) {
    Backend& backend = r.backend();
    // There are three ends: a written file passes, a failed write on a drawing backend fails the
    // step, and a backend that draws nothing passes with a note. The last lets the same script run
    // headless.
    if (r.frames().Screenshot(r.world(), c.text)) co_return std::nullopt;
    if (backend.draws())
        co_return "expected the screenshot " + c.text +
            " written, got a failed write (the error above says why)";
    std::fprintf(stdout, "%s:%d: note: no screenshot written, the %s backend draws nothing\n",
                 r.file().c_str(), c.line, backend.name());
    co_return std::nullopt;
}

Task RunAuto(PlayRunner& r, const PlayCommand& c) {
    return RunAutoPhase(r, c.phase);
}

Task RunExpectLog(PlayRunner& r, const PlayCommand& c) {
    if (r.LogMatches(c.text, true)) co_return std::nullopt;
    // Null means there is no message to quote, and the failure then says so instead.
    const std::string* last = r.LastUnmatchedLog();
    co_return "expected log \"" + c.text + "\", got " +
        (last ? "\"" + *last + "\" last" : "no new message");
}

Task RunExpectSound(PlayRunner& r, const PlayCommand& c) {
    const long n = r.SoundStarts(c.name, true, c.count >= 0);
    // Without a count (-1) one start or more passes. With a count the number must match exactly:
    // for 2, three starts fail just as one does.
    if (c.count < 0 ? n > 0 : n == c.count) co_return std::nullopt;
    std::string wanted = c.name;
    // The count is named only when the script gave one, as in "expected sound NAME 2, got 1 new
    // start".
    if (c.count >= 0) wanted.append(1, ' ').append(std::to_string(c.count));
    co_return "expected sound " + wanted + ", got " + std::to_string(n) + " new start" +
        (n == 1 ? "" : "s");
}

Task RunExpectActive(PlayRunner& r, const PlayCommand& c) {
    // Nothing is awaited, but co_return still makes this a coroutine, which gives it the task type
    // the command table needs.
    co_return OnObject(r, c, ExpectActive);
}

Task RunExpectValue(PlayRunner& r, const PlayCommand& c) {
    co_return OnObject(r, c, ExpectValue);
}

Task RunExpectPosition(PlayRunner& r, const PlayCommand& c) {
    // The lambda must capture nothing, because OnObject takes a plain function pointer; the
    // command therefore comes in as a parameter.
    co_return OnObject(r, c, [](const PlayCommand& c, GameObject& o) {
        return Position(c, o.transform().position());
    });
}

Task RunExpectLocalPosition(PlayRunner& r, const PlayCommand& c) {
    co_return OnObject(r, c, [](const PlayCommand& c, GameObject& o) {
        // Differs from RunExpectPosition only in reading the position relative to the parent.
        return Position(c, o.transform().localPosition());
    });
}

Task RunExpectSpeed(PlayRunner& r, const PlayCommand& c) {
    co_return OnObject(r, c, ExpectSpeed);
}

Task RunExpectParam(PlayRunner& r, const PlayCommand& c) {
    co_return OnObject(r, c, ExpectParam);
}

}  // namespace pr::app::commands
