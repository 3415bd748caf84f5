// The components catalogue: a type's section says what its registration and a new component
// say, and the checked-in docs/components.md is tested against the game's registry by ctest
// (app.components_catalogue_matches).

#include "app/tools/type_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world/component.h"
#include "platform/world/type_registry.h"

namespace pr::app {
namespace {

class Lamp : public Component {
  public:
    float power = 2.5f;
    bool lit = true;
    std::string label = "hall";
    Ref<Lamp> next;
    std::vector<int> steps{1, 2};
    Colour tint{1, 0.5f, 0, 1};
    int flickers = 0;
    void Toggle() {}
};

class Shade : public Component {};

TEST(TypeCatalogue, ATypeShowsItsFieldsDefaultsAndMethods) {
    TypeRegistry registry;
    registry.Register<Lamp>("Lamp", 3)
        .Field("power", &Lamp::power)
        .Field("lit", &Lamp::lit)
        .Field("label", &Lamp::label)
        .Field("next", &Lamp::next)
        .Field("steps", &Lamp::steps)
        .Field("tint", &Lamp::tint)
        .Field("flickers", &Lamp::flickers, /*designerSet*/ false)
        .Method("Toggle", &Lamp::Toggle);
    registry.Register<Shade>("Shade");
    const std::string text = TypeCatalogue(registry);
    const std::string lamp =
        "## Lamp\n\n"
        "Execution order 3.\n\n"
        "| field | type | set by | default |\n"
        "|---|---|---|---|\n"
        "| `power` | float | designer | 2.5 |\n"
        "| `lit` | bool | designer | true |\n"
        "| `label` | string | designer | \"hall\" |\n"
        "| `next` | Ref<Lamp> | designer | none |\n"
        "| `steps` | list of int | designer | [1, 2] |\n"
        "| `tint` | Colour | designer | (1, 0.5, 0, 1) |\n"
        "| `flickers` | int | run time (public) | 0 |\n\n"
        "Methods: `Toggle`.\n\n";
    EXPECT_NE(text.find(lamp), std::string::npos) << text;
    // types by name, a type without fields or methods in two lines
    EXPECT_LT(text.find("## Lamp"), text.find("## Shade"));
    EXPECT_NE(text.find("## Shade\n\nExecution order 0.\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace pr::app
