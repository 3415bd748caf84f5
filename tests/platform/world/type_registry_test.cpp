// The component type registry: fields with their kinds and designer-set mark, methods by name;
// registering again, contradictions and unregistered types.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>

#include "fixtures/test_world.h"
#include "platform/world/world.h"

using namespace pr;

namespace {
// A component type with many kinds of field and one method is registered, and instances are then
// read and changed through the TypeInfo that the registry hands back. Tests of the registry alone
// use a bare TypeRegistry, while those that need a live component make a World, because a
// component is added to an object. The remaining tests register again, register in contradiction
// or skip registration, and check that the registry is left as it was.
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
    // Left out of the registration on purpose of counting: the registry sees 11 fields, and this
    // one tells how often Poke ran.
    int calls = 0;
    void Poke() { ++calls; }
};

// No test registers this type.
struct Stranger : Component {};

// The reference returned is to the registry's own entry, so it must not be used after r is gone.
// Calling this twice on one registry is allowed and yields the same entry.
const TypeInfo& RegisterGadget(TypeRegistry& r) {
    r.Register<Gadget>("Gadget", 5)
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
    return *r.Find("Gadget");
}

WorldSettings Quiet() {
    return pr::testing::QuietWorldSettings("registry_test");
}
}  // namespace

TEST(TypeRegistry, FieldsKeepOrderKindAndMark) {
    TypeRegistry r;
    const TypeInfo& t = RegisterGadget(r);
    EXPECT_EQ(t.executionOrder, 5);
    // The kind follows from the member's C++ type. A Ref to GameObject and a Ref to Transform each
    // have a kind of their own, while a Ref to another component type such as Gadget is a
    // ComponentRef.
    const std::pair<const char*, FieldKind> expected[] = {{"speed", FieldKind::Float},
                                                          {"count", FieldKind::Int},
                                                          {"on", FieldKind::Bool},
                                                          {"label", FieldKind::String},
                                                          {"offset", FieldKind::Vector3},
                                                          {"tint", FieldKind::Colour},
                                                          {"target", FieldKind::ObjectRef},
                                                          {"pivot", FieldKind::TransformRef},
                                                          {"buddy", FieldKind::ComponentRef},
                                                          {"weights", FieldKind::FloatList},
                                                          {"items", FieldKind::ObjectRefList}};
    // This has to stop the test on a mismatch, because the loop below indexes expected by the
    // number of registered fields.
    ASSERT_EQ(t.fields.size(), std::size(expected));
    for (size_t i = 0; i < t.fields.size(); ++i) {
        EXPECT_EQ(t.fields[i].name, expected[i].first);
        EXPECT_EQ(t.fields[i].kind, expected[i].second) << expected[i].first;
    }
    // count passed false when it was registered; speed passed nothing and so shows the default,
    // true.
    EXPECT_FALSE(t.FindField("count")->designerSet);
    EXPECT_TRUE(t.FindField("speed")->designerSet);
    EXPECT_EQ(t.FindField("nope"), nullptr);
}

TEST(TypeRegistry, InheritedMembersRegisterOnTheDerivedType) {
    struct Base : Component {
        float radius = 1;
    };
    struct Derived : Base {};
    TypeRegistry r;
    // &Derived::radius has the type float Base::*, since the member is declared in Base. Field
    // must therefore accept a pointer to a base's member while registering the derived type.
    r.Register<Derived>("DerivedGadget").Field("radius", &Derived::radius);
    const TypeInfo& t = *r.Find("DerivedGadget");
    World w(Quiet());
    // The type is known to r but was never registered with w; adding by TypeInfo works from the
    // entry it is given. w is declared after r and is destroyed first, so the entry outlives the
    // component made from it.
    auto& d = static_cast<Derived&>(w.CreateObject("o").AddComponent(t));
    *static_cast<float*>(t.FindField("radius")->address(d)) = 2.5f;
    EXPECT_FLOAT_EQ(d.radius, 2.5f);
}

