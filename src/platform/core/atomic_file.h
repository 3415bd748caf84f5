#pragma once
// Replacing a file so that a crash, a kill or a power cut at any moment leaves either its old
// content or its new one: the bytes go to a fresh file in the same folder, reach the disk, and
// only then is that file renamed over the old one (a rename within one folder is atomic).

#include <filesystem>
#include <string>
#include <string_view>

namespace pr {

// Writes `bytes` as the whole content of `file`. The folder must exist; `file`, when it exists,
// must be a regular file (a folder, a named pipe or a device is refused). On failure returns
// false with `error` set to one line naming the file and the reason; `file` is then as it was,
// and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error);

// A writer killed between making its temporary file and the rename leaves that file behind.
// Removes those of `folder`: only files under this writer's own name pattern, and only those
// whose writing process is gone, so that another instance's write under way is left alone.
// Returns how many went; a folder that cannot be read is no error.
size_t RemoveLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace pr
