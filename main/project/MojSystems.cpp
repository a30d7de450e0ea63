/*
 * Builds the table of project systems from the project tree and numbers their channels.
 * parseProject resets the count and adds an entry for each header in tree order, attaching the
 * sample and tag lines that follow to the latest entry. numberChannels runs that parse first, then
 * reads each active system's set-up file for its channel count and gives it the running sum as its
 * first channel.
 */
#include "main/project/MojSystems.h"

#include "main/project/SetupFile.h"
#include "main/project/SystemLines.h"
#include "main/project/Utf8Text.h"

namespace zr90 {

std::string MojSystems::parseProject(const ProjectTree& tree, std::optional<std::size_t> selected) {
    // -1 records that no node was selected.
    selectedNode = selected ? static_cast<std::int32_t>(*selected) : -1;
    count = 0;
    anyActive = false;
    std::string result;
    bool seenHeader = false;

    for (std::size_t i = 0; i < tree.size(); ++i) {
        const std::string& line = tree.text(i);
        if (line.empty() || line.front() == ' ' || line.front() == '9')
            continue;
        if (isSystemHeader(line)) {
            // The check comes before the increment, so 50 headers fit; at the 51st the parse
            // returns early, and the 50 entries already filled stay in the table.
            if (count == kMaxSystems)
                return std::string(kTooManySystems);
            if (!seenHeader) {
                // Set only in parses that meet a header; a tree without one keeps the earlier
                // type.
                firstSystemType = utf8Substr(line, 0, 5);
                seenHeader = true;
            }
            CalyProjektSys& s = systems[static_cast<std::size_t>(count++)];
            const SystemHeader h = parseSystemHeader(line);
            s.tag.clear();
            // Entries are reused from parse to parse: a system without a sample setting line
            // must not inherit the one of the system that sat at its place before.
            s.sampleSetting.clear();
            s.active = tree.isExpanded(i);
            if (s.active) {
                anyActive = true;
                s.headerNode = static_cast<std::int32_t>(i);
            }
            s.name = h.name;
            s.communication = h.communication;
            s.address = h.address;
            s.addressHost = h.addressHost;
            s.addressPort = h.addressPort;
            s.setupFile = h.setupFile;
            if (selected && *selected == i)
                result = s.setupFile;
            continue;
        }
        if (count == 0)
            continue;
        CalyProjektSys& s = systems[static_cast<std::size_t>(count - 1)];
        // A line that counts as a sample setting is never also taken as a tag.
        if (auto sample = sampleSettingOf(line))
            s.sampleSetting = *sample;
        else if (auto tag = tagOf(line))
            s.tag = *tag;
    }
    return result;
}

MojSystems::Numbering MojSystems::numberChannels(const ProjectTree& tree,
                                                 std::optional<std::size_t> selected,
                                                 const std::filesystem::path& systemsDir) {
    Numbering numbering;
    numbering.parseResult = parseProject(tree, selected);
    std::int32_t next = 0;
    // For active systems with 4, 0 and 6 channels, the first channels are 0, 4 and 4, and channels
    // ends at 10.
    for (std::int32_t k = 0; k < count; ++k) {
        CalyProjektSys& s = systems[static_cast<std::size_t>(k)];
        if (!s.active)
            continue;
        SetupFileRead setup = readSetupFile(systemsDir / s.setupFile);
        if (!setup.status)
            numbering.missingSetupFiles.push_back(s.setupFile);
        // The line count is used whether or not the read succeeded.
        s.channelCount = static_cast<std::int32_t>(setup.lines.size());
        s.firstChannel = next;
        next += s.channelCount;
    }
    numbering.channels = next;
    return numbering;
}

std::vector<MojSystems::CalyProjektSys> MojSystems::entries() const {
    // Copies only the first count entries; those after them hold data from earlier parses.
    return {systems.begin(), systems.begin() + count};
}

} // namespace zr90
