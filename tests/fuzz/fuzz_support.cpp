#include "fuzz_support.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include "app/game_stack.h"
#include "platform/world/world.h"

namespace pr::fuzz {

namespace {

std::filesystem::path MakeScratch() {
    // libFuzzer ends some runs without running exit handlers, so scripts/fuzz.sh names a folder
    // of its own to hold these and removes it when it is done.
    std::error_code ec;
    const char* root = std::getenv("PR_FUZZ_SCRATCH");
    std::filesystem::path base = root && *root ? root : "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "pr-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot make a scratch folder");
        std::abort();
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(ScratchDir(), ignored);
    });
    return pattern;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr std::string_view kMarker = "\n--- ";

}  // namespace

const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = MakeScratch();
    return dir;
}

World& QuietWorld() {
    static World* world = [] {
        WorldSettings s;
        s.consoleLog = false;
        s.dataDirectory = ScratchDir() / "data";
        auto* w = new World(s);
        app::RegisterGameStack(w->types());
        return w;
    }();
    return *world;
}

void ClearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ec))
        if (entry.path().filename() != "data") std::filesystem::remove_all(entry.path(), ec);
}

bool IsSafeFileName(std::string_view name) {
    constexpr std::string_view kExt = ".json";
    if (name.size() <= kExt.size() || name.size() > 40 || !name.ends_with(kExt)) return false;
    name.remove_suffix(kExt.size());
    bool folder = false;
    bool emptyPart = true;
    for (const char c : name) {
        if (c == '/') {
            if (folder || emptyPart) return false;
            folder = true;
            emptyPart = true;
        } else if (IsNameChar(c)) {
            emptyPart = false;
        } else {
            return false;
        }
    }
    return !emptyPart;
}

std::vector<InputFile> SplitFiles(std::string_view input) {
    std::vector<InputFile> files;
    size_t at = input.find(kMarker);
    files.push_back({"main.json", std::string(input.substr(0, at))});
    while (at != std::string_view::npos) {
        const size_t nameStart = at + kMarker.size();
        const size_t lineEnd = input.find('\n', nameStart);
        if (lineEnd == std::string_view::npos) break;
        const std::string_view name = input.substr(nameStart, lineEnd - nameStart);
        at = input.find(kMarker, lineEnd);
        const std::string_view text = input.substr(
            lineEnd + 1, at == std::string_view::npos ? std::string_view::npos : at - lineEnd - 1);
        if (IsSafeFileName(name)) files.push_back({std::string(name), std::string(text)});
    }
    return files;
}

std::string JoinFiles(const std::vector<InputFile>& files) {
    std::string out;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i > 0) out.append(kMarker).append(files[i].name).append("\n");
        out += files[i].text;
    }
    return out;
}

}  // namespace pr::fuzz
