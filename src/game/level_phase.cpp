#include "game/level_phase.h"

#include <algorithm>

#include "game/hud_control.h"
#include "game/main_manager.h"
#include "game/progress_bar.h"
#include "platform/world/world.h"

namespace pr::game {

namespace {
// The phase the level's own state says, before the forward-only rule.
LevelPhase PhaseOf(const MainManager::State& s) {
    switch (s.currentStep) {
        case 0:
            return LevelPhase::Pull;
        case 1:
            // The clean button opens the tools bar; brushing starts from there.
            return s.toggleToolsBar || s.brushStripStart ? LevelPhase::Strip : LevelPhase::Clean;
        case 2:
            return LevelPhase::Cut;
        case 3:
            return LevelPhase::Peel;
        case 4:
            return LevelPhase::Paint;
        default:
            return LevelPhase::Complete;
    }
}

// Whether the level offers the player something to do: a shown button, or a phase's handler
// waiting for the pointer.
bool ReadyForInput(const MainManager::State& s) {
    return s.toggleButtonStart || s.pulling || s.toggleButtonClean || s.toggleToolsBar ||
           s.paintStripping || s.cutting || (s.stripping && !s.currentlyStripping) || s.painting ||
           s.toggleButtonCompleted;
}

}  // namespace

const char* PhaseName(LevelPhase phase) {
    switch (phase) {
        case LevelPhase::None:
            return "none";
        case LevelPhase::Pull:
            return "pull";
        case LevelPhase::Clean:
            return "clean";
        case LevelPhase::Strip:
            return "strip";
        case LevelPhase::Cut:
            return "cut";
        case LevelPhase::Peel:
            return "peel";
        case LevelPhase::Paint:
            return "paint";
        case LevelPhase::Complete:
            return "complete";
    }
    return "none";
}

void LevelWatch::FindHud(World& world) {
    hud_.clear();
    std::vector<HudControl*> controls;
    world.FindAll(controls);
    for (HudControl* c : controls)
        if (Button* b = c->gameObject().GetComponent<Button>()) hud_.emplace_back(*b);
}

const LevelProgress& LevelWatch::Update(World& world) {
    MainManager* level = level_.get();
    // A level comes with a scene load; between loads there is nothing new to look for.
    if (!level && searchedAt_ != world.sceneLoads()) {
        searchedAt_ = world.sceneLoads();
        level = world.FindFirst<MainManager>();
        if (level) {
            level_ = *level;
            progress_.phase = LevelPhase::None;
            progress_.paintDone = painting_ = false;
            FindHud(world);
        }
    }
    if (!level) {
        progress_ = LevelProgress{};
        return progress_;
    }
    const MainManager::State s = level->state();
    progress_.phase = std::max(progress_.phase, PhaseOf(s));
    progress_.pulls = s.pullCount;
    progress_.steps = s.currentStep;
    progress_.strokeEnds = s.strippingProgress;
    progress_.peeling = s.currentlyStripping;
    progress_.cutDone = s.knifeCutStart && !s.cutting;
    // The paint keeps no flag of its end: its phase lets the pointer go once the drag is full.
    if (painting_ && !s.painting) progress_.paintDone = true;
    painting_ = s.painting;
    progress_.ready = ReadyForInput(s);
    progress_.clicksTaken = s.clicksTaken;
    progress_.clicksRefused = s.clicksRefused;
    progress_.hudClicks = 0;
    for (const Ref<Button>& b : hud_)
        if (const Button* button = b.get()) progress_.hudClicks += int(button->clickCount());
    const ProgressBar* bar = level->progressBar.get();
    progress_.bar = bar ? bar->value() : 0;
    progress_.barShown = bar && bar->gameObject().activeInHierarchy();
    return progress_;
}

}  // namespace pr::game
