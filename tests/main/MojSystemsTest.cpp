/*
 * Checks how project lines become system entries: a header line is split into name, communication,
 * address and setup file name, indented lines give a sample setting or a tag,
 * `MojSystems::parseProject` turns a `ProjectTree` into at most 50 entries, and `numberChannels`
 * gives each active entry a channel range from its setup file. Whether an entry is active comes
 * only from the expansion state of its header node, so each test sets expansion before parsing.
 * The channel tests write real setup files into a scratch directory, because counts come from
 * those files.
 */
#include "main/project/MojSystems.h"
#include "main/project/SetupFile.h"
#include "main/project/SystemLines.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

using namespace zr90;
using namespace zr90::test;

namespace {

// A header is read from the right: the last word is the address, the word before it the
// communication, and the rest is the name, so "Zeta 2 IP ..." keeps its space. The address is
// split at its colon into host and port. The setup file is the name plus ".cs". A lone name gets
// USB 133:6. With only two words both go to communication and address, leaving an empty name and
// ".cs".
TEST(SystemHeader, isReadFromTheRight) {
    struct Case {
        const char* line;
        SystemHeader expected;
    } cases[] = {
        {"Zeta1 USB 133:6", {"Zeta1", "USB", "133:6", "133", "6", "Zeta1.cs"}},
        {"Zeta 2 IP 10.0.0.5:4001",
         {"Zeta 2", "IP", "10.0.0.5:4001", "10.0.0.5", "4001", "Zeta 2.cs"}},
        {"Zamp7", {"Zamp7", "USB", "133:6", "133", "6", "Zamp7.cs"}},
        {"Zamp7   ", {"Zamp7", "USB", "133:6", "133", "6", "Zamp7.cs"}},
        {"Zeta  USB   133:6  ", {"Zeta", "USB", "133:6", "133", "6", "Zeta.cs"}},
        {"Zeta USB", {"", "Zeta", "USB", "USB", "", ".cs"}},
        {"Zmeter ZX770 com1:4800,n,8,2,p",
         {"Zmeter", "ZX770", "com1:4800,n,8,2,p", "com1", "4800,n,8,2,p", "Zmeter.cs"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSystemHeader(c.line), c.expected) << c.line;

    // Only the first line is a header here: a different first letter, a leading space or an empty
    // line are all rejected.
    EXPECT_TRUE(isSystemHeader("Zeta1 USB 133:6"));
    EXPECT_FALSE(isSystemHeader("Beta1 USB 133:6"));
    EXPECT_FALSE(isSystemHeader(" Zeta1 USB 133:6"));
    EXPECT_FALSE(isSystemHeader(""));
}

// The sample setting is the text after "<M_S " up to the last ">", or empty when no ">" follows. A
// tag runs from the last "<" to the end of the line, and a sample-setting line is never a tag.
// Lines with neither give nullopt for both.
TEST(SystemLines, sampleSettingAndTagLines) {
    struct Case {
        const char* line;
        std::optional<std::string> sample;
        std::optional<std::string> tag;
    } cases[] = {
        {"<M_S 00:00:05>", "00:00:05", std::nullopt},
        {"x <M_S 0> <y>", "0> <y", std::nullopt}, // up to the last ">"
        {"<M_S 5", "", std::nullopt},
        {"<tag one> text", std::nullopt, "<tag one> text"},
        {"a <b <c", std::nullopt, "<c"},
        {"01 Force", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sampleSettingOf(c.line), c.sample) << c.line;
        EXPECT_EQ(tagOf(c.line), c.tag) << c.line;
    }
}

// Node numbers of the tree equal line positions in the vector, which is how the tests below pick
// nodes such as 2 or 13.
ProjectTree projectOf(std::vector<std::string> lines) {
    return ProjectTree::fromLines(lines);
}

// Text before the first header is ignored. Only lines starting with a tab followed directly by "<"
// count as tags, so "\t9 <...>" and "\t <...>" leave Zmeter's tag empty. The last tag wins, as
// "<second tag>" shows.
TEST(ProjectParse, buildsOneEntryPerHeaderWithItsSampleSettingAndTag) {
    ProjectTree tree = projectOf({
        "<before any header>",
        std::string(kSystemSeparator),
        "Zeta1 USB 133:6",
        "\t<M_S 1>",
        "\t<first tag>",
        "\t<second tag>",
        "\t01 Force",
        std::string(kSystemSeparator),
        "Zmeter ZX770 com1:4800,n,8,2,p",
        "\t<M_S 00:00:05>",
        "\t9 <skipped tag>",
        "\t <skipped too>",
        std::string(kSystemSeparator),
        "Zeta 2 IP 10.0.0.5:4001",
        "\t01 Force",
    });
    // Node 2 is "Zeta1 USB 133:6" and node 13 is "Zeta 2 IP ..."; Zmeter at node 8 stays collapsed
    // and so inactive.
    tree.setExpanded(2, true);
    tree.setExpanded(13, true);

    MojSystems systems;
    // With no selected node the result is empty and `selectedNode` is -1.
    EXPECT_EQ(systems.parseProject(tree, std::nullopt), "");
    ASSERT_EQ(systems.count, 3);
    EXPECT_TRUE(systems.anyActive);
    EXPECT_EQ(systems.firstSystemType, "Zeta1");
    EXPECT_EQ(systems.selectedNode, -1);

    const auto& a = systems.systems[0];
    EXPECT_TRUE(a.active);
    EXPECT_EQ(a.headerNode, 2);
    EXPECT_EQ(a.sampleSetting, "1");
    EXPECT_EQ(a.tag, "<second tag>");

    const auto& m = systems.systems[1];
    EXPECT_FALSE(m.active);
    EXPECT_EQ(m.communication, "ZX770");
    EXPECT_EQ(m.sampleSetting, "00:00:05");
    EXPECT_EQ(m.tag, "");

    const auto& z = systems.systems[2];
    EXPECT_TRUE(z.active);
    EXPECT_EQ(z.headerNode, 13);
    EXPECT_EQ(z.name, "Zeta 2");
    EXPECT_EQ(z.addressPort, "4001");
}

// Nodes here: 0 separator, 1 "Zeta 2" header, 2 its channel line, 3 separator, 4 "Zamp7". Only a
// header node yields a setup file name; a channel line or separator gives "". No node is expanded,
// so nothing is active.
TEST(ProjectParse, resultIsTheSelectedSystemsSetupFile) {
    ProjectTree tree = projectOf({std::string(kSystemSeparator), "Zeta 2 IP 10.0.0.5:4001",
                                  "\t01 Force", std::string(kSystemSeparator), "Zamp7"});
    MojSystems systems;
    // The file a click loads is the file the measurement loads: "Zeta 2.cs", not "Zeta.cs".
    EXPECT_EQ(systems.parseProject(tree, 1), "Zeta 2.cs");
    EXPECT_EQ(systems.selectedNode, 1);
    EXPECT_EQ(systems.parseProject(tree, 4), "Zamp7.cs");
    EXPECT_EQ(systems.parseProject(tree, 2), "");
    EXPECT_EQ(systems.parseProject(tree, 0), "");
    EXPECT_FALSE(systems.anyActive);
}

// Past 50 headers the result is "-1" even with a header selected, and the first 50 entries are
// still filled.
TEST(ProjectParse, moreThanFiftySystemsGiveMinusOneAndOnlyFiftyEntries) {
    for (int headers : {50, 51, 60}) {
        std::vector<std::string> lines;
        for (int i = 1; i <= headers; ++i) {
            lines.emplace_back(kSystemSeparator);
            lines.push_back("Zs" + std::to_string(i) + " USB 133:" + std::to_string(i));
        }
        MojSystems systems;
        const std::string result = systems.parseProject(projectOf(lines), 1);
        EXPECT_EQ(result, headers > 50 ? "-1" : "Zs1.cs") << headers;
        EXPECT_EQ(systems.count, 50);
        EXPECT_EQ(systems.systems[49].name, "Zs50");
    }
}

// The second parse resets the sample setting of entry 0 rather than keeping Zmeter's "00:00:05".
TEST(ProjectParse, aSystemDoesNotInheritTheSampleSettingOfAnEarlierParse) {
    MojSystems systems;
    systems.parseProject(projectOf({"Zmeter ZX770 com1:4800", "\t<M_S 00:00:05>"}), {});
    systems.parseProject(projectOf({"Zeta1 USB 133:6"}), {});
    EXPECT_EQ(systems.systems[0].sampleSetting, "");
}

// Zeta1.cs gets 16 rows and "Zeta 2.cs" gets 8, while Zlost has no setup file. Tree nodes 1, 4 and
// 7 are the three headers.
class ChannelNumbering : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        writeSetup("Zeta1.cs", 16);
        writeSetup("Zeta 2.cs", 8);
        tree = projectOf({std::string(kSystemSeparator), "Zeta1 USB 133:6", "\t01 Force",
                          std::string(kSystemSeparator), "Zeta 2 IP 10.0.0.5:4001", "\t01 Force",
                          std::string(kSystemSeparator), "Zlost USB 133:7", "\t01 Force"});
    }
    // Each row becomes one channel. ASSERT stops only this helper, so a failed write still lets
    // SetUp continue.
    void writeSetup(const char* name, int lines) {
        std::vector<SetupLine> rows;
        for (int i = 1; i <= lines; ++i)
            rows.push_back({std::to_string(i), "s.s001", ""});
        ASSERT_TRUE(writeSetupFile(file(name), rows));
    }
    ProjectTree tree;
    MojSystems systems;
};

// Ranges follow header order: Zeta1 takes 0-15 and Zeta 2 starts at 16, giving 16 + 8 = 24
// channels.
TEST_F(ChannelNumbering, activeSystemsGetConsecutiveChannelRanges) {
    tree.setExpanded(1, true);
    tree.setExpanded(4, true);
    MojSystems::Numbering n = systems.numberChannels(tree, std::nullopt, dir_);
    EXPECT_EQ(systems.systems[0].firstChannel, 0);
    EXPECT_EQ(systems.systems[0].channelCount, 16);
    EXPECT_EQ(systems.systems[1].firstChannel, 16);
    EXPECT_EQ(systems.systems[1].channelCount, 8);
    EXPECT_EQ(n.channels, 24);
    EXPECT_TRUE(n.missingSetupFiles.empty());

    // With the first one inactive the second starts at 0; the inactive one keeps its count.
    tree.setExpanded(1, false);
    n = systems.numberChannels(tree, std::nullopt, dir_);
    EXPECT_EQ(systems.systems[1].firstChannel, 0);
    EXPECT_EQ(systems.systems[0].channelCount, 16);
    EXPECT_EQ(n.channels, 8);
}

// Zeta1 is inactive, so Zeta 2 starts at 0 and Zlost at 8. Its missing file gives it zero
// channels, and its name is reported.
TEST_F(ChannelNumbering, anActiveSystemWithoutSetupFileHasNoChannelsAndIsListed) {
    tree.setExpanded(7, true);
    tree.setExpanded(4, true);
    MojSystems::Numbering n = systems.numberChannels(tree, std::nullopt, dir_);
    EXPECT_EQ(systems.systems[1].firstChannel, 0);
    EXPECT_EQ(systems.systems[2].firstChannel, 8);
    EXPECT_EQ(systems.systems[2].channelCount, 0);
    EXPECT_EQ(n.missingSetupFiles, std::vector<std::string>{"Zlost.cs"});
}

} // namespace
