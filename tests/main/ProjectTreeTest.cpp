/*
 * Tests ProjectTree, which holds a project as a flat list of nodes whose tab indentation gives
 * their depth. Trees are built with fromLines and checked through toLines, nodes(), navigation and
 * expanded flags, with ScratchDir files for the save and load round trips. The cases cover code
 * page 1250 with CR LF on disk, depth limits, appending and removing systems, and the bulk expand
 * with its cap of fifty lines.
 */
#include "main/project/ProjectTree.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

using namespace zr90;
using namespace zr90::test;

namespace {

const std::string kSep(kSystemSeparator);

// Only the texts, in node order, so a check ignores depth and expanded flags.
std::vector<std::string> texts(const ProjectTree& tree) {
    std::vector<std::string> t;
    for (const ProjectNode& n : tree.nodes())
        t.push_back(n.text);
    return t;
}

using ProjectTreeFile = ScratchDir;

TEST_F(ProjectTreeFile, savesOneNodePerLineIndentedByTabsInCodePage1250) {
    ProjectTree tree = ProjectTree::fromLines(
        {kSep, "Zeta1 USB 133:6", "\t01 Siłomierz", "\t\t02", "\t03 Force", kSep, "Zamp7"});
    // The two tabs become the depth field and are stripped from the text, and a freshly read node
    // is not expanded.
    EXPECT_EQ(tree.nodes()[3], (ProjectNode{"02", 2, false}));
    ASSERT_TRUE(tree.save(file("p.prjs")));
    // The ł is written as the single byte 0xB3, and every line, the last one included, ends in CR
    // LF.
    EXPECT_EQ(rawText(file("p.prjs")), kSep +
                                           "\r\nZeta1 USB 133:6\r\n\t01 Si\xB3omierz\r\n"
                                           "\t\t02\r\n\t03 Force\r\n" +
                                           kSep + "\r\nZamp7\r\n");
    ProjectTree back;
    ASSERT_TRUE(back.load(file("p.prjs")));
    EXPECT_EQ(back.nodes(), tree.nodes());
}

TEST_F(ProjectTreeFile, aLoadedProjectHasEverySystemInactive) {
    ProjectTree tree = ProjectTree::fromLines({kSep, "Zeta1 USB 133:6", "\t01 Force"});
    tree.setExpanded(1, true);
    ASSERT_TRUE(tree.save(file("p.prjs")));
    ProjectTree back;
    ASSERT_TRUE(back.load(file("p.prjs")));
    // Expanded flags are not saved: node 1 was expanded before saving and comes back collapsed.
    EXPECT_FALSE(back.isExpanded(1));
}

TEST_F(ProjectTreeFile, aFailedLoadKeepsTheTree) {
    ProjectTree tree = ProjectTree::fromLines({"Zeta1"});
    // A missing file makes load return false and leaves the earlier nodes in place.
    EXPECT_FALSE(tree.load(file("missing.prjs")));
    EXPECT_EQ(texts(tree), std::vector<std::string>{"Zeta1"});
}

TEST(ProjectTree, aLineIsAtMostOneLevelDeeperThanTheLineBeforeIt) {
    ProjectTree tree = ProjectTree::fromLines({"\t\tA", "\t\t\tB", "C", "\t\t\tD"});
    // Depth is clamped to one more than the line before: A has nothing above it and drops to 0, B
    // with three tabs drops to 1, and so does D after C.
    EXPECT_EQ(tree.toLines(), (std::vector<std::string>{"A", "\tB", "C", "\tD"}));
}

TEST(ProjectTree, childrenAndSubtrees) {
    ProjectTree tree = ProjectTree::fromLines({"Z1", "\t01 A", "\t\t02", "\t03 B", "Z2"});
    // firstChild is the next index only when that node is deeper; node 2 is followed by a
    // shallower line and node 4 is the last, so neither has one.
    EXPECT_EQ(tree.firstChild(0), 1u);
    EXPECT_EQ(tree.firstChild(1), 2u);
    EXPECT_EQ(tree.firstChild(2), std::nullopt);
    EXPECT_EQ(tree.firstChild(4), std::nullopt);
    // subtreeEnd is one past the last deeper node: Z1 covers 1..3, giving 4, and 01 A covers only
    // 2, giving 3.
    EXPECT_EQ(tree.subtreeEnd(0), 4u);
    EXPECT_EQ(tree.subtreeEnd(1), 3u);
}

TEST(ProjectTree, appendingASystemAddsTheSeparatorAndKeepsActiveSystems) {
    ProjectTree tree;
    tree.appendSystem({"Zeta1 USB 133:6", "\t01 Force"});
    // Even the first system gets a separator line above its header.
    EXPECT_EQ(tree.toLines(), (std::vector<std::string>{kSep, "Zeta1 USB 133:6", "\t01 Force"}));
    tree.setExpanded(1, true);
    tree.appendSystem({"Zamp7", "\t01 Force", "\t\t02"});
    EXPECT_EQ(tree.toLines(), (std::vector<std::string>{kSep, "Zeta1 USB 133:6", "\t01 Force", kSep,
                                                        "Zamp7", "\t01 Force", "\t\t02"}));
    EXPECT_TRUE(tree.isExpanded(1));
    // The new header at index 4 starts collapsed, while index 1 keeps its flag.
    EXPECT_FALSE(tree.isExpanded(4));
}

TEST(ProjectTree, removingASystemRemovesItsLinesAndTheSeparatorAboveIt) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string header;
        std::vector<std::string> after;
        int removed;
    } cases[] = {
        {"middle system",
         {kSep, "Z1 USB 133:6", "\t01 A", kSep, "Z2 USB 133:7", "\t01 B", "\t\t02", kSep, "Z3"},
         "Z2 USB 133:7",
         {kSep, "Z1 USB 133:6", "\t01 A", kSep, "Z3"},
         1},
        {"every copy of it", {kSep, "Z1", "\t01 A", kSep, "Z1", "\t01 A"}, "Z1", {}, 2},
        {"first line of a hand-made project", {"Z1", "\t01 A", kSep, "Z2"}, "Z1", {kSep, "Z2"}, 1},
        {"no separator above: the line above stays",
         {"Z1", "\t01 A", "Z2", "\t01 B"},
         "Z2",
         {"Z1", "\t01 A"},
         1},
        {"not a header", {kSep, "Z1", "\t01 A"}, "01 A", {kSep, "Z1", "\t01 A"}, 0},
        {"nothing selected", {kSep, "Z1", ""}, "", {kSep, "Z1", ""}, 0},
    };
    for (const Case& c : cases) {
        ProjectTree tree = ProjectTree::fromLines(c.lines);
        // The result counts whole systems removed; an empty name removes nothing even though an
        // empty top-level line exists.
        EXPECT_EQ(tree.removeSystem(c.header), c.removed) << c.what;
        EXPECT_EQ(tree.toLines(), c.after) << c.what;
    }
}

