#include "platform/services/graphics/image_files.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// No allocation of the decoder may take more than twice the largest picture: a small file whose
// compressed data unpacks to gigabytes then fails to decode instead of taking the memory.
constexpr size_t kMaxAllocation = size_t(pr::ImageFiles::kMaxSide) * pr::ImageFiles::kMaxSide * 8;
void* BoundedMalloc(size_t n) {
    return n <= kMaxAllocation ? std::malloc(n) : nullptr;
}
void* BoundedRealloc(void* p, size_t n) {
    return n <= kMaxAllocation ? std::realloc(p, n) : nullptr;
}
}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MALLOC(n) BoundedMalloc(n)
#define STBI_REALLOC(p, n) BoundedRealloc(p, n)
#define STBI_FREE(p) std::free(p)
// The decoder hands memcpy a null buffer with a length of 0 for an empty chunk, which the
// undefined-behaviour checker stops at (the fuzz target found it); the decoder's own code is
// left out of that check, and the address checker still watches it.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("undefined"))), apply_to = function)
#endif
#include <stb/stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

#include "platform/core/folder_paths.h"

namespace pr {

bool ImageFiles::Read(const std::string& name, Picture& out, std::string& why) const {
    if (root_.empty()) return why = "no folder to read \"" + name + "\" from", false;
    const Result<std::filesystem::path> resolved = ResolveInside(root_, name);
    if (!resolved) return why = resolved.error(), false;
    const std::filesystem::path& path = *resolved;
    int w = 0, h = 0, comp = 0;
    if (stbi_info(path.c_str(), &w, &h, &comp) && (w > kMaxSide || h > kMaxSide))
        return why = "\"" + name + "\" is " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels, more than the " + std::to_string(kMaxSide) + " a side may have",
               false;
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
