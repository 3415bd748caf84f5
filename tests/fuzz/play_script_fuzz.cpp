// The play-script parser on any text: a line that does not parse is an error naming the line.

#include <string>

#include "app/play/play_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pr::Result<pr::app::PlayScript> script =
        pr::app::ParsePlayScript(std::string(pr::fuzz::AsText(data, size)), "fuzz.play");
    if (!script && script.error().rfind("fuzz.play:", 0) != 0)
        __builtin_trap();  // a refusal names the file and line
    return 0;
}
