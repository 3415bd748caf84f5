// The garage's record: what a text holds and what is reported of it, and adding a level's
// entry to the save as it is at that moment, never writing over what cannot be read.

#include "game/garage_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/test_world.h"
#include "util/save_store.h"

namespace pr::game {
namespace {

const GarageEntry kRacer{2, "racer", "red", {0.86f, 0.13f, 0.16f, 1}, 2};
const std::string kOne =
    R"({"version":1,"restored":[{"level":1,"object":"classic","colour":"blue","paint":[0.08,0.36,0.92],"stars":3}]})";

TEST(GarageRecordTest, ATextGivesWhatCanBeReadAndSaysWhatCannot) {
    struct Case {
        const char* name;
        std::string text;
        size_t entries;
        bool writable;
        const char* problem;  // a part of the one line, "" for none
    };
    const Case cases[] = {
        {"one entry", kOne, 1, true, ""},
        {"none yet", R"({"version":1,"restored":[]})", 0, true, ""},
        {"not JSON", "{\"version\":1,", 0, false, "not a JSON object"},
        {"not an object", "[1,2]", 0, false, "not a JSON object"},
        {"no version", R"({"restored":[]})", 0, false, "no version"},
        {"no list", R"({"version":1})", 0, false, "no list"},
        {"newer, shown as far as it goes",
         R"({"version":2,"restored":[{"level":1,"object":"classic","colour":"blue","paint":[0,0,1],"stars":3},{"level":2,"object":"hovercraft","paint":[0,0,1],"stars":3}]})",
         1, false, "newer version (2)"},
        {"entries that cannot be shown",
         R"({"version":1,"restored":[{"level":1,"object":"classic","paint":[0,0,1],"stars":3},{"level":"2","object":"racer","paint":[0,0,1],"stars":3},{"level":3,"object":"racer","paint":[0,0],"stars":3},{"level":4,"object":"racer","paint":[0,0,1],"stars":4},{"level":99999999999,"object":"racer","paint":[0,0,1],"stars":1},7]})",
         1, true, "5 entries"},
        {"a colour beyond what a float holds",
         R"({"version":1,"restored":[{"level":1,"object":"classic","paint":[1.5e129,0.6,0.9],"stars":3},{"level":2,"object":"racer","paint":[0,-1e300,1],"stars":2},{"level":3,"object":"racer","paint":[0,0,1],"stars":2}]})",
         1, true, "2 entries"},
        {"nested too deep",
         "{\"version\":1,\"restored\":[" + std::string(64, '[') + std::string(64, ']') + "]}", 0,
         false, "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GarageContents g = GarageRecord::Parse(c.text);
        EXPECT_EQ(g.entries.size(), c.entries);
        EXPECT_EQ(g.writable, c.writable);
        if (*c.problem)
            EXPECT_NE(g.problem.find(c.problem), std::string::npos) << g.problem;
        else
            EXPECT_EQ(g.problem, "");
    }
    const GarageContents one = GarageRecord::Parse(kOne);
    ASSERT_EQ(one.entries.size(), 1u);
    EXPECT_EQ(one.entries[0].object, "classic");
    EXPECT_EQ(one.entries[0].colour, "blue");
    EXPECT_EQ(one.entries[0].stars, 3);
    EXPECT_EQ(GarageRecord::Parse(GarageRecord::Text({kRacer})).entries.at(0).level, 2);
}

class GarageRecordFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = pr::testing::QuietWorldSettings("garage_record_test").dataDirectory;
        std::filesystem::remove_all(dir);
    }
    std::string Text() const { return SaveStore::ReadFile(SaveStore(dir).FileOf("garage")); }
    std::filesystem::path dir;
};

// Each add reads the save as it is then: two runs sharing the folder, each adding its level,
// keep both, and an entry this version cannot show is kept as it was.
TEST_F(GarageRecordFile, AddsToTheSaveAsItIsNowKeepingWhatItCannotShow) {
    EXPECT_TRUE(GarageRecord::Load(dir).entries.empty());
    ASSERT_TRUE(GarageRecord::Add(dir, {1, "classic", "blue", {0, 0, 1, 1}, 3}));
    // Another run writes its own entries meanwhile, one of them of an object unknown here.
    SaveStore(dir).Write(
        "garage",
        R"({"version":1,"restored":[{"level":1,"object":"classic","colour":"blue","paint":[0,0,1],"stars":3},{"level":7,"object":"sidecar","paint":[1,0,0],"stars":1}]})");
    ASSERT_TRUE(GarageRecord::Add(dir, kRacer));
    const GarageContents g = GarageRecord::Load(dir);
    ASSERT_EQ(g.entries.size(), 2u);
    EXPECT_EQ(g.entries[1], kRacer);
    EXPECT_NE(Text().find("\"sidecar\""), std::string::npos);
}

TEST_F(GarageRecordFile, AMalformedOrNewerSaveIsLeftAsItIs) {
    const std::string texts[] = {"not json at all", R"({"version":3,"restored":[],"shelves":[]})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        SaveStore(dir).Write("garage", text);
        EXPECT_FALSE(GarageRecord::Add(dir, kRacer));
        EXPECT_EQ(Text(), text);
        EXPECT_FALSE(GarageRecord::Load(dir).problem.empty());
    }
    // A file that is no save record at all: reported, and left as it is too.
    {
        std::ofstream(SaveStore(dir).FileOf("garage"), std::ios::binary) << "garbage";
        EXPECT_FALSE(GarageRecord::Add(dir, kRacer));
        EXPECT_FALSE(GarageRecord::Load(dir).problem.empty());
        std::ifstream in(SaveStore(dir).FileOf("garage"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "garbage");
    }
}

}  // namespace
}  // namespace pr::game
