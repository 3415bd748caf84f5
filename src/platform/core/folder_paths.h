#pragma once

#include <filesystem>
#include <string>

namespace pr {

// Whether `relative` is a path that stays inside `root` (no "..", not absolute, no symbolic
// link out of it); sets `resolved` to where it leads.
bool ResolveInside(const std::filesystem::path& root, const std::string& relative,
                   std::filesystem::path& resolved, std::string& why);

}  // namespace pr
