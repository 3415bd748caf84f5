// Scene files: a table of broken files (one error naming file, JSON pointer and what was
// expected; nothing created), field values of every kind, references by path, includes, the
// platform components' own keys, and loading through a build list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/scene_world.h"
#include "platform/components/animator.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/scene/scene_keys.h"
#include "platform/scene/scene_library.h"
#include "platform/services/physics/physics.h"

using namespace pr;
using pr::testing::SceneWorld;

namespace {

// Holds a field of every kind the registry knows.
class Probe : public Component {
  public:
    // The defaults differ from what the tests write into the scene file, so a field that was not
    // set cannot pass for one that was.
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Vector2 v2;
    Vector3 v3;
    Colour c;
    // In a file a list is a JSON array. A fault in one element is reported with its index, as in
    // fields/il/1.
    std::vector<float> fl;
    std::vector<int> il;
    std::vector<Colour> cl;
    std::vector<std::string> sl;
    // References are written as paths: a plain path for an object or a transform, and
    // path#TypeName for any other component.
    Ref<GameObject> obj;
    Ref<Transform> tr;
    Ref<Button> button;
    // A null in the file's array stays in the list as a null reference, so the later elements keep
    // their places.
    std::vector<Ref<GameObject>> objs;
    std::vector<Ref<UIRect>> rects;
    // Registered as not set by designers, so a scene file that names it is told that Probe has no
    // such field.
    int hidden = 0;

    // Stays at -1 until the creation hook runs, which also lets a test show that the hook has not
    // run.
    float fAtCreation = -1;
    // The handle that obj had when the hook ran, to show that references are resolved by then and
    // not only plain values.
    Handle objAtCreation;
    // Counts the calls that arrive through a button's binding.
    int pings = 0;
    void Ping() { ++pings; }

  protected:
    // Copies the fields at the moment of creation. Checking the fields after the load could not
    // tell whether they were set before or after this hook.
    void OnCreate() override {
        fAtCreation = f;
        objAtCreation = obj.handle();
    }
};

// Notes its creation hook, to show the order in which a loaded scene's components are created.
std::vector<std::string>* g_created = nullptr;
class Noted : public Component {
  public:
    // Doubles as the entry written to the list, so each component in a test scene needs a tag of
    // its own.
    std::string tag;

  protected:
    // Adds a plus sign when the object already has a Probe. For a Probe listed later in the file,
    // that shows the object was complete before any hook ran.
    void OnCreate() override {
        // The list is null except in the test that records the order, so these components can be
        // loaded elsewhere without effect.
        if (g_created) g_created->push_back(tag + (gameObject().GetComponent<Probe>() ? "+" : ""));
    }
};
// Sets its tag in the constructor because the type is registered without fields, so a file cannot
// give it one.
class EarlyNoted : public Noted {
  public:
    EarlyNoted() { tag = "early"; }
};

// A type from outside the engine with a key of its own: "turns", a number of turns written as a
// word, and "pointsAt", an object path.
class Dial : public Component {
  public:
    // The file holds the word and the component the number: "two" becomes 2.
    int turns = 0;
    Ref<GameObject> pointsAt;
};

// Runs while the file is parsed, when no component exists yet. The word is checked at once, so a
// bad one fails the parse, and the assignment is handed over to be made on the real Dial later.
// The number is captured by value because this function has returned by then.
void ReadTurns(SceneKeyReader& k) {
    const int turns = ReadChoice<int>(k.value(), k.at(), {{"one", 1}, {"two", 2}});
    k.Set<Dial>([turns](Dial& d) { d.turns = turns; });
}

// Called before each test, but the registry is shared by the whole run, so the types are added on
// the first call only.
void RegisterTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    pr::testing::SceneTypes()
        .Register<Probe>("Probe")
        .Field("b", &Probe::b)
        .Field("i", &Probe::i)
        .Field("f", &Probe::f)
        .Field("s", &Probe::s)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("c", &Probe::c)
        .Field("fl", &Probe::fl)
        .Field("il", &Probe::il)
        .Field("cl", &Probe::cl)
        .Field("sl", &Probe::sl)
        .Field("obj", &Probe::obj)
        .Field("tr", &Probe::tr)
        .Field("button", &Probe::button)
        .Field("objs", &Probe::objs)
        .Field("rects", &Probe::rects)
        .Field("hidden", &Probe::hidden, /*designerSet*/ false)
        .Method("Ping", &Probe::Ping);
    // The second argument is the execution order, and lower goes first: EarlyNoted at -10 is
    // created before Noted at 10 wherever the two stand in the file.
    pr::testing::SceneTypes().Register<Noted>("Noted", 10).Field("tag", &Noted::tag);
    pr::testing::SceneTypes().Register<EarlyNoted>("EarlyNoted", -10);
    // Dial's keys stand beside "type" and "fields" in the component, not inside "fields", and each
    // is read by its own function.
    pr::testing::SceneTypes()
        .Register<Dial>("Dial")
        .SceneKey("turns", ReadTurns)
        .SceneKey("pointsAt", [](SceneKeyReader& k) {
            // Resolves the path during the parse, so a path that leads nowhere is an error before
            // anything is created. The result is the object's number within the scene, not a
            // pointer.
            const int node = k.ReadObject(k.value(), k.at());
            // Runs once the scene's objects exist, when the number can be turned into a reference
            // to the real one.
            k.Apply([node](Component& c, const SceneInstances& in) {
                static_cast<Dial&>(c).pointsAt = Ref<GameObject>(in.objects[size_t(node)]);
            });
        });
    // Registered again: the first reader of a key stays.
    pr::testing::SceneTypes().Register<Dial>("Dial").SceneKey(
        "turns", [](SceneKeyReader& k) { k.at().Fail("the second reader ran"); });
}

// Each test has a world of its own in w, while the registered types are shared by them all.
struct SceneLoaderTest : ::testing::Test {
    void SetUp() override { RegisterTestTypes(); }
    SceneWorld w;

    // Parses without loading and returns the message. The name given here is what the expected
    // errors begin with, except for faults found in an included file, which carry that file's
    // name.
    std::string ParseError(const std::string& json) {
        const auto scene = SceneLoader(pr::testing::FixtureSettings()).ParseText(json, "test.json");
        EXPECT_FALSE(scene);
        return scene.error();
    }
};