TEST(ProjectTree, allActiveExpandsLinesFromAUpToTheFiftiethAndAllNotActiveCollapsesThem) {
    ProjectTree tree = ProjectTree::fromLines(
        {kSep, "Zeta1 USB 133:6", "\t01 Force", "\t<M_S 1>", "\tForce", "\t 9x", "Zamp7", ""});
    // Only lines whose text starts with a letter expand, at any depth: Zeta1, Force and Zamp7, so
    // 3; collapsing counts the same 3.
    EXPECT_EQ(tree.setAllExpanded(true), 3);
    std::vector<bool> expanded;
    for (const ProjectNode& n : tree.nodes())
        expanded.push_back(n.expanded);
    EXPECT_EQ(expanded, (std::vector<bool>{false, true, false, false, true, false, true, false}));
    EXPECT_EQ(tree.setAllExpanded(false), 3);
    for (const ProjectNode& n : tree.nodes())
        EXPECT_FALSE(n.expanded) << n.text;

    std::vector<std::string> many;
    for (int i = 1; i <= 55; ++i)
        many.push_back("Zs" + std::to_string(i));
    ProjectTree big = ProjectTree::fromLines(many);
    // Of 55 top-level lines only the first 50, indices 0..49, are expanded.
    EXPECT_EQ(big.setAllExpanded(true), 50);
    EXPECT_TRUE(big.isExpanded(49));
    EXPECT_FALSE(big.isExpanded(50));
}

} // namespace
