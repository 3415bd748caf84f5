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
    // The largest picture read, per side: a file that claims more is refused before its pixels
    // are decoded, so that a few bytes cannot make the game take gigabytes.
    static constexpr int kMaxSide = 4096;

    ImageFiles() = default;  // no folder: nothing is read
    explicit ImageFiles(std::filesystem::path root) : root_(std::move(root)) {}

    // The picture of file `name`, RGBA rows bottom to top; false, with `out` untouched and `why`
    // set, for a name outside the folder, a file that is missing, one larger than kMaxSide or one
    // that does not decode.
    bool Read(const std::string& name, Picture& out, std::string& why) const;

  private:
    std::filesystem::path root_;
};

}  // namespace pr