// A scene with one object "Thing" holding `components` (a JSON array body) and a child "Kid".
std::string Thing(const std::string& components, const std::string& top = "") {
    // The extra text goes in before "objects", so it has to bring its own trailing comma. Thing is
    // always /objects/0 and its first component /objects/0/components/0, and Kid is there for
    // paths to lead to.
    return "{" + top + R"("objects": [{"name": "Thing", "components": [)" + components +
           R"(], "children": [{"name": "Kid"}]}]})";
}

// Takes the inside of the "fields" object, so a fault in field x is reported at
// /objects/0/components/0/fields/x.
std::string ProbeWith(const std::string& fields) {
    return Thing(R"({"type": "Probe", "fields": {)" + fields + "}}");
}

// One file with one fault, and what has to be said about it.
struct Broken {
    const char* what;
    std::string json;
    // Matched anywhere in the message, so a case can leave out a long tail such as a list of the
    // known fields.
    std::string expected;  // a part of the one error message
};

// Each fault has to be found by parsing alone. The message leads from the file through the JSON
// pointer to what was expected there, often with what was found instead, so that an author can go
// straight to the place. A new rule in the loader belongs here as a new row.
TEST_F(SceneLoaderTest, BrokenFilesAreRejectedWithOneErrorAndCreateNothing) {
    // Where most of the cases put their fault: the first component of the first object.
    const std::string prefix = "test.json: /objects/0/components/0/";
    // Relative paths start at the object that holds the component. For Thing, a root, the first
    // ".." already leads to the level of the roots, so "../../Up" goes one too far. An include is
    // judged by where its path leads on the way as well: "parts/../../x.json" enters a folder,
    // then leaves both that and the scenes folder.
    const std::vector<Broken> cases = {
        // the file itself
        {"not JSON", R"({"objects": [})", "test.json: (top level): not valid JSON"},
        {"not an object", "[]", "test.json: (top level): expected an object, got []"},
        {"unknown top-level key", R"({"object": []})",
         "test.json: /object: unknown key \"object\""},
        {"objects not an array", R"({"objects": {}})", "test.json: /objects: expected an array"},
        // objects
        {"object without a name", R"({"objects": [{"active": true}]})",
         "test.json: /objects/0: an object needs \"name\""},
        {"name that paths cannot reach", R"({"objects": [{"name": "a/b"}]})",
         "test.json: /objects/0/name: expected a name without \"/\" or \"#\""},
        {"active flag not a bool", R"({"objects": [{"name": "A", "active": 1}]})",
         "/objects/0/active: expected true or false, got 1"},
        {"short position", R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
         "/objects/0/transform/position: expected an array of 3 numbers, got [1,2]"},
        {"typo in a transform key",
         R"({"objects": [{"name": "A", "transform": {"rotation": [0, 0, 0]}}]})",
         "/objects/0/transform/rotation: unknown key \"rotation\""},
        {"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})",
         "/objects/0/layer: expected a layer from 0 to 31"},
        {"unknown layer name",
         R"({"layers": {"8": "Ground"}, "objects": [{"name": "A", "layer": "Groud"}]})",
         "/objects/0/layer: no layer named \"Groud\" (see \"layers\")"},
        {"layer name used before any table", R"({"objects": [{"name": "A", "layer": "Ground"}]})",
         "/objects/0/layer: no layer named \"Ground\""},
        {"layer key not a number", R"({"layers": {"ground": "Ground"}})",
         "test.json: /layers/ground: expected a layer number from 0 to 31 as the key"},
        {"layer key out of range", R"({"layers": {"32": "Ground"}})",
         "/layers/32: expected a layer number from 0 to 31 as the key"},
        {"one name for two layers", R"({"layers": {"8": "Ground", "9": "Ground"}})",
         "/layers/9: \"Ground\" already names layer 8"},
        {"a built-in layer renamed", R"({"layers": {"0": "Floor"}})",
         "/layers/0: layer 0 is already \"Default\""},
        {"layer name not a string", R"({"layers": {"8": 8}})", "/layers/8: expected a string"},
        // components and fields
        {"unknown component type", Thing(R"({"type": "Nope"})"),
         prefix + "type: unknown component type \"Nope\""},
        {"component without a type", Thing(R"({"fields": {}})"),
         "test.json: /objects/0/components/0: a component needs \"type\""},
        {"unknown field", Thing(R"({"type": "Light", "fields": {"intensty": 2}})"),
         prefix + "fields/intensty: Light has no field \"intensty\" (fields: color, intensity"},
        {"run-time field", ProbeWith(R"("hidden": 1)"),
         prefix + "fields/hidden: Probe has no field \"hidden\""},
        {"unknown component key", Thing(R"({"type": "MeshRenderer", "materail": "x"})"),
         prefix + "materail: unknown key \"materail\""},
        {"float field given a string", ProbeWith(R"("f": "high")"),
         prefix + "fields/f: expected a number, got \"high\""},
        {"bool field given a number", ProbeWith(R"("b": 1)"),
         prefix + "fields/b: expected true or false, got 1"},
        {"int field given a fraction", ProbeWith(R"("i": 1.5)"),
         prefix + "fields/i: expected an integer, got 1.5"},
        {"string field given a number", ProbeWith(R"("s": 3)"),
         prefix + "fields/s: expected a string, got 3"},
        {"vector of the wrong size", ProbeWith(R"("v2": [1, 2, 3])"),
         prefix + "fields/v2: expected an array of 2 numbers"},
        {"bad colour text", ProbeWith(R"("c": "#12345")"), prefix + "fields/c: expected a colour"},
        {"bad list element", ProbeWith(R"("il": [1, "two"])"),
         prefix + "fields/il/1: expected an integer"},
        // references
        {"object path that leads nowhere", ProbeWith(R"("obj": "Nowhere")"),
         prefix + "fields/obj: \"Nowhere\" does not lead to an object (no \"Nowhere\" there)"},
        {"component reference to a missing component", ProbeWith(R"("button": "Thing#Button")"),
         prefix + "fields/button: \"Thing#Button\": the object has no Button component"},
        {"component reference of the wrong type",
         Thing(R"({"type": "Probe", "fields": {"button": ".#Light"}}, {"type": "Light"})"),
         prefix + "fields/button: \".#Light\" is a Light, which field \"button\" cannot hold"},
        {"component reference without a type", ProbeWith(R"("button": "Thing")"),
         prefix + "fields/button: expected a component reference \"path#TypeName\""},
        {"object path with a component part", ProbeWith(R"("obj": "Thing#Probe")"),
         prefix + "fields/obj: expected an object path, got the component reference"},
        {"relative path above the roots", ProbeWith(R"("obj": "../../Up")"),
         prefix + "fields/obj: \"../../Up\" climbs above the scene's roots"},
        {"reference given a number", ProbeWith(R"("tr": 7)"),
         prefix + "fields/tr: expected an object path or null, got 7"},
        {"bad element of a reference list", ProbeWith(R"("rects": ["Thing/Kid#UIRect"])"),
         prefix + "fields/rects/0: \"Thing/Kid#UIRect\": the object has no UIRect component"},
        // resources
        {"unknown material", Thing(R"({"type": "MeshRenderer", "material": "rust"})"),
         prefix + "material: no material named \"rust\" in this file"},
        {"unknown shader", Thing(R"({"type": "MeshRenderer", "material": {"shader": "Shiny"}})"),
         prefix + "material/shader: no shader named \"Shiny\""},
        {"unknown mesh shape", Thing(R"({"type": "MeshRenderer", "mesh": {"shape": "cone"}})"),
         prefix + "mesh/shape: expected box, sphere, cylinder, torus, tube or quad, got \"cone\""},
        {"tube without radii",
         Thing(
             R"({"type": "MeshRenderer", "mesh": {"shape": "tube", "points": [[0,0,0],[0,1,0]]}})"),
         prefix + "mesh: a tube needs \"radii\""},
        {"sprite with shape and file",
         Thing(R"({"type": "Image", "sprite": {"shape": "circle", "file": "sprites/dot.png"}})"),
         prefix + "sprite: a sprite needs exactly one of \"shape\" and \"file\""},
        {"sprite file out of the assets",
         Thing(R"({"type": "Image", "sprite": {"file": "../secret.png"}})"),
         prefix + "sprite/file: expected a PNG path inside assets/"},
        {"missing sprite file",
         Thing(R"({"type": "Image", "sprite": {"file": "sprites/none.png"}})"),
         prefix + "sprite/file: no file assets/sprites/none.png"},
        {"sprite file that is no PNG",
         Thing(R"({"type": "Image", "sprite": {"file": "sprites/not-a-png.png"}})"),
         prefix + "sprite/file: expected a PNG file, got assets/sprites/not-a-png.png, which is "
                  "not one"},
        {"resource table with a fault", R"({"materials": {"m": {"color": [1, 0]}}, "objects": []})",
         "test.json: /materials/m/color: expected a colour"},
        {"light kind", Thing(R"({"type": "Light", "kind": "spot"})"),
         prefix + "kind: expected one of directional, point, got \"spot\""},
        {"second main camera",
         R"({"objects": [{"name": "A", "components": [{"type": "Camera", "fields": {"isMain": true}}]},
                         {"name": "B", "components": [{"type": "Camera", "fields": {"isMain": true}}]}]})",
         "test.json: /objects/1/components/0/fields/isMain: a second main camera"},
        // buttons
        {"binding to a method nobody offers",
         Thing(
             R"({"type": "Button", "onClick": [{"target": "Thing", "method": "Nope"}]}, {"type": "Probe"})"),
         prefix + "onClick/0/method: no component of \"Thing\" has a bindable method \"Nope\""},
        {"binding to a missing object",
         Thing(R"({"type": "Button", "onClick": [{"target": "Ghost", "method": "Ping"}]})"),
         prefix + "onClick/0/target: \"Ghost\" does not lead to an object"},
        // animation
        {"transition to an unknown state",
         Thing(
             R"({"type": "Animator", "controller": {"states": [{"name": "A", "clip": {"length": 1},
               "transitions": [{"to": "B", "exitTime": 1}]}]}})"),
         prefix + "controller/states/0/transitions/0/to: no state named \"B\""},
        {"bool condition on a trigger",
         Thing(
             R"({"type": "Animator", "controller": {"parameters": [{"name": "T", "type": "trigger"}],
               "states": [{"name": "A", "clip": {"length": 1}, "transitions": [{"to": "A", "conditions": [{"if": "T"}]}]}]}})"),
         prefix + "controller/states/0/transitions/0/conditions/0/if: expected a bool parameter"},
        {"transition that can never be decided",
         Thing(
             R"({"type": "Animator", "controller": {"states": [{"name": "A", "clip": {"length": 1}, "transitions": [{"to": "A"}]}]}})"),
         prefix + "controller/states/0/transitions/0: a transition needs conditions, an exitTime "
                  "or both"},
        {"event after the end of its clip",
         Thing(
             R"({"type": "Animator", "controller": {"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "method": "X"}]}}]}})"),
         prefix +
             "controller/states/0/clip/events/0/time: expected a time from 0 to the clip's length"},
        {"clip of length 0",
         Thing(
             R"({"type": "Animator", "controller": {"states": [{"name": "A", "clip": {"length": 0}}]}})"),
         prefix + "controller/states/0/clip/length: expected a length above 0"},
        {"track of an object that is not there",
         Thing(
             R"({"type": "Animator", "controller": {"states": [{"name": "A", "clip": {"length": 1, "tracks": [
               {"path": "Ghost", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}}]}})"),
         prefix + "controller: clip \"A\" of state \"A\" animates \"Ghost\", which is not under "
                  "\"Thing\""},
        {"keys out of order",
         Thing(
             R"({"type": "Animator", "controller": {"states": [{"name": "A", "clip": {"length": 1, "tracks": [
               {"property": "scale", "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.2, "value": [2, 2, 2]}]}]}}]}})"),
         prefix + "controller/states/0/clip/tracks/0/keys/1/time: expected keys in increasing "
                  "order of time"},
        {"unknown clip name",
         Thing(
             R"({"type": "Animator", "controller": {"states": [{"name": "A", "clip": "walk"}]}})"),
         prefix + "controller/states/0/clip: no clip named \"walk\" in this file"},
        // includes
        {"include that climbs out", R"({"objects": [{"include": "../scene_world.h"}]})",
         "test.json: /objects/0/include: expected a path inside the scenes folder: "
         "\"../scene_world.h\" climbs out"},
        {"include of an absolute path", R"({"objects": [{"include": "/etc/passwd"}]})",
         "test.json: /objects/0/include: expected a path inside the scenes folder: \"/etc/passwd\" "
         "is not a relative path"},
        {"include that climbs out half-way", R"({"objects": [{"include": "parts/../../x.json"}]})",
         "climbs out with \"..\""},
        {"include of a missing file", R"({"objects": [{"include": "parts/none.json"}]})",
         "test.json: /objects/0/include: no scene file \"parts/none.json\""},
        {"include with other keys", R"({"objects": [{"include": "previous.json", "name": "X"}]})",
         "test.json: /objects/0/name: unknown key \"name\""},
        {"include cycle", R"({"objects": [{"include": "cycle_a.json"}]})",
         "cycle_b.json: /objects/0/children/0/include: \"cycle_a.json\" includes itself"},
        {"fault inside an included file", R"({"objects": [{"include": "parts/broken.json"}]})",
         "parts/broken.json: /objects/0/components/0/fields/range: expected a number, got \"far\""},
    };
    // The cases share nothing but the fixture's settings, so their order does not matter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = ParseError(c.json);
        // On a mismatch the whole message is printed, since the part that was looked for does not
        // show what the loader said instead.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "error: " << error;
        // An error is one line even where the JSON at fault spans several.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    // Checked once after all the cases: had any of them created an object, it would still stand in
    // the world now.
    EXPECT_TRUE(w.world->RootObjects(true).empty());
}

