/*
 * Tells a canvas run from any other and reports a script's end to the page; outside Emscripten the
 * two functions are a constant false and an empty body.
 */
#include "app/page.h"

#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace pr::app {

bool InPage([[maybe_unused]] const Options& options) {
#if defined(__EMSCRIPTEN__)
    return !options.headless;
#else
    return false;
#endif
}

void TellPage([[maybe_unused]] const std::string& file, [[maybe_unused]] int scriptStatus) {
#if defined(__EMSCRIPTEN__)
    std::printf("play script %s ended with exit status %d\n", file.c_str(), scriptStatus);
    // The && makes this a no-op on a page without the hook.
    const std::string call =
        "Module.onPlayScriptEnd && Module.onPlayScriptEnd(" + std::to_string(scriptStatus) + ")";
    emscripten_run_script(call.c_str());
#endif
}

}  // namespace pr::app