TEST(TypeRegistry, FieldsAndMethodsReachTheInstance) {
    World w(Quiet());
    const TypeInfo& t = RegisterGadget(w.types());
    GameObject& o = w.CreateObject("o");
    auto& g = static_cast<Gadget&>(o.AddComponent(t));
    *static_cast<float*>(t.FindField("speed")->address(g)) = 4.5f;
    EXPECT_FLOAT_EQ(g.speed, 4.5f);
    // call receives the component by its base type, so the registered method has to find its way
    // back to Gadget.
    t.FindMethod("Poke")->call(g);
    EXPECT_EQ(g.calls, 1);
    // Component references accept only their own kind.
    struct Other : Component {};
    // The templated AddComponent below looks the type up in the world and throws if it is not
    // registered.
    w.types().Register<Other>("Other");
    auto& other = o.AddComponent<Other>();
    // Both components sit on the same object, so the answer depends on the component's type and
    // not on where it lives.
    EXPECT_TRUE(t.FindField("buddy")->accepts(g));
    EXPECT_FALSE(t.FindField("buddy")->accepts(other));
    GameObject& a = w.CreateObject("a");
    // The list is given as untyped handles and arrives as typed references in the same order.
    t.FindField("items")->assignList(g, {a.handle(), o.handle()});
    ASSERT_EQ(g.items.size(), 2u);
    EXPECT_EQ(g.items[0].get(), &a);
}

TEST(TypeRegistry, RegisteringATypeAgainChangesNothing) {
    TypeRegistry r;
    const TypeInfo& first = RegisterGadget(r);
    const TypeInfo& again = RegisterGadget(r);
    EXPECT_EQ(&first, &again);
    // The second round of Field and Method calls names members already present, so the counts stay
    // at 11 and 1 instead of doubling.
    EXPECT_EQ(again.fields.size(), 11u);
    EXPECT_EQ(again.methods.size(), 1u);
    EXPECT_EQ(again.executionOrder, 5);
    EXPECT_EQ(r.All().size(), 1u);
}

// A name, a type and an execution order are tied together by the first registration. Each case
// breaks one of those ties, and the error must leave no trace of the attempt.
TEST(TypeRegistry, AContradictingRegistrationIsAnErrorAndKeepsTheFirst) {
    struct Other : Component {};
    struct Case {
        const char* what;
        std::function<void(TypeRegistry&)> contradict;
        const char* message;
    };
    const Case cases[] = {
        {"two types under one name", [](TypeRegistry& r) { r.Register<Other>("Gadget"); },
         "two types registered under the name 'Gadget'"},
        {"one type under two names", [](TypeRegistry& r) { r.Register<Gadget>("Widget", 5); },
         "one type registered under two names, 'Gadget' and 'Widget'"},
        {"another execution order", [](TypeRegistry& r) { r.Register<Gadget>("Gadget", 6); },
         "type 'Gadget' registered again with another execution order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own registry, so one contradiction cannot affect the next.
        TypeRegistry r;
        RegisterGadget(r);
        try {
            c.contradict(r);
            ADD_FAILURE() << "no error";
        } catch (const TypeRegistrationError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        const TypeInfo* t = r.Find("Gadget");
        ASSERT_NE(t, nullptr);
        // In the first case Other asked for this name, so the entry must still be bound to Gadget.
        EXPECT_EQ(t->type, std::type_index(typeid(Gadget)));
        EXPECT_EQ(t->fields.size(), 11u);
        EXPECT_EQ(r.Find("Widget"), nullptr);
        EXPECT_EQ(r.Find(typeid(Other)), nullptr);
    }
}

TEST(TypeRegistry, AddingAComponentOfAnUnregisteredTypeIsAnErrorThatNamesIt) {
    World w(Quiet());
    GameObject& o = w.CreateObject("o");
    try {
        o.AddComponent<Stranger>();
        ADD_FAILURE() << "no error";
    } catch (const UnregisteredType& e) {
        // A part of the message is enough, so the words around the type's name may change freely.
        EXPECT_NE(std::string(e.what()).find("Stranger"), std::string::npos) << e.what();
    }
    // The failure comes before anything is attached to the object.
    EXPECT_TRUE(o.components().empty());
    EXPECT_EQ(w.types().Find(typeid(Stranger)), nullptr);  // nothing registered on the side
}

TEST(TypeRegistry, EachWorldHasItsOwn) {
    World first(Quiet());
    RegisterGadget(first.types());
    // Made after Gadget was registered with the first world, so a registry shared between worlds
    // would show it here.
    World second(Quiet());
    EXPECT_NE(first.types().Find("Gadget"), nullptr);
    EXPECT_EQ(second.types().Find("Gadget"), nullptr);
    EXPECT_NE(second.types().Find("Camera"), nullptr);  // the engine's own types are always there
}