// `n` arrays inside one another around `inner`.
std::string Nested(size_t n, const std::string& inner = "1") {
    // The result is n levels deep and well formed, so only its depth can be at fault.
    return std::string(n, '[') + inner + std::string(n, ']');
}

// `n` objects, each the only child of the one before.
std::string NestedObjects(int n) {
    // Every object adds two levels of JSON, its own braces and the array around it. 101 objects
    // make about 204 levels, which passes the file's limit of 256 but not the scene's limit of 100
    // objects; 4000 objects fail on the file's limit first.
    std::string json = R"({"objects": )";
    for (int i = 0; i < n; ++i) json += R"([{"name": "O", "children": )";
    // The innermost object gets an empty list of children, which completes the JSON before the
    // closing brackets are added.
    json += "[]";
    for (int i = 0; i < n; ++i) json += "}]";
    return json + "}";
}

// Puts a mesh description on a MeshRenderer, so a fault in it is reported below
// /objects/0/components/0/mesh.
std::string Mesh(const std::string& mesh) {
    return Thing(R"({"type": "MeshRenderer", "mesh": )" + mesh + "}");
}

// Everything here is well-formed JSON, refused because of a size: numbers, depth, built meshes,
// long texts. The last row is a folder named as an include. Numbers have two limits: 1e400 is too
// large even for a double, while 1e39 fits a double and fails only as a float, whose largest value
// is about 3.4e38.
TEST_F(SceneLoaderTest, ValuesBeyondTheLimitsAreRefusedWithTheUsualLine) {
    const std::string prefix = "test.json: /objects/0/components/0/";
    // Left open after a comma: each case adds its last key and the closing brace.
    const std::string tube =
        R"({"shape": "tube", "points": [[0,0,0],[0,1,0]], "radii": [{"at": 0, "radius": 1}], )";
    // Within the limits by itself, as 512 is the most allowed for both counts. It takes some 512 x
    // 512 = 262,144 vertices, so three stay below 1,000,000 in all and the fourth goes over, which
    // is why the error points at mesh d.
    const std::string bigSphere = R"({"shape": "sphere", "segments": 512, "rings": 512})";
    // A value is described briefly in a message. The field given 240 nested arrays sits six levels
    // down, so its file is about 246 deep, just inside the limit of 256; the fault reported is
    // then the wrong type, with the value cut short.
    const std::vector<Broken> cases = {
        // numbers a double cannot hold, wherever they stand
        {"literal beyond a double",
         R"({"objects": [{"name": "A", "transform": {"position": [1e400, 0, 0]}}]})",
         "test.json: /objects/0/transform/position/0: expected a number within the range of a "
         "double (about 1.8e308), got 1e400"},
        {"negative literal beyond a double", ProbeWith(R"("fl": [0, -2e999])"),
         prefix + "fields/fl/1: expected a number within the range of a double"},
        {"literal beyond a double at the top", "1e400",
         "test.json: (top level): expected a number within the range of a double"},
        // numbers a float cannot hold
        {"position beyond a float",
         R"({"objects": [{"name": "A", "transform": {"position": [0, 1e39, 0]}}]})",
         "test.json: /objects/0/transform/position/1: expected a number from -3.4e38 to 3.4e38, "
         "got 1e+39"},
        {"colour beyond a float", ProbeWith(R"("c": [1e308, 0, 0])"),
         prefix + "fields/c/0: expected a number from -3.4e38 to 3.4e38, got 1e+308"},
        {"float field beyond a float", ProbeWith(R"("f": -1e300)"),
         prefix + "fields/f: expected a number from -3.4e38 to 3.4e38"},
        {"radius beyond a float", Mesh(R"({"shape": "sphere", "radius": 1e39})"),
         prefix + "mesh/radius: expected a number from -3.4e38 to 3.4e38"},
        {"integer beyond an int", ProbeWith(R"("i": 18446744073709551615)"),
         prefix + "fields/i: expected an integer from -2147483648 to 2147483647, got "
                  "18446744073709551615"},
        {"negative integer beyond an int", ProbeWith(R"("il": [-2147483649])"),
         prefix + "fields/il/0: expected an integer from -2147483648 to 2147483647"},
        // nesting
        {"arrays nested too deep in a field value", ProbeWith("\"fl\": " + Nested(50000)),
         prefix + "fields/fl/0/0/0/"},
        {"arrays nested too deep, what is wrong", ProbeWith("\"fl\": " + Nested(50000)),
         "expected arrays and objects nested at most 256 deep, got deeper"},
        {"children nested too deep for the file", NestedObjects(4000),
         "expected arrays and objects nested at most 256 deep, got deeper"},
        {"children nested too deep for the scene", NestedObjects(101),
         "/children/0: expected objects nested at most 100 deep (includes count too), got deeper"},
        {"a deep value described briefly", ProbeWith("\"f\": " + Nested(240)),
         prefix + "fields/f: expected a number, got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
        // built meshes
        {"sphere segments", Mesh(R"({"shape": "sphere", "segments": 100000})"),
         prefix + "mesh/segments: expected an integer from 3 to 512, got 100000"},
        {"sphere rings", Mesh(R"({"shape": "sphere", "rings": 513})"),
         prefix + "mesh/rings: expected an integer from 2 to 512, got 513"},
        {"tube length segments", Mesh(tube + R"("lengthSegments": 2147483647})"),
         prefix + "mesh/lengthSegments: expected an integer from 1 to 512, got 2147483647"},
        {"tube sides", Mesh(tube + R"("sides": 1000})"),
         prefix + "mesh/sides: expected an integer from 3 to 512, got 1000"},
        {"torus segments", Mesh(R"({"shape": "torus", "minorSegments": 600})"),
         prefix + "mesh/minorSegments: expected an integer from 3 to 512"},
        {"too many vertices in all",
         R"({"meshes": {"a": )" + bigSphere + R"(, "b": )" + bigSphere + R"(, "c": )" + bigSphere +
             R"(, "d": )" + bigSphere + "}}",
         "test.json: /meshes/d: expected meshes of at most 1000000 vertices in all, got more"},
        // long texts keep the line short
        {"a key of a megabyte", "{\"" + std::string(1 << 20, 'k') + "\": 1}",
         "test.json: /kkkkkkkk"},
        {"a key of a megabyte, what is wrong", "{\"" + std::string(1 << 20, 'k') + "\": 1}",
         "kkkkkkkk\" (expected one of: layers, materials, meshes"},
        // files
        {"include of a folder", R"({"objects": [{"include": "parts"}]})",
         "test.json: /objects/0/include: expected a scene file, got the folder \"parts\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = ParseError(c.json);
        // Only the start of a wrong message is printed, as the inputs here can run to a megabyte.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "error: " << error.substr(0, 300);
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        // The key of 1,048,576 letters would appear in both the pointer and the explanation, so
        // both have to be shortened for this to hold.
        EXPECT_LE(error.size(), 1000u);
    }
    // Refusing a file for its size must leave the world as empty as refusing it for a typing
    // error.
    EXPECT_TRUE(w.world->RootObjects(true).empty());
}

// These faults lie in the file itself and not in its contents, so the messages hold a file name
// and no JSON pointer.
TEST_F(SceneLoaderTest, AFolderOrAnEndlessFileIsNoScene) {
    const SceneLoader loader(pr::testing::FixtureSettings());
    // /dev/zero can be opened and read without end, so it has to be refused for what it is before
    // any attempt to read it whole.
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {pr::testing::FixtureScenes() + "/parts",
         pr::testing::FixtureScenes() + "/parts: expected a scene file, got a folder"},
        {"/dev/zero", "/dev/zero: not a regular file"},
        {"no-such-scene.json", "no-such-scene.json: no such scene file"},
    };
    for (const auto& c : cases) {
        const auto scene = loader.ParseFile(c.file);
        EXPECT_FALSE(scene) << c.file;
        // Compared in full and not in part, so nothing may be added around the message.
        EXPECT_EQ(scene.error(), c.error);
    }
}

// The world asks the library for scenes by their index in the build list. A scene that cannot be
// read must be reported before anything of the old one is taken down.
TEST_F(SceneLoaderTest, FailedLoadKeepsThePreviousScene) {
    SceneLibrary library(pr::testing::FixtureSettings());
    // Index 0 is good, 1 includes a broken file, and 2 is a path that leaves the scenes folder.
    library.SetBuildList({"previous.json", "includes_broken.json", "parts/../../escape.json"});
    library.Install(*w.world);
    w.world->LoadScene(0);
    // The load is asked for above and carried out by the step, so the world is looked at only
    // after it.
    w.Step();
    // The loop below proves something only if there is a scene to keep.
    ASSERT_NE(w.world->Find("Previous"), nullptr);
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        // Cleared so that the count below belongs to this load alone.
        w.errors.clear();
        w.world->LoadScene(index);
        w.Step();
        EXPECT_NE(w.world->Find("Previous"), nullptr);
        EXPECT_EQ(w.world->Find("Fine"), nullptr);  // nothing of the broken scene
        // Together with the check for Previous this leaves no room for a stray object from the
        // failed load.
        EXPECT_EQ(w.world->RootObjects().size(), 1u);
        // The index must not move on to the scene that failed, since the old one is still the
        // scene being shown.
        EXPECT_EQ(w.world->activeSceneIndex(), 0);
        ASSERT_EQ(w.errors.size(), 1u);
    }
    // After the loop the list holds the error for index 2. There the fault is the entry in the
    // build list, so the message points into build.json and not into a scene.
    EXPECT_NE(w.errors[0].find("build.json: /scenes/2"), std::string::npos) << w.errors[0];
}

