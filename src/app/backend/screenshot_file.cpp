#include "app/backend/screenshot_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "app/stop_signal.h"
#include "platform/backend/backend.h"
#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/core/output_file.h"
#include "platform/services/graphics/picture.h"

namespace pr::app {

namespace {

// A regular file (or a new one) is replaced atomically; standard output by its name
// (/dev/stdout) takes the picture as it is, and gives up at a stop signal while its reader takes
// nothing. A named pipe or a device by any other name is refused: one nobody reads would hold
// the run for ever.
bool WriteScreenshotFile(const std::filesystem::path& file, const std::string& bytes,
                         std::string& error) {
    OutputKind kind = OutputKind::File;
    error = OutputRefusal(file, kind);
    if (!error.empty()) return false;
    if (kind == OutputKind::File) return WriteFileAtomically(file, bytes, error);
    const int fd = OpenOutput(file, error);
    if (fd < 0) return false;
    const bool written = WriteOutput(fd, bytes, [] { return StopSignal() != 0; });
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    const bool stoppedShort = !written && writeError == EINTR;
    error = "cannot write " + file.string() + ": " +
            (stoppedShort ? std::string("cut short by a stop signal while its reader took nothing")
                          : std::strerror(written ? errno : writeError));
    return false;
}

}  // namespace

bool WriteScreenshot(const Picture& frame, const std::filesystem::path& file, std::string& error) {
    const int w = frame.width, h = frame.height;
    if (w <= 0 || h <= 0 || frame.rgba.size() != size_t(w) * size_t(h) * 4) {
        error = "could not encode the screenshot " + file.string() + ": the frame is empty";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // PNG rows run top to bottom; the frame's bottom to top.
    const int stride = w * 4;
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4,
                                frame.rgba.data() + size_t(h - 1) * size_t(stride), -stride)) {
        error = "could not encode the screenshot " + file.string();
        return false;
    }
    if (!WriteScreenshotFile(file, png, error)) {
        error = "could not write the screenshot: " + error;
        return false;
    }
    return true;
}

bool TakeScreenshot(Backend& backend, const std::filesystem::path& file, Picture& pixels,
                    Logger& log) {
    std::string error;
    if (!backend.ReadFrame(pixels))
        error = "could not take the screenshot " + file.string() + ": there is no frame to read";
    else if (WriteScreenshot(pixels, file, error))
        return true;
    log.Write(LogLevel::Error, error);
    return false;
}

}  // namespace pr::app
