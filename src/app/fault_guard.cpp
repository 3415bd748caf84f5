#include "app/fault_guard.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

#include "app/fault_line.h"
#include "app/stop_signal.h"

namespace pr::app {

int ExitStatusOf(const std::function<int()>& body, std::FILE* err) {
    try {
        return body();
    } catch (const std::exception& e) {
        std::fprintf(err, "pipe-restore: internal fault: %s\n", e.what());
    } catch (...) {
        std::fprintf(err, "pipe-restore: internal fault: an exception of an unknown type\n");
    }
    return kInternalFaultStatus;
}

int ClosedOutputStatus(std::FILE* out, int status, std::FILE* err) {
    // A stop signal has made a pipe that took nothing give up (stop_signal.cpp).
    const bool stopped = StopSignal() != 0;
    errno = 0;
    const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
    const int flushError = errno;
#if defined(__EMSCRIPTEN__)
    // The page lives on after main returns, and its console still writes.
    const bool closed = true;
#else
    const bool closed = std::fclose(out) == 0;
#endif
    if (flushed && closed) return status;
    const int why = flushed ? errno : flushError;
    // Stopped, a write fails only where the stop gave up on a pipe that took nothing.
    if (stopped && (why == EAGAIN || why == EWOULDBLOCK || why == 0))
        PrintFault(err, std::string("standard output was cut short by ") +
                            StopSignalName(StopSignal()) + " while its reader took nothing");
    else
        PrintFault(err, std::string("cannot write standard output: ") +
                            (why != 0 ? std::strerror(why) : "a write failed"));
    return status == 0 ? 1 : status;
}

}  // namespace pr::app
