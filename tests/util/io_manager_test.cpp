// The save store as the game reaches it: objects of registered types saved, loaded back and
// deleted under a name; missing saves warn; a malformed file or a wrong text is an error to the
// caller and leaves the object as it was.

#include "util/io_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/core/log.h"
#include "platform/world/world.h"
#include "util/register_types.h"
#include "util/save_record.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

struct Progress {
    int level = 1;
    float best = 0;
    std::string player = "nobody";
    std::vector<int> unlocked;
    bool operator==(const Progress&) const = default;
};

class Scoreboard : public Component {
  public:
    int top = 0;
    Ref<GameObject> display;
};

std::vector<uint8_t> Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Record(const std::string& text) {
    Result<std::vector<uint8_t>> b = EncodeSaveRecord(text);
    EXPECT_TRUE(b) << b.error();
    return b ? *std::move(b) : std::vector<uint8_t>{};
}

class IOManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldSettings s = pr::testing::QuietWorldSettings("io_manager_test");
        fs::remove_all(s.dataDirectory);
        data = s.dataDirectory;
        world = std::make_unique<World>(s);
        RegisterUtilTypes(world->types());
        world->types()
            .Register<Progress>("Progress")
            .Field("level", &Progress::level)
            .Field("best", &Progress::best)
            .Field("player", &Progress::player)
            .Field("unlocked", &Progress::unlocked);
        world->types()
            .Register<Scoreboard>("Scoreboard")
            .Field("top", &Scoreboard::top)
            .Field("display", &Scoreboard::display);
        logs = std::make_unique<LogCapture>(world->log());
        io = &world->CreateObject("Managers").AddComponent<IOManager>();
        world->Step(1.0f / 60);
    }
    void TearDown() override {
        logs.reset();
        world.reset();
    }
    fs::path File(const std::string& name) const { return data / "Scriptables" / name; }
    bool Warned() const {
        return logs->Contains("Le nom de sauvegarde n'existe pas", LogLevel::Warning);
    }

    fs::path data;
    std::unique_ptr<World> world;
    std::unique_ptr<LogCapture> logs;
    IOManager* io = nullptr;
};

TEST_F(IOManagerTest, ItIsTheSceneInstance) {
    EXPECT_EQ(IOManager::Instance(), io);
}

TEST_F(IOManagerTest, APlainObjectSavesAndLoadsBackIntoAFreshOne) {
    const Progress saved{7, 12.5f, "Zoé", {1, 3}};
    io->Save("progress", saved);
    EXPECT_EQ(Slurp(File("progress")),
              Record("{\"level\":7,\"best\":12.5,\"player\":\"Zoé\",\"unlocked\":[1,3]}"));
    Progress loaded;
    io->Load("progress", loaded);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(logs->Count(LogLevel::Warning) + logs->Count(LogLevel::Error), 0u);
}

TEST_F(IOManagerTest, AComponentSavesItsFieldsAndLoadsIntoAnother) {
    Scoreboard& a = world->CreateObject("a").AddComponent<Scoreboard>();
    Scoreboard& b = world->CreateObject("b").AddComponent<Scoreboard>();
    a.top = 99;
    b.display = b.gameObject();
    io->Save("board", a);
    io->Load("board", b);
    EXPECT_EQ(b.top, 99);
    EXPECT_EQ(b.display.get(), &b.gameObject());  // references are not saved
}

TEST_F(IOManagerTest, SavingTwiceKeepsTheSecondAndTheEmptyObjectIsTwentySixBytes) {
    io->Save("slot", Progress{2, 0, "a", {}});
    io->Save("slot", Progress{3, 0, "b", {}});
    Progress p;
    io->Load("slot", p);
    EXPECT_EQ(p.level, 3);
    struct Nothing {};
    world->types().Register<Nothing>("Nothing");
    io->Save("empty", Nothing{});
    EXPECT_EQ(Slurp(File("empty")).size(), 26u);
}

TEST_F(IOManagerTest, ATwoHundredByteTextHasTheLengthC801) {
    Progress p;
    p.player = std::string(
        200 - std::string("{\"level\":1,\"best\":0.0,\"player\":\"\",\"unlocked\":[]}").size(),
        'x');
    io->Save("long", p);
    const auto bytes = Slurp(File("long"));
    ASSERT_EQ(bytes.size(), 22u + 2 + 200 + 1);
    EXPECT_EQ(bytes[22], 0xC8);
    EXPECT_EQ(bytes[23], 0x01);
}

TEST_F(IOManagerTest, MissingSavesWarnAndOnlyLoadMakesTheFolder) {
    io->Delete("never");
    EXPECT_TRUE(Warned());
    EXPECT_FALSE(fs::exists(data / "Scriptables"));
    logs->Clear();
    Progress p{5, 1, "kept", {}};
    io->Load("never", p);
    EXPECT_TRUE(Warned());
    EXPECT_EQ(p, (Progress{5, 1, "kept", {}}));
    EXPECT_TRUE(fs::is_directory(data / "Scriptables"));
    EXPECT_TRUE(fs::is_empty(data / "Scriptables"));
    io->Save("there", p);
    io->Delete("there");
    EXPECT_FALSE(fs::exists(File("there")));
}

TEST_F(IOManagerTest, AMalformedFileOrTextIsAnErrorAndChangesNothing) {
    std::vector<uint8_t> cut = Record("{\"level\":9}");
    cut.pop_back();
    std::vector<uint8_t> wrongVersion = Record("{\"level\":9}");
    wrongVersion[9] = 2;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* reason;
    };
    const Case cases[] = {
        {"not a record stream", {'{', '}'}, "record type 0x7B"},
        {"missing end record", cut, "missing end record"},
        {"version 2.0", wrongVersion, "major version is 2"},
        {"text not JSON", Record("level=9"), "not JSON"},
        {"a member of the wrong type", Record("{\"level\":9,\"player\":false}"),
         "\"player\" should be a string"},
        {"a list of the wrong type", Record("{\"level\":9,\"unlocked\":[1,\"2\"]}"), "unlocked[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(File("bad"), c.file);
        Progress p{5, 1, "kept", {4}};
        try {
            io->Load("bad", p);
            ADD_FAILURE() << "loaded";
        } catch (const SaveError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Scriptables/bad: "), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
        EXPECT_EQ(p, (Progress{5, 1, "kept", {4}}));
    }
}

TEST_F(IOManagerTest, AnObjectJsonCannotHoldIsNotSavedAndTheOldFileStays) {
    io->Save("slot", Progress{2, 0, "a", {}});
    const auto before = Slurp(File("slot"));
    EXPECT_THROW(io->Save("slot", Progress{3, std::nanf(""), "b", {}}), SaveError);
    EXPECT_EQ(Slurp(File("slot")), before);
}

TEST_F(IOManagerTest, RefusedNamesAreLoggedAndTouchNothing) {
    Progress p;
    for (const std::string name : {"../escape", "/abs", ""}) {
        io->Save(name, p);
        io->Load(name, p);
        io->Delete(name);
    }
    EXPECT_EQ(logs->Count(LogLevel::Error), 9u);
    EXPECT_FALSE(fs::exists(data / "Scriptables"));
    EXPECT_FALSE(fs::exists(data.parent_path() / "escape"));
}

}  // namespace
}  // namespace pr
