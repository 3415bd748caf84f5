#include "platform/services/graphics/image_files.h"

#include <algorithm>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/core/folder_paths.h"

namespace pr {

bool ImageFiles::Read(const std::string& name, Picture& out, std::string& why) const {
    if (root_.empty()) return why = "no folder to read \"" + name + "\" from", false;
    std::filesystem::path path;
    if (!ResolveInside(root_, name, path, why)) return false;
    int w = 0, h = 0, comp = 0;
    // Loaded as stored, top row first, and turned here: stb's own flip is a switch for the whole
    // process, which would turn every other image anyone loads.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &comp, 4);
    if (!px) return why = "\"" + name + "\" is not a PNG file that can be read", false;
    const size_t row = size_t(w) * 4;
    out.width = w;
    out.height = h;
    out.rgba.resize(row * size_t(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(px + row * size_t(h - 1 - y), row, out.rgba.data() + row * size_t(y));
    stbi_image_free(px);
    return true;
}

}  // namespace pr
