// Child lookup from a scene object, and copying a component through the registry.

#include "util/scene_object_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr {
namespace {

// Builds small object trees and components in a quiet World and checks which object a lookup
// returns and which values a copy carries. Child lookup accepts either one index or a path of
// indices, and results are compared by address, so an equal but different transform would fail.
// For copying, Gadget is registered with the world's type registry first, and the way each field
// is registered decides whether CopyComponent takes it over.
TEST(SceneObjectExtensions, GetChildByIndexOrPath) {
    World world(pr::testing::QuietWorldSettings("scene_object_extensions_test"));
    GameObject& root = world.CreateObject("root");
    GameObject& a = world.CreateObject("a", &root);
    GameObject& b = world.CreateObject("b", &root);
    GameObject& a2 = world.CreateObject("a2", &a);
    EXPECT_EQ(&SceneObjectExtensions::GetChild(root, 1), &b.transform());
    // Each index picks a child of the object reached so far: 0 leads from root to a, then 0 leads
    // from a to a2. An empty path stays at the start.
    EXPECT_EQ(&SceneObjectExtensions::GetChild(root, {0, 0}), &a2.transform());
    EXPECT_EQ(&SceneObjectExtensions::GetChild(root, {}), &root.transform());
    // Root has two direct children, so 1 is the last valid index; the grandchild a2 does not
    // count.
    EXPECT_THROW(SceneObjectExtensions::GetChild(root, 2), std::out_of_range);
}

// A component with a marked field of every kind (the private, designer-set ones), public fields
// set in the scene, and run-time ones.
class Gadget : public Component {
  public:
    // The non-zero defaults let a test tell a field left as constructed from one that was cleared.
    int count = 1;
    float speed = 2;
    std::string label = "default";
    Vector3 offset{};
    std::vector<Colour> palette;
    Ref<GameObject> target;
    int tuning = 3;          // public, set in the scene: no mark
    int runtimeHits = 0;     // registered, not designer-set
    float unregistered = 0;  // not registered at all
};

TEST(SceneObjectExtensions, CopyComponentCopiesTheMarkedFieldsOnly) {
    World world(pr::testing::QuietWorldSettings("scene_object_extensions_test"));
    // MarkedField and Field both register a member, but only the marked ones are expected to be
    // copied.
    world.types()
        .Register<Gadget>("Gadget")
        .MarkedField("count", &Gadget::count)
        .MarkedField("speed", &Gadget::speed)
        .MarkedField("label", &Gadget::label)
        .MarkedField("offset", &Gadget::offset)
        .MarkedField("palette", &Gadget::palette)
        .MarkedField("target", &Gadget::target)
        .Field("tuning", &Gadget::tuning)
        .Field("runtimeHits", &Gadget::runtimeHits, /*designerSet*/ false);
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    Gadget& original = a.AddComponent<Gadget>();
    // Every field gets a value other than its default, so each check below can tell a copied field
    // from an untouched one.
    original.count = 5;
    original.speed = 0.5f;
    original.label = "copied";
    original.offset = {1, 2, 3};
    original.palette = {Colour{1, 0, 0}};
    original.target = b;
    original.tuning = 8;
    original.runtimeHits = 9;
    original.unregistered = 4;

    Component& made = SceneObjectExtensions::CopyComponent(b, original);
    auto* copy = dynamic_cast<Gadget*>(&made);
    ASSERT_NE(copy, nullptr);
    // The returned component must be the very one now attached to b, not a detached instance.
    EXPECT_EQ(b.GetComponent<Gadget>(), copy);
    EXPECT_EQ(copy->count, 5);
    EXPECT_EQ(copy->speed, 0.5f);
    EXPECT_EQ(copy->label, "copied");
    EXPECT_EQ(copy->offset.z, 3);
    EXPECT_EQ(copy->palette.size(), 1u);
    EXPECT_EQ(copy->target.get(), &b);  // the same object, not a copy of it
    EXPECT_EQ(copy->tuning, 3) << "a public field keeps the value it was created with";
    EXPECT_EQ(copy->runtimeHits, 0);
    EXPECT_EQ(copy->unregistered, 0);
    EXPECT_EQ(original.count, 5);
}

TEST(SceneObjectExtensions, CopyComponentWithOnlyUnmarkedFieldsGivesDefaults) {
    World world(pr::testing::QuietWorldSettings("scene_object_extensions_test"));
    // The same member is registered without a mark this time, so the original's 7 stays behind and
    // the copy keeps the constructed 1.
    world.types().Register<Gadget>("Gadget").Field("count", &Gadget::count);
    Gadget& original = world.CreateObject("a").AddComponent<Gadget>();
    original.count = 7;
    auto& copy = static_cast<Gadget&>(
        SceneObjectExtensions::CopyComponent(world.CreateObject("b"), original));
    EXPECT_EQ(copy.count, 1);
}

}  // namespace
}  // namespace pr
