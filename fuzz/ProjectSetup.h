#pragma once
// The main program's project as the project harnesses use it: its files in the scratch
// directory, an options record that points there.

#include "FuzzScratch.h"

#include "main/project/MojOptions.h"
#include "main/project/Project.h"

#include <memory>
#include <string>

namespace zr90::fuzz {

struct ProjectSetup {
    std::unique_ptr<MojOptions> options = std::make_unique<MojOptions>();
    Project project;

    ProjectSetup()
        : project(FuzzScratch::instance().dir(), *options) {
        options->setSystemsDir(FuzzScratch::instance().dir().string());
        options->setSensorsDir(FuzzScratch::instance().dir().string());
        static const bool sensorWritten = [] {
            const std::string sensor = "Type Force\r\nS_A 0.001\r\nS_B 50\r\nS_C -0.25\r\n"
                                       "_P 2\r\nUseNo 7\r\nNote F\r\nCare\r\n";
            FuzzScratch::instance().write(
                "f.s01", reinterpret_cast<const std::uint8_t*>(sensor.data()), sensor.size());
            return true;
        }();
        (void)sensorWritten;
    }

    // Everything the window does with a loaded tree: every system active, the channel numbering
    // (which reads the set-up files), and a click and the properties on every node.
    void walk() {
        project.activateAll();
        project.numberChannels(std::nullopt);
        const std::size_t nodes = std::min<std::size_t>(project.tree.size(), 200);
        for (std::size_t i = 0; i < nodes; ++i) {
            project.numberChannels(i);
            project.clickNode(i);
            project.properties(i);
        }
        project.systems.entries();
        project.tree.toLines();
    }
};

} // namespace zr90::fuzz
