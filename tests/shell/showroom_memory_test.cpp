// The showroom's memory: the stored choice is shown at start, a change is saved, and a damaged
// or stale save costs the choice with a warning, not the scene.

#include "shell/showroom_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell_fixture.h"
#include "util/io_manager.h"
#include "util/register_types.h"
#include "util/save_store.h"

namespace pr::shell {
namespace {

class ShowroomMemoryTest : public testing::ShellWorld {
  protected:
    // A scene of three objects, a selector and its memory, started.
    void Build() {
        RegisterUtilTypes(world->types());
        world->CreateObject("Managers").AddComponent<IOManager>();
        GameObject& s = world->CreateObject("Selector");
        selector = &s.AddComponent<UIButton_ShowNext>();
        for (int i = 0; i < 3; ++i)
            selector->SceneObjectsList.push_back(world->CreateObject("o" + std::to_string(i)));
        s.AddComponent<ShowroomMemory>().selector = *selector;
        Frame();
    }
    std::filesystem::path SaveFile() const {
        return settings.dataDirectory / "Scriptables" / "showroom";
    }
    UIButton_ShowNext* selector = nullptr;
};

TEST_F(ShowroomMemoryTest, AChoiceIsSavedAndShownAgainNextTime) {
    Build();
    EXPECT_EQ(selector->shownIndex(), 0);
    EXPECT_TRUE(logs->Contains(SaveStore::kMissingWarning, LogLevel::Warning));
    selector->SelectNextSceneObject();
    selector->SelectNextSceneObject();
    Frame();
    EXPECT_EQ(SaveStore::ReadFile(SaveFile()), "{\"shown\":2}");
    Reopen();
    Build();
    EXPECT_EQ(selector->shownIndex(), 2);
    EXPECT_TRUE(selector->SceneObjectsList[2]->activeSelf());
    EXPECT_FALSE(selector->SceneObjectsList[0]->activeSelf());
}

TEST_F(ShowroomMemoryTest, ADamagedOrStaleSaveShowsTheFirstWithAWarning) {
    struct Case {
        const char* name;
        std::string text;  // empty: bytes that are no save at all
        const char* warning;
    };
    const Case cases[] = {
        {"not a save", "", "Showroom: "},
        {"wrong type", "{\"shown\":\"two\"}", "\"shown\" should be an integer"},
        {"out of the list", "{\"shown\":7}", "Showroom: the saved choice 7 is not in the list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        std::filesystem::create_directories(SaveFile().parent_path());
        if (c.text.empty())
            std::ofstream(SaveFile()) << "garbage";
        else
            SaveStore::WriteFile(SaveFile(), c.text);
        Build();
        EXPECT_EQ(selector->shownIndex(), 0);
        bool warned = false;
        for (const LogEntry& e : logs->entries())
            warned |= e.level == LogLevel::Warning && e.text.find(c.warning) != std::string::npos;
        EXPECT_TRUE(warned);
        EXPECT_EQ(logs->Count(LogLevel::Error), 0u);
    }
}

}  // namespace
}  // namespace pr::shell
