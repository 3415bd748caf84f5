/*
 * Joins a relative path to a root and returns the resolved target only when it lies at or below
 * that root: suspect spellings are refused first, then the two resolved paths are compared.
 */
#include "platform/core/folder_paths.h"

#include <system_error>

namespace pr {

Result<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                            const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path rel(relative);
    if (relative.empty()) return Error{"the path is empty"};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory() ||
        relative.find('\\') != std::string::npos)
        return Error{"\"" + relative + "\" is not a relative path"};
    for (const auto& part : rel)
        if (part == "..") return Error{"\"" + relative + "\" climbs out with \"..\""};
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    const fs::path target = fs::weakly_canonical(root / rel, ec);
    if (ec) return Error{"\"" + relative + "\" cannot be resolved"};
    // A symbolic link inside the folder must not lead out of it either.
    auto b = base.begin(), t = target.begin();
    // Compared part by part, not as text: with base /data/a, the target /data/ab differs in its
    // last part and is refused, though its text begins with the base.
    for (; b != base.end(); ++b, ++t)
        if (t == target.end() || *b != *t)
            return Error{"\"" + relative + "\" leads out of its folder"};
    return target;
}

}  // namespace pr
