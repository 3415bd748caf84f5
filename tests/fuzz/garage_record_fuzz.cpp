// The garage record's reader on any text: it never crashes, what it reads is a known object
// with a level and 1 to 3 stars, and the text written of what it read reads back the same.

#include <string>

#include "fuzz_support.h"
#include "game/garage_record.h"
#include "game/level_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const pr::game::GarageContents g = pr::game::GarageRecord::Parse(text);
    if (!g.writable && g.problem.empty()) __builtin_trap();
    for (const pr::game::GarageEntry& e : g.entries) {
        if (e.level < 1 || e.stars < 1 || e.stars > 3) __builtin_trap();
        bool known = false;
        for (const char* n : pr::game::LevelObjects::kNames) known = known || e.object == n;
        if (!known) __builtin_trap();
    }
    const pr::game::GarageContents again =
        pr::game::GarageRecord::Parse(pr::game::GarageRecord::Text(g.entries));
    if (!again.writable || again.entries.size() != g.entries.size()) __builtin_trap();
    for (size_t i = 0; i < g.entries.size(); ++i)
        if (again.entries[i].level != g.entries[i].level ||
            again.entries[i].object != g.entries[i].object ||
            again.entries[i].stars != g.entries[i].stars)
            __builtin_trap();
    return 0;
}
