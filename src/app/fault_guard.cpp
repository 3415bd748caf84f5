#include "app/fault_guard.h"

#include <exception>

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

}  // namespace pr::app
