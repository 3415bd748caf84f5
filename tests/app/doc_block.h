#pragma once
// Blocks of the README and docs/ that show what the program itself prints (the options, the
// play-script commands): a test compares them with what the program's tables give, so that the
// docs cannot drift from the code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pr::testing {

inline std::filesystem::path SourceRoot() {
    return std::filesystem::path(PR_TESTS_DIR).parent_path();
}

// The README and every markdown file under docs/.
inline std::vector<std::filesystem::path> DocFiles() {
    std::vector<std::filesystem::path> files = {SourceRoot() / "README.md"};
    for (const auto& e : std::filesystem::recursive_directory_iterator(SourceRoot() / "docs"))
        if (e.is_regular_file() && e.path().extension() == ".md") files.push_back(e.path());
    return files;
}

struct DocBlock {
    std::filesystem::path file;  // empty: no file has the marker
    std::string text;            // its lines, each ending in '\n'
};

// The lines after the line `marker`, up to the first blank line; a block fenced with ``` is
// taken without its fences, up to its closing fence.
inline DocBlock FindDocBlock(const std::string& marker) {
    for (const auto& file : DocFiles()) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line) && line != marker) {
        }
        if (!in) continue;
        DocBlock block{file, {}};
        bool fenced = false;
        for (bool first = true; std::getline(in, line); first = false) {
            if (first && line.rfind("```", 0) == 0) {
                fenced = true;
                continue;
            }
            if (fenced ? line == "```" : line.empty()) break;
            block.text += line + "\n";
        }
        return block;
    }
    return {};
}

// Fails with the text the block should hold, ready to paste.
inline void ExpectDocBlock(const std::string& marker, const std::string& want) {
    const DocBlock block = FindDocBlock(marker);
    ASSERT_FALSE(block.file.empty()) << "no README or docs/ file has the line " << marker;
    EXPECT_EQ(block.text, want) << block.file.string() << ", the block after " << marker
                                << ", should read:\n"
                                << want;
}

}  // namespace pr::testing