// The Probe is listed before the Button and the UIRect it refers to, so references have to wait
// until all the components of the scene are known.
TEST_F(SceneLoaderTest, FieldsOfEveryKindAreSetBeforeCreationHooks) {
    // Three ways to write a path are used: from the roots, with or without a leading slash, and
    // from the object itself with a dot. "Thing/Kid" and "./Kid" lead to the same object here.
    w.Load(Thing(R"({"type": "Probe", "fields": {
        "b": true, "i": -3, "f": 2.5, "s": "Vib", "v2": [1, 2], "v3": [1, 2, 3],
        "c": "#ff800080", "fl": [0.5, 1], "il": [4, 5], "cl": [[1, 0, 0], [0, 0, 1, 0.5]],
        "sl": ["a", "b"], "obj": "Thing/Kid", "tr": "./Kid", "button": "/Thing#Button",
        "objs": ["Thing", null, "Thing/Kid"], "rects": [".#UIRect"]}},
        {"type": "Button"}, {"type": "UIRect"})"));
    Probe& p = w.Get<Probe>("Thing");
    GameObject& kid = w.Get("Thing/Kid");
    EXPECT_TRUE(p.b);
    EXPECT_EQ(p.i, -3);
    EXPECT_EQ(p.f, 2.5f);
    EXPECT_EQ(p.s, "Vib");
    EXPECT_EQ(p.v2.y, 2);
    EXPECT_EQ(p.v3.z, 3);
    // The text is read as red, green, blue, alpha with two hex digits each: 80 is 128, which gives
    // 128 / 255, or about 0.502.
    EXPECT_FLOAT_EQ(p.c.g, 128.0f / 255);
    EXPECT_FLOAT_EQ(p.c.a, 128.0f / 255);
    EXPECT_EQ(p.fl, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(p.il, (std::vector<int>{4, 5}));
    EXPECT_EQ(p.cl.size(), 2u);
    // An array colour may have a fourth number for its alpha; the first colour in this list does
    // without it.
    EXPECT_EQ(p.cl[1].a, 0.5f);
    EXPECT_EQ(p.sl, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.obj.get(), &kid);
    EXPECT_EQ(p.tr.get(), &kid.transform());
    EXPECT_EQ(p.button.get(), &w.Get<Button>("Thing"));
    // Three, with the null counted. A shorter list would make the indexing below run past its end.
    ASSERT_EQ(p.objs.size(), 3u);
    EXPECT_EQ(p.objs[0].get(), &w.Get("Thing"));
    EXPECT_TRUE(p.objs[1].IsNull());
    EXPECT_EQ(p.objs[2].get(), &kid);
    ASSERT_EQ(p.rects.size(), 1u);
    EXPECT_EQ(p.rects[0].get(), &w.Get<UIRect>("Thing"));
    // The value from the file and not the default 0, so the field was set before the hook ran.
    EXPECT_EQ(p.fAtCreation, 2.5f);
    // Handles are compared, as the hook stored no pointer. Kid comes after Thing in the file and
    // could still be referred to.
    EXPECT_EQ(p.objAtCreation, kid.handle());
}

