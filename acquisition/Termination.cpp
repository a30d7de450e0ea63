/*
 * Turns SIGTERM, SIGINT and SIGHUP into a flag that terminationRequested reads; the handler only
 * sets it, and the loops check it between waits.
 */
#include "acquisition/Termination.h"

#include <csignal>

namespace zr90 {

namespace {

volatile std::sig_atomic_t g_terminate = 0;

extern "C" void onTerminate(int) {
    g_terminate = 1;
}

} // namespace

void installTerminationHandler() {
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

bool terminationRequested() {
    return g_terminate != 0;
}

} // namespace zr90
