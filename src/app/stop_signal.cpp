#include "app/stop_signal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace pr::app {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
// Which of the two got the handler (an ignored one did not), set before any signal can come.
volatile std::sig_atomic_t handled[2] = {0, 0};

int Slot(int signal) {
    return signal == SIGINT ? 1 : 0;
}

// A run asked to stop must reach its next frame even when standard output is a pipe whose
// reader takes nothing: a write waiting there (the log's lines, a trace on /dev/stdout) gives up
// instead, and what does not fit is lost. The pipe is opened again without blocking and put in
// the descriptor's place, so that the flag is this process's alone, never that of the shell or
// the other commands writing to the same pipe. fstat, open, dup2 and close may be called from a
// handler.
void GiveUpAStalledPipe(int fd, const char* path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    const int own = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (own < 0) return;
    (void)::dup2(own, fd);
    ::close(own);
}

void NoteStop(int signal) {
    const int saved = errno;
    stopSignal = signal;
    GiveUpAStalledPipe(STDOUT_FILENO, "/proc/self/fd/1");
    GiveUpAStalledPipe(STDERR_FILENO, "/proc/self/fd/2");
    errno = saved;
    // The next one of either kind ends the process.
    if (handled[0]) std::signal(SIGTERM, SIG_DFL);
    if (handled[1]) std::signal(SIGINT, SIG_DFL);
}

void Install(int signal) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    handled[Slot(signal)] = 1;
    struct sigaction action {};
    action.sa_handler = &NoteStop;
    sigemptyset(&action.sa_mask);
    // Interrupted calls carry on, so a write that was under way when the signal came completes.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallStopHandlers() {
    Install(SIGTERM);
    Install(SIGINT);
}

int StopSignal() {
    return stopSignal;
}

const char* StopSignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

void ResetStopSignal() {
    stopSignal = 0;
    InstallStopHandlers();
}

}  // namespace pr::app
