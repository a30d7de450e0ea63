/*
 * Wraps QTimer so that it runs only while its own enabled flag is set and the interval is above 0;
 * every change of either goes through sync, and negative intervals are stored as 0.
 */
#include "main/ui/FormTimer.h"

namespace zr90 {

FormTimer::FormTimer(const char* name, int intervalMs, bool enabled, QObject* parent)
    : QTimer(parent), enabled_(enabled) {
    setObjectName(name);
    setInterval(intervalMs < 0 ? 0 : intervalMs);
    sync();
}

void FormTimer::setEnabled(bool enabled) {
    enabled_ = enabled;
    sync();
}

void FormTimer::setIntervalMs(int ms) {
    setInterval(ms < 0 ? 0 : ms);
    sync();
}

void FormTimer::sync() {
    if (enabled_ && interval() > 0)
        start();
    else
        stop();
}

} // namespace zr90
