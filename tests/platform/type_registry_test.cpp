// The component type registry: fields with their kinds and designer-set mark, methods by name.

#include <gtest/gtest.h>

#include "test_dirs.h"

#include "platform/world.h"

using namespace pr;

namespace {
// Registers component types by name and then uses only the resulting TypeInfo to create
// components, write fields and call methods, checking the outcome on the real object. Gadget
// carries one field of each kind tested, and RegisterGadget describes it to the global registry.
// The tests that need an instance build a World, add the component from its TypeInfo and cast it
// back to the concrete type.
struct Gadget : Component {
    float speed = 1;
    int count = 0;
    bool on = false;
    std::string label;
    Vector3 offset;
    Colour tint;
    Ref<GameObject> target;
    Ref<Transform> pivot;
    Ref<Gadget> buddy;
    std::vector<float> weights;
    std::vector<Ref<GameObject>> items;
    int calls = 0;
    void Poke() { ++calls; }
};

// The registry is global and two tests call this, so it can run twice in one process. The exact
// field count checked below then relies on a second registration not adding to the first.
const TypeInfo& RegisterGadget() {
    TypeRegistry::Global()
        .Register<Gadget>("Gadget", 5)
        .Field("speed", &Gadget::speed)
        .Field("count", &Gadget::count, /*designerSet*/ false)
        .Field("on", &Gadget::on)
        .Field("label", &Gadget::label)
        .Field("offset", &Gadget::offset)
        .Field("tint", &Gadget::tint)
        .Field("target", &Gadget::target)
        .Field("pivot", &Gadget::pivot)
        .Field("buddy", &Gadget::buddy)
        .Field("weights", &Gadget::weights)
        .Field("items", &Gadget::items)
        .Method("Poke", &Gadget::Poke);
    return *TypeRegistry::Global().Find("Gadget");
}
}  // namespace

TEST(TypeRegistry, FieldsKeepOrderKindAndMark) {
    const TypeInfo& t = RegisterGadget();
    EXPECT_EQ(t.executionOrder, 5);
    // In registration order, which the loop compares index by index. The member calls is not
    // registered, so it has no row.
    const std::pair<const char*, FieldKind> expected[] = {
        {"speed", FieldKind::Float},        {"count", FieldKind::Int},
        {"on", FieldKind::Bool},            {"label", FieldKind::String},
        {"offset", FieldKind::Vector3},     {"tint", FieldKind::Colour},
        {"target", FieldKind::ObjectRef},   {"pivot", FieldKind::TransformRef},
        {"buddy", FieldKind::ComponentRef}, {"weights", FieldKind::FloatList},
        {"items", FieldKind::ObjectRefList}};
    ASSERT_EQ(t.fields.size(), std::size(expected));
    for (size_t i = 0; i < t.fields.size(); ++i) {
        EXPECT_EQ(t.fields[i].name, expected[i].first);
        EXPECT_EQ(t.fields[i].kind, expected[i].second) << expected[i].first;
    }
    EXPECT_FALSE(t.FindField("count")->designerSet);
    EXPECT_TRUE(t.FindField("speed")->designerSet);
    EXPECT_EQ(t.FindField("nope"), nullptr);
}

TEST(TypeRegistry, InheritedMembersRegisterOnTheDerivedType) {
    struct Base : Component {
        float radius = 1;
    };
    struct Derived : Base {};
    // Since radius is declared in Base, &Derived::radius has the type float Base::*. Field must
    // accept a member pointer of a base class and still find the member in a Derived.
    TypeRegistry::Global().Register<Derived>("DerivedGadget").Field("radius", &Derived::radius);
    const TypeInfo& t = *TypeRegistry::Global().Find("DerivedGadget");
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = pr::testing::TestDataDirectory("registry_test");
    World w(s);
    // The cast holds because t was registered for Derived. The field's address comes back untyped,
    // so the caller must pick the type that matches its kind.
    auto& d = static_cast<Derived&>(w.CreateObject("o").AddComponent(t));
    *static_cast<float*>(t.FindField("radius")->address(d)) = 2.5f;
    EXPECT_FLOAT_EQ(d.radius, 2.5f);
}

TEST(TypeRegistry, FieldsAndMethodsReachTheInstance) {
    const TypeInfo& t = RegisterGadget();
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = pr::testing::TestDataDirectory("registry_test");
    World w(s);
    GameObject& o = w.CreateObject("o");
    auto& g = static_cast<Gadget&>(o.AddComponent(t));
    *static_cast<float*>(t.FindField("speed")->address(g)) = 4.5f;
    EXPECT_FLOAT_EQ(g.speed, 4.5f);
    t.FindMethod("Poke")->call(g);
    // The count lives in the instance, so 1 shows that the call reached this very object.
    EXPECT_EQ(g.calls, 1);
    // Component references accept only their own kind.
    struct Other : Component {};
    auto& other = o.AddComponent<Other>();
    EXPECT_TRUE(t.FindField("buddy")->accepts(g));
    // Both are components on the same object, so only the concrete type can tell them apart.
    EXPECT_FALSE(t.FindField("buddy")->accepts(other));
    GameObject& a = w.CreateObject("a");
    // The list goes in as plain handles and comes out as typed references that resolve to the
    // objects, in the order given.
    t.FindField("items")->assignList(g, {a.handle(), o.handle()});
    ASSERT_EQ(g.items.size(), 2u);
    EXPECT_EQ(g.items[0].get(), &a);
}
