// The JSON serialiser reading any text into a type with a field of every kind: a text it refuses
// leaves the object as it was; one it takes writes out as a text that reads back the same.
// An exception other than the serialiser's own refusal is a fault.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"
#include "platform/world/json_serializer.h"
#include "platform/world/world.h"

namespace {

enum class Mood { Calm, Busy };

struct EveryKind {
    bool on = true;
    int level = 3;
    Mood mood = Mood::Busy;
    float volume = 0.1f;
    std::string name = "name";
    pr::Vector2 size{1, 2};
    pr::Vector3 spot{0.5f, -1, 2};
    pr::Colour tint{1, 0.5f, 0, 1};
    std::vector<float> steps{0.25f, 1};
    std::vector<int> slots{7};
    std::vector<pr::Colour> palette;
    std::vector<std::string> tags{"a", "b"};
};

const pr::TypeInfo& EveryKindType() {
    static const pr::TypeInfo* info = [] {
        pr::TypeRegistry& types = pr::fuzz::QuietWorld().types();
        types.Register<EveryKind>("EveryKind")
            .Field("on", &EveryKind::on)
            .Field("level", &EveryKind::level)
            .Field("mood", &EveryKind::mood)
            .Field("volume", &EveryKind::volume)
            .Field("name", &EveryKind::name)
            .Field("size", &EveryKind::size)
            .Field("spot", &EveryKind::spot)
            .Field("tint", &EveryKind::tint)
            .Field("steps", &EveryKind::steps)
            .Field("slots", &EveryKind::slots)
            .Field("palette", &EveryKind::palette)
            .Field("tags", &EveryKind::tags);
        return types.Find("EveryKind");
    }();
    return *info;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pr::TypeInfo& type = EveryKindType();
    EveryKind object;
    const std::string before = pr::JsonSerializer::ToJson(type, &object);
    try {
        pr::JsonSerializer::FromJsonOverwrite(type, pr::fuzz::AsText(data, size), &object);
    } catch (const pr::JsonFieldError&) {
        if (pr::JsonSerializer::ToJson(type, &object) != before) __builtin_trap();
        return 0;
    }
    // What was read can be written: a value taken in must have a JSON form.
    const std::string written = pr::JsonSerializer::ToJson(type, &object);
    EveryKind copy;
    pr::JsonSerializer::FromJsonOverwrite(type, written, &copy);
    if (pr::JsonSerializer::ToJson(type, &copy) != written) __builtin_trap();
    return 0;
}
