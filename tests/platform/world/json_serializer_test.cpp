// The JSON serialiser over registered fields: compact text in declaration order for plain data
// types and components alike, floats in shortest form, references left out; reading overwrites
// only the members present, and a wrong member changes nothing at all.

#include "platform/world/json_serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/world/component.h"
#include "platform/world/game_object.h"
#include "platform/world/world.h"

namespace pr {
namespace {

// Two registered types, a plain struct and a component, are turned into JSON text and read back
// through the world's type registry. SetUp makes a fresh world and registers both types before
// each test, since the serialiser knows a type by its registered fields. Expected objects start
// from the same defaults as the object under test and are compared whole, so a member changed by
// mistake shows as a difference.
enum class Mood { Calm, Busy };

// A plain data type: no component.
struct Settings {
    // These defaults are spelled out again as text in WritesCompactMembersInDeclarationOrder, so a
    // new value here needs the same change in that string.
    bool on = true;
    int level = 3;
    Mood mood = Mood::Busy;
    float volume = 0.1f;
    std::string name = "été";
    Vector2 size{1, 2};
    Vector3 spot{0.5f, -1, 2};
    Colour tint{1, 0.5f, 0, 1};
    std::vector<float> steps{0.25f, 1};
    std::vector<int> slots{7};
    std::vector<Colour> palette;
    std::vector<std::string> tags{"a", "b"};

