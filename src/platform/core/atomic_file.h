#pragma once
// Replacing a file so that a crash, a kill or a power cut at any moment leaves either its old
// content or its new one: the bytes go to a fresh file in the same folder, reach the disk, and
// only then is that file renamed over the old one (a rename within one folder is atomic).

#include <filesystem>
#include <string>
#include <string_view>

namespace pr {

// Writes `bytes` as the whole content of `file`. The folder must exist. On failure returns false
// with `error` set to one line naming the file and the reason; `file` is then as it was, and
// no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error);

}  // namespace pr
