// The object selector: one object shown at a time, wrapping both ways, bad indices refused.

#include "shell/ui_button_show_next.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_fixture.h"

namespace pr::shell {
namespace {

class ShowNextTest : public testing::ShellWorld {
  protected:
    void Build(int n) {
        selector = &world->CreateObject("Selector").AddComponent<UIButton_ShowNext>();
        for (int i = 0; i < n; ++i)
            selector->SceneObjectsList.push_back(world->CreateObject("o" + std::to_string(i)));
    }
    // Which objects are active, as a string of 0 and 1.
    std::string Shown() const {
        std::string s;
        for (const auto& o : selector->SceneObjectsList) s += o->activeSelf() ? '1' : '0';
        return s;
    }
    UIButton_ShowNext* selector = nullptr;
};

TEST_F(ShowNextTest, StartUpShowsTheFirstAndStepsWrapBothWays) {
    Build(3);
    EXPECT_EQ(Shown(), "111");
    Frame();
    EXPECT_EQ(Shown(), "100");
    // 'n' steps to the next object, 'p' to the previous one.
    const struct {
        char step;
        const char* shown;
    } steps[] = {{'n', "010"}, {'n', "001"}, {'n', "100"}, {'p', "001"}, {'p', "010"}};
    for (const auto& s : steps) {
        if (s.step == 'n')
            selector->SelectNextSceneObject();
        else
            selector->SelectPreviousSceneObject();
        EXPECT_EQ(Shown(), s.shown);
    }
    selector->SelectSceneObject(1);  // the one shown: off and on again
    EXPECT_EQ(Shown(), "010");
    EXPECT_EQ(logs->Count(LogLevel::Error), 0u);
}

TEST_F(ShowNextTest, PreviousBeforeStartUpSelectsTheLast) {
    Build(3);
    selector->SelectPreviousSceneObject();
    EXPECT_EQ(selector->shownIndex(), 2);
}

TEST_F(ShowNextTest, AnIndexOutsideTheListChangesNothing) {
    Build(2);
    Frame();
    for (int bad : {-1, 2, 100}) {
        selector->SelectSceneObject(bad);
        EXPECT_EQ(Shown(), "10");
        EXPECT_EQ(selector->shownIndex(), 0);
    }
    EXPECT_EQ(logs->Count(LogLevel::Error), 3u);
    EXPECT_TRUE(
        logs->Contains("UIButton_ShowNext (Selector): index 2 is outside the list of 2 objects"));
}

TEST_F(ShowNextTest, AnEmptyListShowsNothingAndSaysSo) {
    Build(0);
    Frame();
    EXPECT_EQ(selector->shownIndex(), -1);
    EXPECT_EQ(logs->Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace pr::shell
