// The showroom's memory: the stored choice is shown at start, a change is saved, and a damaged
// or stale save costs the choice with a warning, not the scene.

#include "shell/showroom_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell_fixture.h"
#include "util/io_manager.h"
#include "util/register_types.h"
#include "util/save_record.h"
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
    std::string FileBytes() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    // What a JSON reader alone would take for {"shown":1}.
    Result<std::vector<uint8_t>> encoded = EncodeSaveRecord("{\"shown\":1}Xgarbage");
    ASSERT_TRUE(encoded) << encoded.error();
    std::vector<uint8_t> nul = *std::move(encoded);
    nul[23 + 11] = 0;
    const std::string nulBytes(nul.begin(), nul.end());
    const Case cases[] = {
        {"not a save", "", "Showroom: "},
        {"a NUL, then garbage", nulBytes, "holds a NUL byte"},
        {"wrong type", "{\"shown\":\"two\"}", "\"shown\" should be an integer"},
        {"out of the list", "{\"shown\":7}", "Showroom: the saved choice 7 is not in the list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        std::filesystem::create_directories(SaveFile().parent_path());
        if (c.text.empty())
            std::ofstream(SaveFile()) << "garbage";
        else if (c.text.find('\0') != std::string::npos)
            std::ofstream(SaveFile(), std::ios::binary) << c.text;
        else
            SaveStore::WriteFile(SaveFile(), c.text);
        const std::string before = FileBytes();
        Build();
        Frame();
        EXPECT_EQ(selector->shownIndex(), 0);
        EXPECT_EQ(FileBytes(), before);
        bool warned = false;
        for (const LogEntry& e : logs->entries())
            warned |= e.level == LogLevel::Warning && e.text.find(c.warning) != std::string::npos;
        EXPECT_TRUE(warned);
        EXPECT_EQ(logs->Count(LogLevel::Error), 0u);
    }
}

TEST_F(ShowroomMemoryTest, AMissingSelectorIsReportedOnce) {
    RegisterUtilTypes(world->types());
    world->CreateObject("Managers").AddComponent<IOManager>();
    world->CreateObject("Memory").AddComponent<ShowroomMemory>();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(logs->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(logs->Contains("Showroom: no selector to remember", LogLevel::Error));
}

}  // namespace
}  // namespace pr::shell
