// The HUD for screen readers and keyboards: the hint each state of a level says, and on the real
// game scene what is offered, said and pressed as the level goes on.

#include "game/assistive_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "level_fixture.h"
#include "platform/components/widgets.h"
#include "platform/services/assistive_output.h"

namespace pr::game::testing {
namespace {

TEST(AssistiveHint, EachStateOfALevelSaysWhatThePlayerCanDo) {
    using S = MainManager::State;
    // Each row switches on just the flags that matter to it, through a captureless lambda that
    // converts to a plain function pointer.
    struct Case {
        const char* what;
        void (*set)(S&);
        const char* hint;
    };
    const Case cases[] = {
        {"PLAY offered", [](S& s) { s.toggleButtonStart = true; }, "Tap PLAY to start"},
        {"pulling", [](S& s) { s.pulling = true; }, "Tap the pipe to pull it off"},
        {"CLEAN offered",
         [](S& s) {
             s.toggleButtonClean = true;
             s.currentStep = 1;
         },
         "Tap CLEAN to clean the pipe"},
        {"the bar up for the brush",
         [](S& s) {
             s.toggleToolsBar = true;
             s.currentStep = 1;
         },
         "Pick the brush"},
        {"brushing, the bar still up",
         [](S& s) {
             // Two flags compete here: the bar is still up, yet the brushing gesture has to win,
             // or the player would be told to pick a brush already in use.
             s.toggleToolsBar = s.paintStripping = true;
             s.currentStep = 1;
         },
         "Drag up and down to brush"},
        {"the bar up for the knife",
         [](S& s) {
             s.toggleToolsBar = true;
             // The same flag as the brush's row with another step: currentStep alone turns "Pick
             // the brush" into "Pick the knife".
             s.currentStep = 2;
         },
         "Pick the knife"},
        {"cutting",
         [](S& s) {
             s.cutting = s.toggleToolsBar = true;
             s.currentStep = 2;
         },
         "Drag down to cut the pipe"},
        {"the peel armed",
         [](S& s) {
             s.stripping = true;
             s.currentStep = 3;
         },
         "Drag down to peel the old paint off"},
        {"the bar up for the paint, the peel still armed",
         [](S& s) {
             // The order is the reverse of brushing: a raised bar outranks an armed peel. Testing
             // stripping before toggleToolsBar would say "Drag down to peel the old paint off" at
             // step 4.
             s.toggleToolsBar = s.stripping = true;
             s.currentStep = 4;
         },
         "Pick the paint"},
        {"painting, the peel still armed",
         [](S& s) {
             s.painting = s.stripping = true;
             s.currentStep = 4;
         },
         "Drag up to paint the pipe"},
        {"every step done", [](S& s) { s.currentStep = MainManager::kSteps; }, "Restored!"},
        {"NEXT offered", [](S& s) { s.toggleButtonCompleted = true; }, "Restored!"},
        {"a clip playing out", [](S& s) { s.currentStep = 2; }, ""},
    };
    for (const Case& c : cases) {
        // A fresh state for each row, so no flag set by an earlier row can decide a later hint.
        S s{};
        c.set(s);
        EXPECT_EQ(HintFor(s), c.hint) << c.what;
    }
}

// What the HUD told its listener, in order.
struct Recorder : AssistiveOutput {
    // Words and offers go to separate lists, so order is kept within each list but not between the
    // two.
    std::vector<std::string> said;
    std::vector<std::pair<std::string, bool>> offers;
    void Say(const std::string& words) override { said.push_back(words); }
    void Offer(int, const std::string& label, bool offered) override {
        offers.emplace_back(label, offered);
    }
};

class AssistiveHudTest : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Load(1);
    }
    // The HUD is updated after each world frame, so it reads the state that frame left behind.
    // Frames run without this helper would tell the recorder nothing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            hud.Update(*world);
        }
    }
    // Declared before hud, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the recorder outlives the HUD.
    Recorder out;
    AssistiveHud hud{out};
};

TEST_F(AssistiveHudTest, PlayIsOfferedAndSaidThenPressedLikeATapAndEachChangeIsToldOnce) {
    Frames(30);
    // The whole list is compared, so a hint repeated on any of the 30 frames would fail here.
    EXPECT_EQ(out.said, std::vector<std::string>{"Tap PLAY to start"});
    const std::vector<std::pair<std::string, bool>> first = out.offers;
    EXPECT_NE(std::find(first.begin(), first.end(), std::pair<std::string, bool>{"PLAY", true}),
              first.end());
    for (const auto& [label, offered] : first)
        EXPECT_TRUE(offered) << label << " was told as withdrawn before it was ever offered";
    // 5 is a real control that is not offered now, while -1 and size() lie just outside the list
    // at either end.
    EXPECT_FALSE(hud.Press(5)) << "NEXT is not on screen";
    EXPECT_FALSE(hud.Press(-1));
    EXPECT_FALSE(hud.Press(int(AssistiveHud::kControls.size())));

    const Button* play = Get("buttonStart").GetComponent<Button>();
    const uint32_t clicks = play->clickCount();
    ASSERT_TRUE(hud.Press(0));
    // No frame runs between the press and this check, so the click must reach the Button within
    // Press itself.
    EXPECT_EQ(play->clickCount(), clicks + 1);
    Frames(120);
    EXPECT_EQ(out.said.back(), "Tap the pipe to pull it off");
    EXPECT_NE(std::find(out.offers.begin(), out.offers.end(),
                        std::pair<std::string, bool>{"PLAY", false}),
              out.offers.end());
    EXPECT_FALSE(hud.Press(0)) << "PLAY is gone once taken";
    // Both lists only ever grow, so an unchanged sum means that neither gained an entry.
    const size_t told = out.offers.size() + out.said.size();
    Frames(10);
    EXPECT_EQ(out.offers.size() + out.said.size(), told) << "nothing changed, nothing told";
}

}  // namespace
}  // namespace pr::game::testing
