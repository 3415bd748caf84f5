#pragma once
// Pictures read from PNG files under one folder (the assets), by the relative names scene files
// give them: sprite files and surface textures. A name goes through the one rule every path a
// scene file names follows (ResolveInside: not absolute, no "..", no symbolic link out of the
// folder). No GL here: the window backend uploads what it is given.

#include <filesystem>
#include <string>

#include "platform/services/graphics/picture.h"

namespace pr {

class ImageFiles {
  public:
    ImageFiles() = default;  // no folder: nothing is read
    explicit ImageFiles(std::filesystem::path root) : root_(std::move(root)) {}

    // The picture of file `name`, RGBA rows bottom to top; false, with `out` untouched and `why`
    // set, for a name outside the folder, a file that is missing or one that does not decode.
    bool Read(const std::string& name, Picture& out, std::string& why) const;

  private:
    std::filesystem::path root_;
};

}  // namespace pr