// Roots and children must keep the order of the file, since code may reach them by index as well
// as by name.
TEST_F(SceneLoaderTest, ObjectsKeepNameActiveFlagLayerTransformAndOrder) {
    w.Load(R"({"objects": [
        {"name": "A", "layer": 3, "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
         "children": [{"name": "A1"}, {"name": "A2", "active": false, "children": [{"name": "Deep",
                       "components": [{"type": "Probe"}, {"type": "Light", "enabled": false}]}]}]},
        {"name": "B"}]})");
    const auto roots = w.world->RootObjects();
    // Only A and B are roots; the nested objects are reached through them.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "A");
    EXPECT_EQ(roots[1]->name(), "B");
    GameObject& a = w.Get("A");
    EXPECT_EQ(a.layer(), 3);
    EXPECT_EQ(a.transform().localPosition().y, 2);
    EXPECT_NEAR(a.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(a.transform().localScale().x, 2);
    EXPECT_EQ(a.Child(0)->name(), "A1");
    // The flag in the file belongs to A2 itself.
    EXPECT_FALSE(w.Get("A/A2").activeSelf());
    // Deep has no flag of its own and is inactive because its parent is.
    EXPECT_FALSE(w.Get("A/A2/Deep").activeInHierarchy());
    EXPECT_EQ(w.Get<Probe>("A/A2/Deep").fAtCreation, -1);  // no creation hook while inactive
    // "enabled" is a key of the component, beside its type and not among its fields.
    EXPECT_FALSE(w.Get<Light>("A/A2/Deep").enabled());
}