    // Floats compare exactly here, with no tolerance, so a round trip passes only if the text
    // keeps enough digits to give back the same float.
    bool operator==(const Settings&) const = default;
};

class Counter : public Component {
  public:
    int clicks = 0;
    Ref<GameObject> target;
    float best = 0;
};

class JsonSerializerTest : public ::testing::Test {
  protected:
    // The order of the Field calls is the order in which members appear in the text. It matches
    // the struct's own order, and the expected string in the first test depends on it.
    void SetUp() override {
        WorldSettings s = pr::testing::QuietWorldSettings("json_serializer_test");
        world = std::make_unique<World>(s);
        world->types()
            .Register<Settings>("Settings")
            .Field("on", &Settings::on)
            .Field("level", &Settings::level)
            .Field("mood", &Settings::mood)
            .Field("volume", &Settings::volume)
            .Field("name", &Settings::name)
            .Field("size", &Settings::size)
            .Field("spot", &Settings::spot)
            .Field("tint", &Settings::tint)
            .Field("steps", &Settings::steps)
            .Field("slots", &Settings::slots)
            .Field("palette", &Settings::palette)
            .Field("tags", &Settings::tags);
        // target is registered like the others, so its absence from the text comes from its kind
        // and not from a missing registration. best is not designer-set and is written all the
        // same.
        world->types()
            .Register<Counter>("Counter")
            .Field("clicks", &Counter::clicks)
            .Field("target", &Counter::target)
            .Field("best", &Counter::best, /*designerSet*/ false);
    }
    std::unique_ptr<World> world;
};

TEST_F(JsonSerializerTest, WritesCompactMembersInDeclarationOrder) {
    // The enum goes out as its number, so Busy, the second enumerator, is 1. Whole floats keep a
    // decimal part (1.0) while ints do not (7), and 0.1f is written as 0.1 rather than as the
    // longer decimal expansion of the stored float.
    EXPECT_EQ(JsonSerializer::ToJson(world->types(), Settings{}),
              "{\"on\":true,\"level\":3,\"mood\":1,\"volume\":0.1,\"name\":\"été\","
              "\"size\":{\"x\":1.0,\"y\":2.0},\"spot\":{\"x\":0.5,\"y\":-1.0,\"z\":2.0},"
              "\"tint\":{\"r\":1.0,\"g\":0.5,\"b\":0.0,\"a\":1.0},\"steps\":[0.25,1.0],"
              "\"slots\":[7],\"palette\":[],\"tags\":[\"a\",\"b\"]}");
}

TEST_F(JsonSerializerTest, ComponentsLeaveTheirReferencesOut) {
    Counter& c = world->CreateObject("o").AddComponent<Counter>();
    c.clicks = 4;
    // A live reference is set, so the member is left out even when it points at something.
    c.target = c.gameObject();
    c.best = 1.5f;
    EXPECT_EQ(JsonSerializer::ToJson(world->types(), c), "{\"clicks\":4,\"best\":1.5}");
}

TEST_F(JsonSerializerTest, EveryFieldRoundTripsIntoAFreshObject) {
    Settings s;
    s.on = false;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign would only be applied afterwards.
    s.level = -2147483647 - 1;
    s.mood = Mood::Calm;
    // The largest finite float: a text rounded upwards would fall outside the float range on
    // reading.
    s.volume = 3.4028235e38f;
    s.name = "quote \" and \\ and \n";
    s.size = {1e-7f, 0.3f};
    s.spot = {0.1f, 0.2f, 0.7f};
    s.tint = {0.123456789f, 0, 1, 0.5f};
    // The default is {0.25, 1}, so the empty list in the text has to clear what a fresh object
    // already holds.
    s.steps = {};
    s.slots = {1, -1, 2147483647};
    s.palette = {Colour{0.2f, 0.4f, 0.6f, 0.8f}};
    // One empty string, which must come back as a list of one and not as an empty list.
    s.tags = {""};
    Settings back{};
    // The target starts with two colours and the text has one. Reading must replace the list,
    // since appending would give three and writing in place would leave two.
    back.palette = {Colour{}, Colour{}};
    JsonSerializer::FromJsonOverwrite(world->types(), JsonSerializer::ToJson(world->types(), s),
                                      back);
    EXPECT_EQ(back, s);
}

TEST_F(JsonSerializerTest, OnlyTheMembersPresentAreOverwritten) {
    Settings s;
    // Vectors are merged by component: spot.y becomes 5 while x and z keep 0.5 and 2. Lists are
    // replaced whole, so "z" takes the place of both "a" and "b". A member with no registered
    // field is skipped without an error.
    JsonSerializer::FromJsonOverwrite(
        world->types(), "{\"level\":9,\"spot\":{\"y\":5},\"unknown\":[1,2],\"tags\":[\"z\"]}", s);
    Settings expected;
    expected.level = 9;
    expected.spot.y = 5;
    expected.tags = {"z"};
    EXPECT_EQ(s, expected);
    JsonSerializer::FromJsonOverwrite(world->types(), "{}", s);
    EXPECT_EQ(s, expected);
}

TEST_F(JsonSerializerTest, AWrongMemberChangesNothing) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a fragment looked for inside the message, so it may be shorter than the full
    // text. Two cases differ by where the number stops fitting: 1e400 is beyond a double and is
    // refused as the text is parsed, while 1e39 parses but is beyond a float, whose largest value
    // is about 3.4e38.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"level\":", "not JSON"},
        {"{\"volume\":1e400}", "not JSON: /volume: expected a number within the range of a double"},
        {"{\"x\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[",
         "nested at most 256 deep"},
        {"[1,2]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"{\"level\":1,\"on\":1}", "\"on\" should be true or false"},
        {"{\"level\":2.5}", "\"level\" should be an integer"},
        {"{\"level\":2147483648}", "\"level\" should be an integer in the 32-bit range"},
        {"{\"level\":-2147483649}", "32-bit range"},
        {"{\"level\":\"3\"}", "not string"},
        {"{\"volume\":null}", "\"volume\" should be a number, not null"},
        {"{\"volume\":1e39}", "float range"},
        {"{\"name\":7}", "\"name\" should be a string"},
        {"{\"spot\":[1,2,3]}", "\"spot\" should be a vector object"},
        {"{\"spot\":{\"x\":1,\"z\":\"far\"}}", "\"spot.z\" should be a number"},
        {"{\"tint\":{\"a\":true}}", "\"tint.a\" should be a number"},
        {"{\"steps\":[1,\"2\"]}", "\"steps[1]\" should be a number"},
        {"{\"slots\":7}", "\"slots\" should be an array of integers"},
        {"{\"palette\":[{\"r\":1},5]}", "\"palette[1]\" should be a colour object"},
        {"{\"tags\":[null]}", "\"tags[0]\" should be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s;
        // 42 is neither the default 3 nor a number used in the cases. In the text
        // {"level":1,"on":1} the level is valid and comes before the wrong member, so a reader
        // that wrote as it went would leave 1 here.
        s.level = 42;
        try {
            JsonSerializer::FromJsonOverwrite(world->types(), c.text, s);
            ADD_FAILURE() << "accepted";
        } catch (const JsonFieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        Settings expected;
        expected.level = 42;
        EXPECT_EQ(s, expected);
    }
}

TEST_F(JsonSerializerTest, NumbersJsonCannotHoldAreRefusedOnWrite) {
    // JSON has no spelling for NaN or infinity, so writing throws instead of producing text that
    // could not be read back.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Settings s;
        s.spot.z = bad;
        EXPECT_THROW(JsonSerializer::ToJson(world->types(), s), JsonFieldError);
    }
    Settings s;
    // 0xC3 opens a two-byte UTF-8 sequence, and the string ends before the second byte.
    s.name = "\xC3";  // cut-off UTF-8
    EXPECT_THROW(JsonSerializer::ToJson(world->types(), s), JsonFieldError);
}

TEST_F(JsonSerializerTest, AnUnregisteredTypeIsAnError) {
    struct Stranger {
        int x = 0;
    } s;
    EXPECT_THROW(JsonSerializer::ToJson(world->types(), s), UnregisteredType);
    // The empty object has no member to write, yet the type must still be registered.
    EXPECT_THROW(JsonSerializer::FromJsonOverwrite(world->types(), "{}", s), UnregisteredType);
}

}  // namespace
}  // namespace pr
