// Pulses of the phone: the haptics package's short pulses (off means none, listeners hear each),
// and which moments of a level ask for one, and how strong.

#include "shell/level_haptics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/haptics.h"
#include "shell_fixture.h"

namespace pr::shell::testing {
namespace {

using game::LevelProgress;

class HapticsTest : public ShellWorld {};

TEST_F(HapticsTest, PulsesPlayOnlyWhileOnAndEachListenerHearsTheirLength) {
    std::vector<int> heard;
    const int id = Haptics::AddListener(*world, [&](int ms) { heard.push_back(ms); });
    Haptics::Pulse(20);
    Haptics::Pulse(0);    // the shortest a motor plays
    Haptics::Pulse(900);  // a short pulse stays short
    Haptics::SetHapticsActive(false);
    Haptics::Pulse(20);
    Haptics::Warning();
    Haptics::SetHapticsActive(true);
    Haptics::Warning();
    EXPECT_EQ(heard, (std::vector<int>{20, 1, 100, Haptics::kWarningMs}));
    EXPECT_EQ(Haptics::pulseCount(), 4);
    Haptics::RemoveListener(*world, id);
    Haptics::Pulse(20);
    EXPECT_EQ(heard.size(), 4u);
}

// A listener may remove itself, or add another, while a pulse goes round: those there when it
// started hear it once, the removed one no more, the added one from the next pulse on.
TEST_F(HapticsTest, ListenersAddedOrRemovedDuringAPulse) {
    std::vector<std::string> heard;
    int self = 0;
    self = Haptics::AddListener(*world, [&](int) {
        heard.push_back("self");
        Haptics::RemoveListener(*world, self);
    });
    bool added = false;
    Haptics::AddListener(*world, [&](int) {
        heard.push_back("adder");
        if (added) return;
        added = true;
        for (int i = 0; i < 64; ++i)  // enough to grow the list's storage under the call
            Haptics::AddListener(*world, [&, i](int) {
                if (i == 63) heard.push_back("added");
            });
    });
    Haptics::Pulse(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "adder"}));
    Haptics::Pulse(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "adder", "adder", "added"}));
}

TEST(LevelHaptics, EachMomentAPulseTheStrongestOfAFrame) {
    struct Case {
        const char* what;
        std::function<void(LevelProgress&)> change;
        int ms;
    } cases[] = {
        {"nothing", [](LevelProgress&) {}, 0},
        {"the bar rose", [](LevelProgress& l) { l.bar = 0.5f; }, 0},
        {"a tap the pull took", [](LevelProgress& l) { ++l.pulls; }, LevelHaptics::kTapMs},
        {"the tenth tap: the pop with step 1",
         [](LevelProgress& l) {
             ++l.pulls;
             l.steps = 1;
         },
         LevelHaptics::kPopMs},
        {"a stroke end", [](LevelProgress& l) { l.strokeEnds += 1; }, LevelHaptics::kStrokeMs},
        {"the cut done", [](LevelProgress& l) { l.cutDone = true; }, LevelHaptics::kDoneMs},
        {"the peel begun", [](LevelProgress& l) { l.peeling = true; }, LevelHaptics::kDoneMs},
        {"the paint done", [](LevelProgress& l) { l.paintDone = true; }, LevelHaptics::kDoneMs},
        {"a later step", [](LevelProgress& l) { l.steps = 3; }, LevelHaptics::kStepMs},
        {"a click the level took", [](LevelProgress& l) { ++l.clicksTaken; }, 0},
    };
    for (const Case& c : cases) {
        LevelProgress before;
        if (std::string(c.what) == "a later step") before.steps = 2;
        LevelProgress after = before;
        c.change(after);
        EXPECT_EQ(LevelHaptics::PulseFor(before, after), c.ms) << c.what;
    }
}

}  // namespace
}  // namespace pr::shell::testing