// A layer can be given by number or by name, and a name may come from the scene's table or be
// built in. Giving layer 2 the name it already has is accepted, while the table of broken files
// shows that another name for a built-in layer is refused.
TEST_F(SceneLoaderTest, LayersAreNamedByTheSceneAndCollidersReadTheirShapes) {
    // The LayerMask lookups below are not told which world is meant, so this one is made current
    // first.
    w.world->MakeCurrent();
    w.Load(R"({"layers": {"8": "Ground", "2": "Ignore Raycast"}, "objects": [
        {"name": "Floor", "layer": "Ground", "components": [
            {"type": "PlaneCollider", "fields": {"center": [0, 1, 0], "size": [4, 6]}}]},
        {"name": "Ball", "layer": "Default", "transform": {"position": [0, 3, 0]}, "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.25}}]},
        {"name": "Crate", "layer": 2, "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 5, 0], "size": [1, 2, 1]}}]}]})");
    EXPECT_EQ(w.Get("Floor").layer(), 8);
    EXPECT_EQ(LayerMask::GetMask({"Ground"}), 1u << 8);
    RaycastHit hit;
    // One ray straight down through all three shapes. From above it meets the crate at y = 6, the
    // ball at 3.25 and the floor at 1, so the height of the hit tells which of them was found.
    const Ray down{{0, 10, 0}, {0, -1, 0}};
    // Masked to the Ground layer, the ray passes the crate and the ball. Its hit at y = 1 also
    // shows that the collider's centre was read, as the object itself stands at 0.
    ASSERT_TRUE(w.world->physics().Raycast(down, hit, INFINITY, 1u << 8));
    EXPECT_FLOAT_EQ(hit.point.y, 1);
    ASSERT_TRUE(w.world->physics().Raycast(down, hit));  // the crate ignores rays by default
    // The ball's centre at 3 plus its radius of 0.25.
    EXPECT_FLOAT_EQ(hit.point.y, 3.25f);
    ASSERT_TRUE(w.world->physics().Raycast(down, hit, INFINITY, LayerMask::kEverything));
    // The crate's centre at 5 plus half of its height of 2.
    EXPECT_FLOAT_EQ(hit.point.y, 6);
    // The floor is 6 long and so ends at z = 3; this ray comes down at 3.5 and misses it.
    EXPECT_FALSE(w.world->physics().Raycast({{0, 10, 3.5f}, {0, -1, 0}}, hit, INFINITY, 1u << 8));
    // The next scene brings its own table.
    w.Load(R"({"objects": [{"name": "Empty"}]})");
    // -1 stands for a name that no layer has. A name left over from the last scene would make
    // masks pick the wrong layer without a sign.
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
}

// Sorting is by execution order first and by place in the file second. EarlyNoted stands second in
// the file but has order -10, so it comes before late1; late1 and late2 both have order 10 and
// keep the file's order, parents before their children.
TEST_F(SceneLoaderTest, CreationHooksWaitForTheWholeSceneThenGoByExecutionOrderAndFileOrder) {
    std::vector<std::string> created;
    // The hooks write through this pointer into a local list, so it is set for this load alone.
    g_created = &created;
    w.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Noted", "fields": {"tag": "late1"}}]},
        {"name": "B", "components": [{"type": "EarlyNoted"}],
         "children": [{"name": "B1", "components": [{"type": "Noted", "fields": {"tag": "late2"}}, {"type": "Probe"}]}]}]})");
    // Reset before the list goes out of scope, or a later Noted would write into memory that is
    // gone.
    g_created = nullptr;
    // Each hook sees its object whole: late2 already has the Probe listed after it.
    EXPECT_EQ(created, (std::vector<std::string>{"early", "late1", "late2+"}));
}

