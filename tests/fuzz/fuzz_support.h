#pragma once
// What the fuzz targets share: one quiet world that knows every component type of the game, a
// scratch folder of the process for the files a target writes, and the layout of an input that
// holds several files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pr {
class World;
}

namespace pr::fuzz {

// Made on first use and kept for the whole run: no console log, every layer's types registered,
// its data directory inside the scratch folder.
World& QuietWorld();

// A folder of this process's own, inside $PR_FUZZ_SCRATCH when that is set, else on a memory
// file system when there is one; removed at exit when libFuzzer lets exit handlers run.
const std::filesystem::path& ScratchDir();
// Removes everything inside the scratch folder but the world's data directory.
void ClearScratch();

// An input of several files: the text up to the first marker line is "main.json"; each line
// "--- NAME" starts the file NAME. Names are kept only when they are a safe relative path
// (lower-case letters, digits and '_', one optional folder, ending in ".json"), so an input can
// never write outside the scratch folder.
struct InputFile {
    std::string name;
    std::string text;
};
std::vector<InputFile> SplitFiles(std::string_view input);
std::string JoinFiles(const std::vector<InputFile>& files);
bool IsSafeFileName(std::string_view name);

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pr::fuzz
