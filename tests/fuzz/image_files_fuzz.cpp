// Image files: the input is the bytes of a file a scene names as a sprite or a texture. Whatever
// it holds, reading it gives a whole picture (every row of its width) or none, with a reason.

#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/services/graphics/image_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = pr::fuzz::ScratchDir();
    {
        std::ofstream out(dir / "image.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    pr::Picture picture;
    std::string why;
    if (pr::ImageFiles(dir).Read("image.png", picture, why)) {
        if (picture.width <= 0 || picture.height <= 0) __builtin_trap();
        if (picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4)
            __builtin_trap();
    } else if (why.empty() || !picture.rgba.empty()) {
        __builtin_trap();
    }
    return 0;
}