// The included part refers both to objects of its own and to others of the file that includes it,
// so its paths can be resolved only once the two are put together.
TEST_F(SceneLoaderTest, IncludedFilesResolvePathsFromWhereTheyAreIncluded) {
    auto scene = SceneLoader(pr::testing::FixtureSettings())
                     .ParseFile(pr::testing::FixtureScenes() + "/with_include.json");
    ASSERT_TRUE(scene) << scene.error();
    // The parsed scene is handed to the test world, which builds it when scene 0 is loaded and the
    // world has stepped.
    w.next = *scene;
    w.world->LoadScene(0);
    w.Step();
    GameObject& wheel = w.Get("Bike/Wheel");
    EXPECT_EQ(w.Get("Bike").Child(1)->name(), "Seat");  // inserted where the include stands
    Probe& p = w.Get<Probe>("Bike/Wheel");
    // A reference to an object that lies below the wheel itself.
    EXPECT_EQ(p.obj.get(), &w.Get("Bike/Wheel/Hub"));
    // Rider is another root of the scene, outside the bike that the wheel is included into.
    EXPECT_EQ(p.tr.get(), &w.Get("Rider").transform());
    // The list mixes both kinds: the seat beside the wheel and the hub below it.
    ASSERT_EQ(p.objs.size(), 2u);
    EXPECT_EQ(p.objs[0].get(), &w.Get("Bike/Seat"));
    EXPECT_EQ(p.objs[1].get(), &w.Get("Bike/Wheel/Hub"));
    auto* renderer = wheel.GetComponent<MeshRenderer>();
    // The pointers are asserted one by one, since each following line reads through the one
    // before.
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial, nullptr);
    // One colour channel written as hex 20, which is 32 of 255, or about 0.125.
    EXPECT_NEAR(renderer->sharedMaterial->color().r, 0x20 / 255.0f, 1e-6);
    ASSERT_NE(renderer->mesh, nullptr);
}

// A redirect reads another file in place of an include; what it returns is checked as a written
// path is, so it cannot lead out of the scenes folder either.
TEST_F(SceneLoaderTest, AnIncludeRedirectReadsAnotherFileCheckedAsAWrittenOne) {
    struct Case {
        const char* to;
        const char* error;  // a part of the one error, "" for none
    };
    // The first file exists and loads. The others are a missing file, a path that climbs out and
    // an absolute path, and they get the errors that a scene with those paths written in it would
    // get.
    const Case cases[] = {
        {"parts/wheel.json", ""},
        {"parts/missing.json",
         "/objects/0/children/0/include: no scene file \"parts/missing.json\""},
        {"../scene_world.h",
         "/objects/0/children/0/include: expected a path inside the scenes folder"},
        {"/etc/passwd", "/objects/0/children/0/include: expected a path inside the scenes folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // A loader for each case, as the redirect is set on the loader.
        SceneLoader loader(pr::testing::FixtureSettings());
        std::vector<std::string> asked;
        // Notes what it was asked for before answering, so the test can check both the question
        // and the effect of the answer.
        loader.SetIncludeRedirect([&](const std::string& include) {
            asked.push_back(include);
            return std::string(c.to);
        });
        // The written path serves only as a question to the redirect: the first case loads
        // although it asks for art/anything.json and gets the contents of the wheel's file.
        const auto scene = loader.ParseText(
            R"({"objects": [{"name": "Bike", "children": [{"include": "art/anything.json"},)"
            R"( {"name": "Seat"}]}, {"name": "Rider"}]})",
            "test.json");
        // Asked once, with the path as it was written. The path that came back is not put to the
        // redirect a second time.
        EXPECT_EQ(asked, std::vector<std::string>{"art/anything.json"});
        // An empty text marks the case that has to load.
        if (!*c.error) {
            ASSERT_TRUE(scene) << scene.error();
            w.next = *scene;
            w.world->LoadScene(0);
            w.Step();
            // The hub is not in the text above, so it can only have come from the file that the
            // redirect named.
            EXPECT_EQ(w.Get("Bike/Wheel/Hub").name(), "Hub");
        } else {
            ASSERT_FALSE(scene);
            // The pointer is that of the include in the outer file, as that is the line an author
            // can change.
            EXPECT_NE(scene.error().find(c.error), std::string::npos) << scene.error();
        }
    }
}

// One scene uses the keys that lie outside "fields": meshes, materials, sprites, alignment, fill
// method, anchored position, slider value and button bindings. The resource tables stand at the
// top of the file and are referred to by name.
TEST_F(SceneLoaderTest, PlatformComponentsTakeTheirOwnKeys) {
    w.Load(R"({
      "materials": {"metal": {"shader": "Unlit/Color", "color": [0.5, 0.5, 0.5], "texture": "metal",
                              "floats": {"_Glossiness": 0.7}, "ints": {"_Mode": 2},
                              "colourArrays": {"_Colors": ["#ff0000", [0, 0, 1]]}, "floatArrays": {"_Keys": [0, 1]}}},
      "sprites": {"dot": {"file": "sprites/dot.png", "size": [2, 2]}},
      "objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 2, 3]}, "material": "metal"}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "mesh": {"shape": "quad"}, "material": "metal"},
                                     {"type": "Light", "kind": "point", "fields": {"range": 4}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Img", "components": [{"type": "UIRect", "anchoredPosition": [10, 20],
                                          "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1]}},
                                         {"type": "Image", "sprite": "dot", "fillMethod": "radial360", "material": "metal"}]},
          {"name": "Label", "components": [{"type": "UIRect"}, {"type": "Text", "alignment": "right", "fields": {"text": "Hi"}}]},
          {"name": "Bar", "components": [{"type": "UIRect", "fields": {"sizeDelta": [200, 20]}},
                                         {"type": "Slider", "value": 7, "fields": {"maxValue": 10, "fillRect": "./Fill#UIRect"}}],
           "children": [{"name": "Fill", "components": [{"type": "UIRect"}]}]},
          {"name": "Go", "components": [{"type": "UIRect"}, {"type": "Button", "onClick": [{"target": "/Target", "method": "Ping"}]}]}
        ]},
        {"name": "Target", "components": [{"type": "Probe"}, {"type": "Probe"}]}
      ]})");
    auto& a = w.Get<MeshRenderer>("A");
    auto& b = w.Get<MeshRenderer>("B");
    // Compared as pointers, so two equal copies would not do. A change to the shared material has
    // to show on both objects.
    EXPECT_EQ(a.sharedMaterial, b.sharedMaterial);  // one material, shared by name
    EXPECT_EQ(a.sharedMaterial->shader->name, "Unlit/Color");
    EXPECT_EQ(a.sharedMaterial->texture, "metal");
    EXPECT_FLOAT_EQ(a.sharedMaterial->GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(a.sharedMaterial->GetInt("_Mode"), 2);
    // The array mixes a hex colour with one written as numbers, and both forms are accepted side
    // by side.
    EXPECT_EQ(a.sharedMaterial->GetColorArray("_Colors").size(), 2u);
    EXPECT_EQ(a.sharedMaterial->GetFloatArray("_Keys").size(), 2u);
    ASSERT_NE(a.mesh, nullptr);
    // Meshes described in place belong to the component that describes them.
    EXPECT_NE(a.mesh, b.mesh);
    EXPECT_EQ(w.Get<Light>("B").type, Light::Type::Point);
    EXPECT_EQ(w.Get<Light>("B").range, 4);
    auto& img = w.Get<Image>("Canvas/Img");
    ASSERT_NE(img.sprite, nullptr);
    EXPECT_EQ(img.sprite->file, "sprites/dot.png");
    EXPECT_EQ(img.fillMethod, Image::FillMethod::Radial360);
    // An image takes the same named material as the meshes do, and it is the same object again.
    EXPECT_EQ(img.material, a.sharedMaterial);
    // Anchored at the top right corner of an 800 x 600 canvas.
    auto& rect = w.Get<UIRect>("Canvas/Img");
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 10);
    // Positions count from the middle of the canvas, so its right edge is at 400 and the offset of
    // 10 leads to 410. In the same way the height is 300 + 20 = 320.
    EXPECT_FLOAT_EQ(rect.localPosition().x, 410);
    EXPECT_FLOAT_EQ(rect.localPosition().y, 320);
    EXPECT_EQ(w.Get<Text>("Canvas/Label").alignment, Text::Align::Right);
    EXPECT_EQ(w.Get<Text>("Canvas/Label").text, "Hi");
    auto& slider = w.Get<Slider>("Canvas/Bar");
    // The value is written ahead of maxValue in the file and still arrives as 7, so it is not cut
    // to whatever maximum held before the fields were set.
    EXPECT_FLOAT_EQ(slider.value(), 7);
    // The slider has already moved its fill: 7 of 10 gives an anchor at 0.7, with no further
    // change to the value.
    EXPECT_FLOAT_EQ(w.Get<UIRect>("Canvas/Bar/Fill").anchorMax.x, 0.7f);
    // Goes through the binding read from the file: the target path starts with a slash and so
    // counts from the roots, not from the button.
    w.Get<Button>("Canvas/Go").Click();
    std::vector<Probe*> probes;
    w.Get("Target").GetComponents(probes);
    // Two components of one type on one object are both kept, which the check of the bindings
    // below depends on.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->pings, 1);  // every component that offers the method
    EXPECT_EQ(probes[1]->pings, 1);
}

