// A tree of scene files that include each other (the layout is in fuzz_support.h), written to
// the scratch folder and read from its "main.json" with that folder as the scenes root.

#include <fstream>
#include <string>

#include "app/game_stack.h"
#include "fuzz_support.h"
#include "platform/scene/scene_loader.h"
#include "platform/world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path root = pr::fuzz::ScratchDir() / "scenes";
    static const pr::SceneLoader loader(
        {root, pr::app::AssetsRoot(), &pr::fuzz::QuietWorld().types()});
    pr::fuzz::ClearScratch();
    for (const auto& file : pr::fuzz::SplitFiles(pr::fuzz::AsText(data, size))) {
        const std::filesystem::path path = root / file.name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << file.text;
    }
    const auto scene = loader.ParseFile(root / "main.json");
    if (!scene && scene.error().empty()) __builtin_trap();
    return 0;
}
