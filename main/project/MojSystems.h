#pragma once
// The table of the systems of the current project, rebuilt from the project tree by every
// project parse. The acquisition start turns each active entry into the command line of one
// acquisition process; the channel numbering gives the active systems consecutive channel ranges.

#include "main/project/ProjectTree.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zr90 {

inline constexpr int kMaxSystems = 50;
// Parse result when the project holds more than 50 systems.
inline constexpr std::string_view kTooManySystems = "-1";

class MojSystems {
public:
    struct CalyProjektSys {
        std::int32_t headerNode = 0;   // tree index of the header; set only for active systems
        std::int32_t channelCount = 0; // lines of the set-up file, set by the channel numbering
        // First channel in the data table, counted over the active systems.
        std::int32_t firstChannel = 0;
        bool active = false;
        std::string name;
        std::string communication;
        std::string address;
        std::string addressHost;
        std::string addressPort;
        std::string tag;           // text of the last tag line
        std::string sampleSetting; // value of the last "<M_S ...>" line
        std::string setupFile;     // name + ".cs"
    };

    std::array<CalyProjektSys, kMaxSystems> systems{};
    std::int32_t count = 0;
    // Channel grid rows used by the measurements; set by the measurement starts, not here.
    std::int32_t channelTotal = 0;
    std::int32_t selectedNode = -1; // tree index the last parse examined as the selection
    bool anyActive = false;
    std::string firstSystemType; // first five characters of the project's first header

    // The project parse. Walks the tree in order: a header starts an entry (active when its node
    // is expanded; its tag and sample setting start empty), "<M_S " and "<" lines fill the
    // preceding entry's sample setting and tag; lines beginning with a blank or "9", lines before
    // the first header and all other lines are passed over. Fields the parse does not set (channel
    // count, first channel, the header node of an inactive system) keep what an earlier parse or
    // numbering left.
    //
    // Returns the set-up file of the system whose header is `selected` (the same name the
    // channel numbering loads), "" when the selection is not a header, and "-1" when the tree
    // holds more than 50 headers (the parse stops at the 51st).
    std::string parseProject(const ProjectTree& tree, std::optional<std::size_t> selected);

    struct Numbering {
        std::string parseResult;
        std::int32_t channels = 0;                  // channels of all active systems
        std::vector<std::string> missingSetupFiles; // active systems counted with 0 channels
    };

    // The channel numbering behind "UstawProjekt": the parse, then for every active system in
    // order its channel count from its set-up file in `systemsDir` and its first channel as the
    // running sum. A missing set-up file counts 0 channels and is listed.
    Numbering numberChannels(const ProjectTree& tree, std::optional<std::size_t> selected,
                             const std::filesystem::path& systemsDir);

    // The valid entries.
    std::vector<CalyProjektSys> entries() const;
};

} // namespace zr90
