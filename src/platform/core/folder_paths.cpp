#include "platform/core/folder_paths.h"

#include <system_error>

namespace pr {

bool ResolveInside(const std::filesystem::path& root, const std::string& relative,
                   std::filesystem::path& resolved, std::string& why) {
    namespace fs = std::filesystem;
    const fs::path rel(relative);
    if (relative.empty()) return why = "the path is empty", false;
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory() ||
        relative.find('\\') != std::string::npos)
        return why = "\"" + relative + "\" is not a relative path", false;
    for (const auto& part : rel)
        if (part == "..") return why = "\"" + relative + "\" climbs out with \"..\"", false;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    const fs::path target = fs::weakly_canonical(root / rel, ec);
    if (ec) return why = "\"" + relative + "\" cannot be resolved", false;
    // A symbolic link inside the folder must not lead out of it either.
    auto b = base.begin(), t = target.begin();
    for (; b != base.end(); ++b, ++t)
        if (t == target.end() || *b != *t)
            return why = "\"" + relative + "\" leads out of its folder", false;
    resolved = target;
    return true;
}

}  // namespace pr
