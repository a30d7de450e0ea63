#pragma once
// A request to end from outside the settings block: SIGTERM (how VastelMP ends the acquisition
// process it started last), SIGINT and SIGHUP (a closed terminal or session). The loops treat
// it as quitRequest, so that a measurement ends the normal way, with its last records written
// to the recording.

namespace zr90 {

void installTerminationHandler();
bool terminationRequested();

} // namespace zr90
