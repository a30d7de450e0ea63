#pragma once
// Which acquisition processes "Connected" starts: one per active system of the project (or per
// system, when every system is to be started), each told its channel range, transport, address
// and sample setting; a project without systems gets the one default process.

#include "main/project/MojSystems.h"

#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

inline constexpr std::string_view kNoActiveSystemsText = "No active systems..";

struct ConnectPlan {
    enum class Kind {
        DefaultSystem, // no system in the project: tell the user, start the default process
        Systems,       // one process per listed command line, in project order
        NoActiveSystem // nothing to start
    };
    Kind kind = Kind::NoActiveSystem;
    // Items 1..6 of each command line: "0" (the program-name slot), first channel, channel
    // count, communication, address, sample setting.
    std::vector<std::vector<std::string>> commandLines;
    // The system each command line is for, as the user knows it (its name in the project, or
    // transport and address for the default process).
    std::vector<std::string> systemNames;
};

std::vector<std::string> acquisitionCommandLine(const MojSystems::CalyProjektSys& system);

// `allSystems`: "Do not check if active system." is checked.
ConnectPlan planConnect(const MojSystems& systems, bool allSystems);

// The systems START takes the calibration and the systems text from: the active ones (all with
// `allSystems`) that are not serial meters, which have no calibrated channels.
std::vector<MojSystems::CalyProjektSys> calibratedSystems(const MojSystems& systems,
                                                          bool allSystems);

} // namespace zr90
