// The layer table (unique names, the built-in ones kept) and the masks built from its names.

#include "platform/services/physics/layers.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/test_world.h"
#include "platform/world/world.h"

using namespace pr;

// Checks the layer table alone and then the masks built through it. The first test uses a bare
// LayerTable; the second needs a World made current, because the LayerMask lookups take no world
// argument.
TEST(LayerTable, NamesAreUniqueAndTheBuiltInOnesStay) {
    LayerTable t;
    EXPECT_EQ(t.NameToLayer("Default"), 0);
    EXPECT_EQ(t.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(t.NameToLayer("Ground"), -1);
    EXPECT_TRUE(t.SetName(8, "Ground"));
    EXPECT_EQ(t.NameToLayer("Ground"), 8);
    EXPECT_EQ(t.LayerToName(8), "Ground");
    struct Bad {
        int layer;
        const char* name;
    };
    // In turn: a name already held by layer 8, the two built-in layers, both sides of the range 0
    // to 31, and an empty name.
    for (const Bad& b : {Bad{9, "Ground"}, Bad{0, "Floor"}, Bad{2, "Floor"}, Bad{32, "Floor"},
                         Bad{-1, "Floor"}, Bad{10, ""}}) {
        SCOPED_TRACE(std::to_string(b.layer) + " " + b.name);
        EXPECT_FALSE(t.SetName(b.layer, b.name));
    }
    EXPECT_EQ(t.LayerToName(9), "");
    // A layer outside the table reads as unnamed.
    EXPECT_EQ(t.LayerToName(40), "");
    t.Reset();
    EXPECT_EQ(t.NameToLayer("Ground"), -1);
}

TEST(LayerMask, MasksComeFromTheRunningWorldsLayerNames) {
    World world(pr::testing::QuietWorldSettings("layers_test"));
    world.MakeCurrent();
    world.physics().layers().SetName(8, "Ground");
    world.physics().layers().SetName(31, "Water");
    EXPECT_EQ(LayerMask::GetMask({"Ground"}), 1u << 8);
    // An unknown name adds no bit and leaves the others' bits alone.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Water", "nothing"}), (1u << 8) | (1u << 31));
    EXPECT_EQ(LayerMask::GetMask({"nothing"}), 0u);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 31);
    EXPECT_TRUE(LayerMask{1u << 31}.Contains(31));
    EXPECT_FALSE(LayerMask{1u << 31}.Contains(32));
}
