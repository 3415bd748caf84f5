/*
 * Plays the phases of a level as coroutines on a PlayRunner. A typical phase clicks its tool,
 * waits for the level's state to show that it has begun, drags the pointer a little at each check,
 * lets go and waits for the phase's step marker to become active. A task ends empty on success or
 * with a failure text, and the first failure is handed straight up. Each phase starts from where
 * the one before left the level, so AutoPhase::Level runs them in a fixed order.
 */
#include "app/play/autoplay.h"

#include "game/main_manager.h"
#include "platform/world/world.h"

namespace pr::app {

namespace {

// Wait's failure text spells out the 30, so the two must change together.
constexpr float kTimeout = 30;    // seconds of game time any one wait may take
constexpr float kStrokeStep = 4;  // pixels a frame: well above the speed that plays at full rate

using Failure = ScriptFailure;
using Task = ScriptTask<Failure>;

class Player {
  public:
    explicit Player(PlayRunner& r) : r_(r) {}

    Task Pull();
    Task Clean();
    Task Strip();
    Task Cut();
    Task Peel();
    Task Paint();
    Task Complete();

  private:
    game::MainManager* level() const { return r_.world().FindFirst<game::MainManager>(); }
    game::MainManager::State state() const {
        const game::MainManager* m = level();
        return m ? m->state() : game::MainManager::State{};
    }
    float W() const { return static_cast<float>(Screen::width()); }
    float H() const { return static_cast<float>(Screen::height()); }
    // A missing object counts as inactive, so a wait on a name can begin before the object exists.
    bool Active(const char* name) const {
        const GameObject* o = r_.Find(name);
        return o && o->activeInHierarchy();
    }
    // `holds` may be a plain test or, as in Cut, a coroutine that takes frames of its own. It may
    // also act: the drags below move the pointer from inside their own wait, so the timeout covers
    // them too.
    template <class F>
    Task Wait(F holds, std::string what) {
        const bool seen = co_await r_.Until(std::move(holds), kTimeout);
        if (seen) co_return std::nullopt;
        co_return "expected " + what + " within 30 s, got a timeout";
    }
    Task WaitActive(const char* name) {
        co_return co_await Wait([this, name] { return Active(name); },
                                std::string(name) + " active");
    }
    Task Click(const char* name) { return r_.Click(name, kTimeout); }
    // The pointer is placed before the button goes down, so the press lands at `at`. The caller
    // must co_await the result, which gives the press a frame of its own before the release.
    PlayRunner::FrameWait Press(Vector2 at) {
        r_.PointerTo(at);
        r_.Hold(true);
        return r_.Frame();
    }
    PlayRunner::FrameWait Release() {
        r_.Hold(false);
        return r_.Frame();
    }
    // Lets the element finish its slide: one frame without moving.
    Task Settle(const char* name);

