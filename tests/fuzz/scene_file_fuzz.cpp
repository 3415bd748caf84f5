// One scene file, read as the loader reads a file named on the command line. Includes it names
// reach the game's real scenes folder. A fault must come back as an error text, never as a
// crash, a sanitizer report or an exception.

#include <string>

#include "app/game_stack.h"
#include "fuzz_support.h"
#include "platform/scene/scene_loader.h"
#include "platform/world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const pr::SceneLoader loader(
        {pr::app::AssetsRoot() / "scenes", pr::app::AssetsRoot(), &pr::fuzz::QuietWorld().types()});
    const auto scene = loader.ParseText(std::string(pr::fuzz::AsText(data, size)), "fuzz.json");
    if (!scene && scene.error().empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
