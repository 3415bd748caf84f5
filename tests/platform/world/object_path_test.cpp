// Object paths: one table of paths walked through the live scene graph (World::Find,
// GameObject::Find) and through a scene file being read (a reference field), which must agree.

#include <gtest/gtest.h>

#include <string>

#include "fixtures/scene_world.h"

using namespace pr;
using pr::testing::SceneWorld;

namespace {

class Pointer : public Component {
  public:
    Ref<GameObject> target;
};

// Two roots named "A", each with a "B", so that a path must try both to reach "D".
//   A/B/C    A/B/D    X/Y
std::string Scene(const std::string& from, const std::string& path) {
    const auto leaf = [&](const std::string& name) {
        std::string o = R"({"name": ")" + name + "\"";
        if (name == from)
            o += R"(, "components": [{"type": "Pointer", "fields": {"target": ")" + path + "\"}}]";
        return o + "}";
    };
    const auto node = [](const std::string& name, const std::string& kid) {
        return R"({"name": ")" + name + R"(", "children": [)" + kid + "]}";
    };
    return R"({"objects": [)" + node("A", node("B", leaf("C"))) + ", " +
           node("A", node("B", leaf("D"))) + ", " + node("X", leaf("Y")) + "]}";
}

struct PathCase {
    const char* from;  // the object the path starts at; "" for the scene
    const char* path;
    const char* expected;  // the leaf it leads to, "C.." for C's parent; "" for none
    const char* fault;     // a part of the loader's message when there is none
};

TEST(ObjectPath, TheSceneGraphAndTheSceneFileWalkPathsAlike) {
    pr::testing::SceneTypes().Register<Pointer>("Pointer").Field("target", &Pointer::target);
    const PathCase cases[] = {
        {"", "A/B/C", "C", ""},
        {"", "A/B/D", "D", ""},  // the first A has no B/D: the second one is tried
        {"", "/X/Y", "Y", ""},
        {"", "A/./B/D", "D", ""},
        {"", "X/Y/../Y", "Y", ""},
        {"", "A/B/", "C..", ""},  // a trailing slash
        {"", "A//B", "", "has an empty step"},
        {"", "/", "", "has an empty step"},
        {"", "A/Q", "", "(no \"Q\" there)"},
        {"C", ".", "C", ""},
        {"C", "../C", "C", ""},
        {"C", "/X", "X", ""},
        {"C", "../../../X", "X", ""},                // a root's parent is the scene
        {"C", "../../B/D", "", "(no \"D\" there)"},  // ".." goes to this A, not the other
        {"C", "../../../..", "", "climbs above the scene's roots"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.path);
        const std::string from = *c.from ? c.from : "Y";  // a plain path from Y starts at roots
        SceneWorld w;
        std::string error;
        const bool parsed = w.Queue(Scene(from, c.path), &error);
        std::string again;
        if (!parsed) {
            // Parse the scene without the reference, to walk the live graph all the same.
            ASSERT_TRUE(w.Queue(Scene("", ""), &again)) << again;
        }
        w.Step();
        const GameObject* start = *c.from ? w.world->Find(c.from) : nullptr;
        const GameObject* walked = start ? start->Find(c.path) : w.world->Find(c.path);
        std::string leaf = c.expected;
        const bool up = leaf.size() > 2 && leaf.substr(leaf.size() - 2) == "..";
        if (up) leaf.resize(leaf.size() - 2);
        if (leaf.empty()) {
            EXPECT_EQ(walked, nullptr);
            EXPECT_FALSE(parsed);
            EXPECT_NE(error.find(c.fault), std::string::npos) << error;
            continue;
        }
        const GameObject* expected = w.world->Find(leaf);
        ASSERT_NE(expected, nullptr);
        if (up) expected = expected->parent();
        EXPECT_EQ(walked, expected);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(w.Get(from).GetComponent<Pointer>()->target.get(), expected);
    }
}

TEST(ObjectPath, AnEmptyPathIsTheStartingObjectAndANameSearchesTheWholeScene) {
    SceneWorld w;
    w.Load(Scene("", ""));
    GameObject& x = w.Get("X");
    EXPECT_EQ(x.Find(""), &x);
    EXPECT_EQ(w.world->Find("D"), &w.Get("A/B/D"));  // a bare name searches depth first
    EXPECT_EQ(w.world->Find("Q"), nullptr);
}

}  // namespace
