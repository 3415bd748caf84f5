#pragma once
// Screenshots as files: a frame's pixels, as a backend reads them back, encoded as PNG and
// written whole, or not at all.

#include <filesystem>
#include <string>

namespace pr {
class Backend;
class Logger;
struct Picture;
}  // namespace pr

namespace pr::app {

// Writes `frame` (RGBA rows bottom to top) as a PNG file at `file`, creating its folder when
// missing. The picture is encoded in memory first, so that a full disk or a missing folder is
// reported with its reason and no half-written file is left: a regular file (or a new one) is
// replaced atomically, and standard output by its name (/dev/stdout) is written in place, giving
// up at a stop signal while its reader takes nothing; a named pipe or a device by any other name
// is refused (platform/core/output_file.h). False with `error` set.
bool WriteScreenshot(const Picture& frame, const std::filesystem::path& file, std::string& error);

// The backend's last frame, read into `pixels` (its storage kept for the next one) and written
// as above; false after an error on `log` when it could not be read or written.
bool TakeScreenshot(Backend& backend, const std::filesystem::path& file, Picture& pixels,
                    Logger& log);

}  // namespace pr::app