    PlayRunner& r_;
};

Task Player::Settle(const char* name) {
    GameObject* o = r_.Find(name);
    if (!o) co_return "expected an object " + std::string(name) + ", got no such object";
    // The object may be destroyed while the wait runs, so the test asks the Ref each time instead
    // of keeping the raw pointer. An object that has gone counts as at rest.
    Ref<GameObject> keep(o);
    Vector3 last = o->transform().localPosition();
    bool first = true;
    co_return co_await Wait(
        [&] {
            GameObject* g = keep.get();
            if (!g) return true;
            const Vector3 now = g->transform().localPosition();
            // `last` was read just before the wait, so the first check could find the same
            // position merely because no frame had passed. It therefore never counts as still.
            const bool still = !first && now == last;
            first = false;
            last = now;
            return still;
        },
        std::string(name) + " at rest");
}

Task Player::Pull() {
    if (auto f = co_await Click("buttonStart")) co_return f;
    if (auto f = co_await Wait([this] { return state().pulling; }, "pulling to begin")) co_return f;
    // Ten taps, anywhere but on a button: nine rock the pipe, the tenth pulls it off.
    for (int i = 0; i < 20 && !Active("step1"); ++i) {
        co_await Press({W() * 0.5f, H() * 0.6f});
        co_await Release();
    }
    // Reached once step1 is active or after 20 taps. In the second case the marker still has the
    // full timeout to appear before the phase fails.
    co_return co_await WaitActive("step1");
}

Task Player::Clean() {
    if (auto f = co_await Click("buttonClean")) co_return f;
    if (auto f = co_await Wait([this] { return state().toggleToolsBar; }, "the tools bar to open"))
        co_return f;
    // The bar can be flagged open while it is still sliding, so the phase ends only when its
    // position has stopped changing.
    co_return co_await Settle("toolsBar");
}

Task Player::Strip() {
    if (auto f = co_await Click("btnToolsRip")) co_return f;
    if (auto f =
            co_await Wait([this] { return state().paintStripping; }, "brush stripping to begin"))
        co_return f;
    co_await Press({W() * 0.5f, H() * 0.35f});
    // Stroke the way the brush needs to go until the fourth stroke end.
    auto stroke = [this] {
        if (!state().paintStripping) return true;
        Vector2 p = r_.pointer();
        // The direction is read again at each check, so the stroke turns round when the level
        // does. Larger y is further up the screen.
        p.y += state().brushStripGoUp ? kStrokeStep : -kStrokeStep;
        r_.PointerTo(p);
        return false;
    };
    if (auto f = co_await Wait(stroke, "four stroke ends")) co_return f;
    co_await Release();
    co_return co_await WaitActive("step2");
}

Task Player::Cut() {
    if (auto f = co_await Click("btnToolKnife")) co_return f;
    if (auto f = co_await Wait([this] { return state().cutting; }, "cutting to begin")) co_return f;
    // On a screen 960 high a stroke runs from 768 down to about 192, some 144 moves of 4 pixels,
    // before the finger has to start again from the top.
    const Vector2 top{W() * 0.5f, H() * 0.8f};
    co_await Press(top);
    // Lifting the finger and pressing again takes frames of its own: the check is a step.
    auto cut = [this, top]() -> ScriptTask<bool> {
        if (!state().cutting) co_return true;
        Vector2 p = r_.pointer();
        if (p.y < H() * 0.2f) {  // out of room: lift the finger and start higher
            co_await Release();
            co_await Press(top);
            // The release and the press took frames in which the cut may have ended, so the state
            // is read afresh.
            co_return !state().cutting;
        }
        r_.PointerTo({p.x, p.y - kStrokeStep});
        co_return false;
    };
    if (auto f = co_await Wait(cut, "the cut to end")) co_return f;
    co_await Release();
    co_return co_await WaitActive("step3");
}

// There is no tool to click here: the phase waits for the level to arm the peel. The drag only has
// to start it; step4 marks its end.
Task Player::Peel() {
    if (auto f = co_await Wait([this] { return state().stripping; }, "the peel to be armed"))
        co_return f;
    co_await Press({W() * 0.5f, H() * 0.7f});
    auto peel = [this] {
        if (state().currentlyStripping) return true;
        Vector2 p = r_.pointer();
        r_.PointerTo({p.x, p.y - kStrokeStep});
        return false;
    };
    if (auto f = co_await Wait(peel, "the peel to start")) co_return f;
    co_await Release();
    co_return co_await WaitActive("step4");
}

Task Player::Paint() {
    if (auto f = co_await Click("btnToolPaint")) co_return f;
    if (auto f = co_await Wait([this] { return state().painting; }, "painting to begin"))
        co_return f;
    co_await Press({W() * 0.5f, H() * 0.1f});
    // Half the screen height in half a second: more than the 44 percent that paints it all.
    const float step = H() * 0.5f / 30;
    auto paint = [this, step] {
        if (!state().painting) return true;
        Vector2 p = r_.pointer();
        r_.PointerTo({p.x, p.y + step});
        return false;
    };
    if (auto f = co_await Wait(paint, "painting to end")) co_return f;
    co_await Release();
    co_return co_await WaitActive("step5");
}

Task Player::Complete() {
    // Read before the click: a count taken after it might already include the new load, and the
    // wait would then never see a change.
    const uint32_t loads = r_.world().sceneLoads();
    if (auto f = co_await Click("buttonCompleted")) co_return f;
    co_return co_await Wait(
        [this, loads] {
            // All three are needed: the count rules out the level just finished, level() rules out
            // the default State that state() returns without a manager, and the flag shows that
            // the new level can be started.
            return r_.world().sceneLoads() != loads && level() && state().toggleButtonStart;
        },
        "the next level to start");
}

}  // namespace

Task RunAutoPhase(PlayRunner& runner, AutoPhase phase) {
    // Lives in this coroutine's frame, so the `this` held by the tests above stays valid until the
    // phase has ended.
    Player p(runner);
    switch (phase) {
        case AutoPhase::Pull:
            co_return co_await p.Pull();
        case AutoPhase::Clean:
            co_return co_await p.Clean();
        case AutoPhase::Strip:
            co_return co_await p.Strip();
        case AutoPhase::Cut:
            co_return co_await p.Cut();
        case AutoPhase::Peel:
            co_return co_await p.Peel();
        case AutoPhase::Paint:
            co_return co_await p.Paint();
        case AutoPhase::Complete:
            co_return co_await p.Complete();
        case AutoPhase::Level:
            for (AutoPhase each :
                 {AutoPhase::Pull, AutoPhase::Clean, AutoPhase::Strip, AutoPhase::Cut,
                  AutoPhase::Peel, AutoPhase::Paint, AutoPhase::Complete})
                if (auto f = co_await RunAutoPhase(runner, each)) co_return f;
            co_return std::nullopt;
    }
    // A phase without a case above ends here as a success, so a new AutoPhase needs its own case.
    co_return std::nullopt;
}

}  // namespace pr::app
