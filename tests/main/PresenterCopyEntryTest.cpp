#include "main/project/PresenterCopyEntry.h"

#include <gtest/gtest.h>

using namespace zr90;

namespace {

// A folder name must never add, drop or change an argument of the desktop's command: the
// characters the format reserves are escaped (and backslashes doubled once more by the
// entry's string escapes), "%" is no field code.
TEST(PresenterCopyEntry, execArgumentKeepsEveryFolderNameOneArgument) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/home/u/.local/share/zr90/presenters/TarsilVizor2",
         R"("/home/u/.local/share/zr90/presenters/TarsilVizor2")"},
        {"/home/Jan Kowalski/TarsilVizor2", R"("/home/Jan Kowalski/TarsilVizor2")"},
        {"/h/\"q\"/x", R"("/h/\\"q\\"/x")"},
        {"/h/$HOME/`id`/x", R"("/h/\\$HOME/\\`id\\`/x")"},
        {"/h/a\\b/x", R"("/h/a\\\\b/x")"},
        {"/h/100%/%f", R"("/h/100%%/%%f")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopExecArgument(c.path), c.exec) << c.path;
}

TEST(PresenterCopyEntry, entryStartsTheCopyByItsPathUnderItsOwnName) {
    const std::string entry = presenterCopyEntry(3, "/d/TarsilVizor3");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    for (const char* line : {"\nName=TarsilVizor3\n", "\nExec=\"/d/TarsilVizor3\"\n",
                             "\nIcon=TarsilVizor\n", "\nStartupWMClass=TarsilVizor3\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    EXPECT_EQ(presenterCopyEntryName(3), "com.kova.TarsilVizor3.desktop");
    EXPECT_EQ(presenterCopyEntry(2, "/d/a\nExec=/bin/sh"), "") << "no line of its own";
}

} // namespace
