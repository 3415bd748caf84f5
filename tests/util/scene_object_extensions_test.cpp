// Child lookup from a scene object.

#include "util/scene_object_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/world.h"
#include "test_dirs.h"

namespace pr {
namespace {

TEST(SceneObjectExtensions, GetChildByIndexOrPath) {
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = pr::testing::TestDataDirectory("scene_object_extensions_test");
    World world(s);
    GameObject& root = world.CreateObject("root");
    GameObject& a = world.CreateObject("a", &root);
    GameObject& b = world.CreateObject("b", &root);
    GameObject& a2 = world.CreateObject("a2", &a);
    EXPECT_EQ(&SceneObjectExtensions::GetChild(root, 1), &b.transform());
    EXPECT_EQ(&SceneObjectExtensions::GetChild(root, {0, 0}), &a2.transform());
    EXPECT_EQ(&SceneObjectExtensions::GetChild(root, {}), &root.transform());
    EXPECT_THROW(SceneObjectExtensions::GetChild(root, 2), std::out_of_range);
}

}  // namespace
}  // namespace pr
