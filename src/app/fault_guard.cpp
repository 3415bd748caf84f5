#include "app/fault_guard.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

#include "app/fault_line.h"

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
    PrintFault(err, std::string("cannot write standard output: ") +
                        (why != 0 ? std::strerror(why) : "a write failed"));
    return status == 0 ? 1 : status;
}

}  // namespace pr::app