// Dial is registered by this test and not by the engine, so the loader can know its keys only
// through the registry. Its errors have the same form as those of the platform's components.
TEST_F(SceneLoaderTest, AnyTypeReadsTheKeysItRegistered) {
    w.Load(Thing(R"({"type": "Dial", "turns": "two", "pointsAt": "Thing/Kid"})"));
    Dial& dial = w.Get<Dial>("Thing");
    // The word went through ReadTurns, so the first reader registered for the key is the one that
    // ran.
    EXPECT_EQ(dial.turns, 2);
    // The number found during the parse was turned into the real object after the scene was
    // created.
    EXPECT_EQ(dial.pointsAt.get(), &w.Get("Thing/Kid"));

    const std::string at = "test.json: /objects/0/components/0/";
    // The choices in the message are the words given to ReadChoice, in the order they were listed.
    EXPECT_EQ(ParseError(Thing(R"({"type": "Dial", "turns": "three"})")),
              at + "turns: expected one of one, two, got \"three\"");
    EXPECT_EQ(ParseError(Thing(R"({"type": "Dial", "pointsAt": "Nowhere"})")),
              at + "pointsAt: \"Nowhere\" does not lead to an object (no \"Nowhere\" there)");
    // The list of allowed keys begins with the three that any component has and goes on with those
    // that the type registered, in the order of registration.
    EXPECT_EQ(ParseError(Thing(R"({"type": "Dial", "turn": "one"})")),
              at + "turn: unknown key \"turn\" (expected one of: type, enabled, fields, turns, "
                   "pointsAt)");
}

// The page is documentation, so a change to the format that would make its example wrong fails
// here.
TEST_F(SceneLoaderTest, TheFormatPagesExampleLoads) {
    // The example is read from the page itself, so the two cannot drift apart.
    std::ifstream in(std::string(PR_TESTS_DIR) + "/../docs/scene-format.md");
    // The page is read from the source tree, so the test needs that tree to be where the build
    // recorded it.
    ASSERT_TRUE(in);
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    // The section is found by its heading. Renaming the heading in the page means renaming it
    // here.
    const size_t section = text.find("## A complete small example");
    ASSERT_NE(section, std::string::npos);
    // Searched from the heading on, so that earlier examples in the page are passed over. The 8 is
    // the length of the opening fence with its line feed, three marks, four letters and one more.
    const size_t begin = text.find("```json\n", section) + 8;
    // The next fence closes the example, and the text between the two is the whole scene file.
    const size_t end = text.find("```", begin);
    ASSERT_NE(end, std::string::npos);
    auto scene = SceneLoader(pr::testing::FixtureSettings())
                     .ParseText(text.substr(begin, end - begin), "scene-format.md");
    ASSERT_TRUE(scene) << scene.error();
    w.next = *scene;
    w.world->LoadScene(0);
    w.Step();
    // Parsing can succeed and the load still report something, so the world's errors are checked
    // as well.
    EXPECT_TRUE(w.errors.empty());
    EXPECT_NE(w.world->Find("Canvas/ButtonStart/Label"), nullptr);
    EXPECT_TRUE(w.Get<Camera>("Main Camera").isMain);
    // The animator starts in its idle state and stays there until the parameter is set.
    EXPECT_EQ(w.Get<Animator>("Pipe").currentStateName(), "Idle");
    w.Get<Animator>("Pipe").SetBool("Start", true);
    // The parameter is only noted when it is set; the state changes when the world steps.
    w.Step();
    EXPECT_EQ(w.Get<Animator>("Pipe").currentStateName(), "Bob");
}

// Scenes are read by the registry the loader is handed; there is no other to fall back on.
TEST(SceneFiles, ALoaderWithoutARegistryIsRefusedAtOnce) {
    // Thrown by the constructor, so the mistake shows where the loader is made. A fault in a scene
    // file, by contrast, comes back as an error in the result.
    EXPECT_THROW(SceneLoader(SceneLoadSettings{"scenes", "assets", nullptr}),
                 std::invalid_argument);
}

}  // namespace
