#include "app/autoplay.h"

#include "game/main_manager.h"
#include "platform/world.h"

namespace pr::app {

namespace {

constexpr float kTimeout = 30;    // seconds of game time any one wait may take
constexpr float kStrokeStep = 4;  // pixels a frame: well above the speed that plays at full rate

using Failure = std::optional<std::string>;

class Player {
  public:
    explicit Player(PlayRunner& r) : r_(r) {}

    Failure Pull();
    Failure Clean();
    Failure Strip();
    Failure Cut();
    Failure Peel();
    Failure Paint();
    Failure Complete();

  private:
    game::MainManager* level() const { return r_.world().FindFirst<game::MainManager>(); }
    game::MainManager::State state() const {
        const game::MainManager* m = level();
        return m ? m->state() : game::MainManager::State{};
    }
    float W() const { return static_cast<float>(Screen::width()); }
    float H() const { return static_cast<float>(Screen::height()); }
    bool Active(const char* name) const {
        const GameObject* o = r_.Find(name);
        return o && o->activeInHierarchy();
    }
    template <class F>
    Failure Wait(F&& holds, const std::string& what) {
        if (r_.Until(holds, kTimeout)) return std::nullopt;
        return "expected " + what + " within 30 s, got a timeout";
    }
    Failure WaitActive(const char* name) {
        return Wait([&] { return Active(name); }, std::string(name) + " active");
    }
    Failure Click(const char* name) {
        std::string failure;
        if (r_.Click(name, kTimeout, failure)) return std::nullopt;
        return failure;
    }
    void Press(Vector2 at) {
        r_.PointerTo(at);
        r_.Hold(true);
        r_.Frame();
    }
    void Release() {
        r_.Hold(false);
        r_.Frame();
    }
    // Lets the element finish its slide: one frame without moving.
    Failure Settle(const char* name);

    PlayRunner& r_;
};

Failure Player::Settle(const char* name) {
    GameObject* o = r_.Find(name);
    if (!o) return "expected an object " + std::string(name) + ", got no such object";
    Ref<GameObject> keep(o);
    Vector3 last = o->transform().localPosition();
    bool first = true;
    return Wait(
        [&] {
            GameObject* g = keep.get();
            if (!g) return true;
            const Vector3 now = g->transform().localPosition();
            const bool still = !first && now == last;
            first = false;
            last = now;
            return still;
        },
        std::string(name) + " at rest");
}

Failure Player::Pull() {
    if (auto f = Click("buttonStart")) return f;
    if (auto f = Wait([&] { return state().pulling; }, "pulling to begin")) return f;
    // Ten taps, anywhere but on a button: nine rock the pipe, the tenth pulls it off.
    for (int i = 0; i < 20 && !Active("step1"); ++i) {
        Press({W() * 0.5f, H() * 0.6f});
        Release();
    }
    return WaitActive("step1");
}

Failure Player::Clean() {
    if (auto f = Click("buttonClean")) return f;
    if (auto f = Wait([&] { return state().toggleToolsBar; }, "the tools bar to open")) return f;
    return Settle("toolsBar");
}

Failure Player::Strip() {
    if (auto f = Click("btnToolsRip")) return f;
    if (auto f = Wait([&] { return state().paintStripping; }, "brush stripping to begin")) return f;
    Press({W() * 0.5f, H() * 0.35f});
    // Stroke the way the brush needs to go until the fourth stroke end.
    auto stroke = [&] {
        if (!state().paintStripping) return true;
        Vector2 p = r_.pointer();
        p.y += state().brushStripGoUp ? kStrokeStep : -kStrokeStep;
        r_.PointerTo(p);
        return false;
    };
    if (auto f = Wait(stroke, "four stroke ends")) return f;
    Release();
    return WaitActive("step2");
}

Failure Player::Cut() {
    if (auto f = Click("btnToolKnife")) return f;
    if (auto f = Wait([&] { return state().cutting; }, "cutting to begin")) return f;
    const Vector2 top{W() * 0.5f, H() * 0.8f};
    Press(top);
    auto cut = [&] {
        if (!state().cutting) return true;
        Vector2 p = r_.pointer();
        if (p.y < H() * 0.2f) {  // out of room: lift the finger and start higher
            Release();
            Press(top);
            return !state().cutting;
        }
        r_.PointerTo({p.x, p.y - kStrokeStep});
        return false;
    };
    if (auto f = Wait(cut, "the cut to end")) return f;
    Release();
    return WaitActive("step3");
}

Failure Player::Peel() {
    if (auto f = Wait([&] { return state().stripping; }, "the peel to be armed")) return f;
    Press({W() * 0.5f, H() * 0.7f});
    auto peel = [&] {
        if (state().currentlyStripping) return true;
        Vector2 p = r_.pointer();
        r_.PointerTo({p.x, p.y - kStrokeStep});
        return false;
    };
    if (auto f = Wait(peel, "the peel to start")) return f;
    Release();
    return WaitActive("step4");
}

Failure Player::Paint() {
    if (auto f = Click("btnToolPaint")) return f;
    if (auto f = Wait([&] { return state().painting; }, "painting to begin")) return f;
    Press({W() * 0.5f, H() * 0.1f});
    // Half the screen height in half a second: more than the 44 percent that paints it all.
    const float step = H() * 0.5f / 30;
    auto paint = [&] {
        if (!state().painting) return true;
        Vector2 p = r_.pointer();
        r_.PointerTo({p.x, p.y + step});
        return false;
    };
    if (auto f = Wait(paint, "painting to end")) return f;
    Release();
    return WaitActive("step5");
}

Failure Player::Complete() {
    const uint32_t loads = r_.world().sceneLoads();
    if (auto f = Click("buttonCompleted")) return f;
    return Wait(
        [&] { return r_.world().sceneLoads() != loads && level() && state().toggleButtonStart; },
        "the next level to start");
}

}  // namespace

std::optional<std::string> RunAutoPhase(PlayRunner& runner, AutoPhase phase) {
    Player p(runner);
    switch (phase) {
        case AutoPhase::Pull:
            return p.Pull();
        case AutoPhase::Clean:
            return p.Clean();
        case AutoPhase::Strip:
            return p.Strip();
        case AutoPhase::Cut:
            return p.Cut();
        case AutoPhase::Peel:
            return p.Peel();
        case AutoPhase::Paint:
            return p.Paint();
        case AutoPhase::Complete:
            return p.Complete();
        case AutoPhase::Level:
            for (AutoPhase each :
                 {AutoPhase::Pull, AutoPhase::Clean, AutoPhase::Strip, AutoPhase::Cut,
                  AutoPhase::Peel, AutoPhase::Paint, AutoPhase::Complete})
                if (auto f = RunAutoPhase(runner, each)) return f;
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace pr::app
