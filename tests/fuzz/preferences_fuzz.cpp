// The preference file reader on any file content: what it cannot read it ignores with a warning,
// and what it keeps survives being written and read again unchanged.

#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "platform/core/storage.h"
#include "platform/world/world.h"

namespace {
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pr::fuzz::QuietWorld();  // its log takes the warnings
    const std::filesystem::path file = pr::fuzz::ScratchDir() / "preferences.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    pr::PreferenceStore(file).Save();
    const std::string written = Contents(file);
    pr::PreferenceStore(file).Save();
    if (Contents(file) != written) __builtin_trap();
    return 0;
}
