/*
 * Turns the project's systems into the command lines of the acquisition processes Connect starts,
 * and picks the systems whose calibration START uses. planConnect chooses one of three outcomes,
 * and calibratedSystems applies the same active-or-all filter.
 */
#include "main/measurement/AcquisitionConnect.h"

#include "main/project/ProgramStart.h"

namespace zr90 {

std::vector<std::string> acquisitionCommandLine(const MojSystems::CalyProjektSys& system) {
    // Argument order matters: ConnectPlan lists these six items in this order, and item 0 is
    // passed apart from the others.
    return {"0",
            std::to_string(system.firstChannel),
            std::to_string(system.channelCount),
            system.communication,
            system.address,
            system.sampleSetting};
}

ConnectPlan planConnect(const MojSystems& systems, bool allSystems) {
    ConnectPlan plan;
    if (systems.count == 0) {
        plan.kind = ConnectPlan::Kind::DefaultSystem;
        plan.commandLines.push_back(kDefaultAcquisitionCommandLine);
        // Items 3 and 4 of the default line hold communication and address, as in
        // acquisitionCommandLine.
        plan.systemNames.push_back(kDefaultAcquisitionCommandLine[3] + " " +
                                   kDefaultAcquisitionCommandLine[4]);
        return plan;
    }
    // The plan is left as NoActiveSystem with no command lines.
    if (!systems.anyActive && !allSystems)
        return plan;
    plan.kind = ConnectPlan::Kind::Systems;
    for (const auto& system : systems.entries())
        if (system.active || allSystems) {
            plan.commandLines.push_back(acquisitionCommandLine(system));
            plan.systemNames.push_back(system.name.empty()
                                           ? system.communication + " " + system.address
                                           : system.name);
        }
    // Covers anyActive being set while no entry is actually active.
    if (plan.commandLines.empty())
        plan.kind = ConnectPlan::Kind::NoActiveSystem;
    return plan;
}

std::vector<MojSystems::CalyProjektSys> calibratedSystems(const MojSystems& systems,
                                                          bool allSystems) {
    std::vector<MojSystems::CalyProjektSys> result;
    if (!systems.anyActive && !allSystems)
        return result;
    for (const auto& system : systems.entries())
        if ((system.active || allSystems) && system.communication != "ZX770")
            result.push_back(system);
    return result;
}

} // namespace zr90
