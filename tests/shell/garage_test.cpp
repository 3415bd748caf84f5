// The garage scene: every restored object on the turntable in its paint with its level number
// and stars, `<` and `>` through them, the last one shown kept; with nothing restored, or a
// record it cannot read, it says so and shows what it can.

#include "shell/garage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/level_fixture.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "util/save_store.h"

namespace pr::shell {
namespace {

// Loads the garage scene through the level fixture and checks it by what its objects show: which
// one is active, its paint, the caption and the star colours. Open writes the save record, if
// given one, before the scene loads, so the garage finds it at start. Reload loads the scene again
// without touching the record, which lets a test see what was kept between two visits. The first
// test walks a good record with the selector; the second goes through absent, empty and unreadable
// ones.
class GarageScene : public game::testing::LevelWorld {
  protected:
    void Open(const std::string* record) {
        // gtest has already run SetUp once for the test; running it again for each record lets one
        // test go through several of them.
        SetUp();
        if (record) SaveStore(world->dataDirectory()).Write("garage", *record);
        Reload();
    }
    void Reload() {
        Load(library->IndexOf("garage.json"));
        Frame();
    }
    Garage& Shown() { return *world->FindFirst<Garage>(); }
    bool Active(const std::string& path) { return Get(path).activeInHierarchy(); }
    Colour StarColour(int k) {
        return Get("Canvas/Stars/Star" + std::to_string(k)).GetComponent<Image>()->color;
    }
    // An object without a MeshRenderer gives a default Colour, so the comparison decides the
    // result instead of a null dereference.
    Colour PaintOf(const std::string& object) {
        auto* r = Get("Turntable/Spinner/" + object).GetComponentInChildren<MeshRenderer>();
        return r ? r->material().color() : Colour{};
    }
};

// "classic" appears twice with different levels, and level 6 sits at index 2, so a caption built
// from the index or looked up by object name would not match.
const std::string kThree =
    R"({"version":1,"restored":[)"
    R"({"level":1,"object":"classic","colour":"blue","paint":[0,0,1],"stars":3},)"
    R"({"level":2,"object":"racer","colour":"red","paint":[1,0,0],"stars":2},)"
    R"({"level":6,"object":"classic","colour":"green","paint":[0,1,0],"stars":1}]})";

TEST_F(GarageScene, StepsThroughTheRestoredObjectsAndKeepsTheLastShown) {
    Open(&kThree);
    Garage& g = Shown();
    ASSERT_EQ(g.entries().size(), 3u);
    EXPECT_EQ(g.shown(), 0);
    EXPECT_TRUE(Active("Turntable/Spinner/classic"));
    EXPECT_FALSE(Active("Turntable/Spinner/racer"));
    EXPECT_EQ(PaintOf("classic"), (Colour{0, 0, 1, 1}));
    EXPECT_EQ(Get("Canvas/Caption").GetComponent<Text>()->text, "LEVEL 1  CLASSIC");
    EXPECT_EQ(StarColour(3), g.lit);
    EXPECT_FALSE(Active("Canvas/Empty"));

    struct Step {
        const char* method;
        int shown;
        const char* object;
        const char* caption;
        int stars;
    };
    // Covers the wrap at both ends: next goes 0, 1, 2 and back to 0, then previous goes from 0 to
    // 2 and on to 1. The order matters, as each row starts where the one before ended, and the
    // checks after the loop rely on ending at index 1, the racer.
    const Step steps[] = {{"SelectNextSceneObject", 1, "racer", "LEVEL 2  RACER", 2},
                          {"SelectNextSceneObject", 2, "classic", "LEVEL 6  CLASSIC", 1},
                          {"SelectNextSceneObject", 0, "classic", "LEVEL 1  CLASSIC", 3},
                          {"SelectPreviousSceneObject", 2, "classic", "LEVEL 6  CLASSIC", 1},
                          {"SelectPreviousSceneObject", 1, "racer", "LEVEL 2  RACER", 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.caption);
        auto* selector = Get("Selector").GetComponent<UIButton_ShowNext>();
        if (std::string(s.method) == "SelectNextSceneObject")
            selector->SelectNextSceneObject();
        else
            selector->SelectPreviousSceneObject();
        Frame();
        EXPECT_EQ(Shown().shown(), s.shown);
        EXPECT_TRUE(Active(std::string("Turntable/Spinner/") + s.object));
        EXPECT_EQ(Get("Canvas/Caption").GetComponent<Text>()->text, s.caption);
        // Stars count from 1 and light from the left: with 2 stars, Star1 and Star2 have the lit
        // colour and Star3 the dim one.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(StarColour(k), k <= s.stars ? Shown().lit : Shown().dim) << k;
    }
    EXPECT_EQ(PaintOf("racer"), (Colour{1, 0, 0, 1}));
    Reload();  // the next visit shows the last one shown
    EXPECT_EQ(Shown().shown(), 1);
    EXPECT_TRUE(Active("Turntable/Spinner/racer"));
}

TEST_F(GarageScene, NothingToShowSaysSoAndAnUnreadableRecordIsReported) {
    struct Case {
        const char* name;
        std::optional<std::string> record;
        // The number of entries read. The newer record still yields its one entry beside the
        // warning, while the broken text yields none.
        size_t shown;
        const char* warning;  // "" for none
    };
    const Case cases[] = {
        {"no save yet", std::nullopt, 0, ""},
        {"none restored", std::string(R"({"version":1,"restored":[]})"), 0, ""},
        {"not JSON", std::string("{oops"), 0, "Garage: the garage record is not a JSON object"},
        {"newer",
         std::string(
             R"({"version":9,"restored":[{"level":3,"object":"tourer","paint":[1,1,1],"stars":2}]})"),
         1, "Garage: the garage record is of a newer version (9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null pointer means no record is written at all, which differs from a record with an
        // empty list.
        Open(c.record ? &*c.record : nullptr);
        EXPECT_EQ(Shown().entries().size(), c.shown);
        // The empty notice and the next button are opposites: exactly one of them is active,
        // depending on whether there is an entry.
        EXPECT_EQ(Active("Canvas/Empty"), c.shown == 0);
        EXPECT_EQ(Active("Canvas/Next"), c.shown > 0);
        EXPECT_TRUE(Active("Canvas/buttonPlay")) << "the way back to the level";
        if (*c.warning) {
            EXPECT_TRUE(logs->Contains(c.warning, LogLevel::Warning));
        }
        EXPECT_EQ(logs->Count(LogLevel::Error), 0u);
        // Opening the garage must leave the stored text as it was, so a record that is broken or
        // from a newer version is not overwritten.
        if (c.record) {
            EXPECT_EQ(SaveStore::ReadFile(SaveStore(world->dataDirectory()).FileOf("garage")),
                      *c.record);
        }
    }
}

}  // namespace
}  // namespace pr::shell
