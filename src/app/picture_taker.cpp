/*
 * Serves at most one pending picture request a call: it drops the request, checks the name and the
 * backend, writes the file and only then counts and announces it.
 */
#include "app/picture_taker.h"

#include <filesystem>
#include <string>

#include "app/backend/frame_driver.h"
#include "platform/backend/backend.h"
#include "platform/core/log.h"
#include "platform/world/world.h"
#include "shell/share_picture.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace pr::app {

namespace {

// The name becomes part of a path and, in a page, of a JavaScript string literal, so quotes,
// slashes and dots must not pass: "level-12" does, "Level 12" and "../x" do not.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}
}  // namespace

void TakeRequestedPicture(World& world, FrameDriver& frames) {
    shell::PictureRequest& request = world.PerWorld<shell::PictureRequest>();
    if (!request.pending) return;
    // Cleared before the checks, so a refused or failed request is dropped instead of being tried
    // again every frame.
    request.pending = false;
    if (!PlainName(request.name)) return;
    if (!frames.backend().draws()) {
        Log::Info("No picture: this backend draws nothing");
        return;
    }
#if defined(__EMSCRIPTEN__)
    const std::filesystem::path file = "/tmp/" + request.name + ".png";
#else
    const std::filesystem::path file =
        world.dataDirectory() / "screenshots" / (request.name + ".png");
#endif
    if (!frames.Screenshot(world, file)) return;  // the log has said why
    ++request.taken;
#if defined(__EMSCRIPTEN__)
    emscripten_run_script(
        ("Module.sharePicture && Module.sharePicture(\"" + file.string() + "\")").c_str());
#else
    Log::Info("Picture saved: " + file.string());
#endif
}

}  // namespace pr::app
