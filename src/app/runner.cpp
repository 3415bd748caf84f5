#include "app/runner.h"

#include <memory>

#include "app/session.h"
#include "app/stop_signal.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace pr::app {

namespace {
#if defined(__EMSCRIPTEN__)
// The browser owns the frame loop: one frame per animation frame.
void BrowserFrame(void* arg) {
    auto* session = static_cast<Session*>(arg);
    if (session->Frame()) return;
    emscripten_cancel_main_loop();
    session->Finish();
    delete session;
}
#endif
}  // namespace

int Run(const Options& options) {
    InstallStopHandlers();
    int status = 0;
    std::unique_ptr<Session> session = Session::Open(options, status);
    if (!session) return status;
#if defined(__EMSCRIPTEN__)
    if (session->browserLoop()) {
        // The first frame builds what the scene draws with (its shader programs, its textures,
        // its texts): it runs here, while the page still shows its loading line, so that no
        // frame the player sees waits on that work.
        if (!session->Frame()) return session->Finish();
        // Does not return; the session lives on with the page.
        emscripten_set_main_loop_arg(&BrowserFrame, session.release(), 0,
                                     /*simulate_infinite_loop*/ 1);
    }
#endif
    while (session->Frame()) {
    }
    return session->Finish();
}

}  // namespace pr::app
