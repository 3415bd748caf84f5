// Object paths: one table of paths walked through the live scene graph (World::Find,
// GameObject::Find) and through a scene file being read (a reference field), which must agree.

#include "platform/world/object_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/name_tree.h"
#include "fixtures/scene_world.h"

using namespace pr;
using pr::testing::BackingUpWalk;
using pr::testing::NameTree;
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
        {"", "A/B/../B/D", "D", ""},  // back up through the first A, on through the second
        {"", "A/../A/../A/B/D", "D", ""},
    };
    // Paths of many steps, held as strings here and pointed into by the table.
    std::string repeated[3];
    for (int i = 0; i < 100000; ++i) repeated[0] += "./";
    repeated[0] += "X";
    for (int i = 0; i < 60000; ++i) repeated[1] += "../C/";
    repeated[2] = "/";
    for (size_t i = 1; i < kMaxPathSteps; ++i) repeated[2] += "./";
    repeated[2] += "X";
    const PathCase many[] = {
        {"", repeated[0].c_str(), "", "has more than 256 steps"},
        {"C", repeated[1].c_str(), "", "has more than 256 steps"},
        {"", repeated[2].c_str(), "X", ""},  // as many steps as a path may have
    };
    std::vector<PathCase> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(many), std::end(many));
    for (const PathCase& c : all) {
        SCOPED_TRACE(std::string(c.from) + " -> " + std::string(c.path).substr(0, 40));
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

TEST(ObjectPath, TheWalkFindsWhatBackingUpWouldOnEveryPath) {
    // Three levels, two names: every path of up to six steps over "a", "b", ".", "..", "".
    NameTree tree;
    for (const char* r : {"a", "b", "a"}) {
        const int root = tree.Add(r, -1);
        for (const char* c : {"b", "a"}) {
            const int child = tree.Add(c, root);
            if (tree.nodes[size_t(root)].name != c) tree.Add("a", child);
        }
    }
    tree.Add("b", tree.nodes[size_t(tree.roots[2])].children[1]);
    const std::string steps[] = {"a", "b", ".", "..", ""};
    std::vector<std::string> paths = {""};
    for (size_t from = 0, length = 0; length < 6; ++length) {
        const size_t to = paths.size();
        for (size_t i = from; i < to; ++i)
            for (const std::string& s : steps)
                paths.push_back(paths[i] + (paths[i].empty() && length == 0 ? "" : "/") + s);
        from = to;
    }
    size_t checked = 0;
    for (const std::string& path : paths)
        for (int start = -1; start < int(tree.nodes.size()); ++start) {
            const PathResult<int> want = BackingUpWalk(tree, start, path);
            const PathResult<int> got = WalkPath(tree, start, path);
            ASSERT_EQ(got.fault, want.fault) << start << " " << path;
            ASSERT_EQ(got.node, want.node) << start << " " << path;
            ASSERT_EQ(got.step, want.step) << start << " " << path;
            ++checked;
        }
    EXPECT_GT(checked, 10000u);
}

// Three roots named "a": backing up would try 3^40 walks before saying there is no "nope".
TEST(ObjectPath, ABacktrackingPathCostsItsStepsNotTheirProduct) {
    NameTree tree;
    for (int i = 0; i < 3; ++i) tree.Add("a", -1);
    std::string path;
    for (int i = 0; i < 40; ++i) path += "/a/..";
    path += "/nope";
    const PathResult<int> r = WalkPath(tree, -1, path);
    EXPECT_EQ(r.fault, PathFault::NoChild);
    EXPECT_EQ(r.step, "nope");
}

}  // namespace
