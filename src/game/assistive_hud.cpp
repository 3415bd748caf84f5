#include "game/assistive_hud.h"

#include "platform/components/widgets.h"
#include "platform/core/trace.h"
#include "platform/services/assistive_output.h"
#include "platform/world/world.h"

namespace pr::game {

namespace {
constexpr int kFirstTool = 2, kLastTool = 4;  // the tools bar's buttons among the controls
}  // namespace

std::string HintFor(const MainManager::State& s) {
    // By the step the level is at: flags of a step done may stay up in the next one (the peel's
    // stays armed while the paint goes on), and the bar stays up while its tool is in use.
    if (s.complete() || s.toggleButtonCompleted) return "Restored!";
    switch (s.currentStep) {
        case 0:
            if (s.pulling) return "Tap the pipe to pull it off";
            if (s.toggleButtonStart) return "Tap PLAY to start";
            break;
        case 1:
            if (s.paintStripping) return "Drag up and down to brush";
            if (s.toggleButtonClean) return "Tap CLEAN to clean the pipe";
            if (s.toggleToolsBar) return "Pick the brush";
            break;
        case 2:
            if (s.cutting) return "Drag down to cut the pipe";
            if (s.toggleToolsBar) return "Pick the knife";
            break;
        case 3:
            if (s.stripping) return "Drag down to peel the old paint off";
            break;
        case 4:
            if (s.painting) return "Drag up to paint the pipe";
            if (s.toggleToolsBar) return "Pick the paint";
            break;
        default:
            break;
    }
    return {};
}

void AssistiveHud::FindControls(World& world) {
    searchedAt_ = world.sceneLoads();
    level_ = world.FindFirst<MainManager>();
    for (size_t i = 0; i < kControls.size(); ++i) {
        GameObject* o = world.Find(kControls[i].object);
        buttons_[i] = o ? o->GetComponent<Button>() : nullptr;
    }
}

bool AssistiveHud::Offered(int control) const {
    const Button* b = buttons_[size_t(control)].get();
    if (!b || !b->interactable || !b->gameObject().activeInHierarchy()) return false;
    if (control < kFirstTool || control > kLastTool) return true;
    const MainManager* level = level_.get();
    return level && level->state().toggleToolsBar;  // parked with its bar otherwise
}

void AssistiveHud::Update(World& world) {
    if (searchedAt_ != world.sceneLoads()) FindControls(world);
    for (size_t i = 0; i < kControls.size(); ++i) {
        const bool now = Offered(int(i));
        if (now == offered_[i]) continue;
        offered_[i] = now;
        out_.Offer(int(i), kControls[i].label, now);
    }
    const MainManager* level = level_.get();
    if (!level) return;
    // A moment with nothing to do (a clip, the camera's flight) keeps the last hint: saying it
    // again afterwards would only repeat it.
    std::string hint = HintFor(level->state());
    if (hint.empty() || hint == hint_) return;
    hint_ = std::move(hint);
    out_.Say(hint_);
}

bool AssistiveHud::Press(int control) {
    if (control < 0 || control >= int(kControls.size()) || !Offered(control)) return false;
    Button* b = buttons_[size_t(control)].get();
    // As a tap's click is: traced, and what a handler throws is logged while the game goes on.
    World& world = b->world();
    if (TraceListener* t = world.tracer()) t->OnClick(*b);
    Ref<Button> keep(b);
    world.Guarded("Button click", [&] { keep->Click(); });
    return true;
}

}  // namespace pr::game
