#pragma once

#include <filesystem>
#include <string>

#include "platform/core/result.h"

namespace pr {

// Where `relative` leads when it is a path that stays inside `root` (no "..", not absolute, no
// symbolic link out of it); why it does not otherwise.
Result<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                            const std::string& relative);

}  // namespace pr
