/*
 * Tests replaceFile and replaceLines1250, which write new content over an existing path. Writing
 * through a symlink keeps the link and mode 0640 and changes the target's text, encoded in code
 * page 1250 with CRLF line ends. A replacement that fails reports the path and leaves no temporary
 * file and no other new entry.
 */
#include "main/project/ReplaceFile.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

#include <sys/stat.h>

using namespace zr90;
using namespace zr90::test;

namespace {

namespace fs = std::filesystem;

using ReplaceFileDir = ScratchDir;

TEST_F(ReplaceFileDir, theNewFileKeepsTheOldPermissionsAndLinksStayLinks) {
    writeText(file("real.cs"), {"old"});
    ::chmod(file("real.cs").c_str(), 0640);
    fs::create_symlink("real.cs", file("link.cs"));

    ASSERT_TRUE(replaceLines1250(file("link.cs"), {"new ł"}));
    EXPECT_TRUE(fs::is_symlink(file("link.cs")));
    // In code page 1250, ł is the single byte 0xB3.
    EXPECT_EQ(rawText(file("real.cs")), "new \xB3\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file("real.cs").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ReplaceFileDir, aFailedReplacementLeavesNoTemporaryFile) {
    fs::create_directory(file("taken.cs"));
    FileStatus status = replaceFile(file("taken.cs"), "data", "named.tmp");
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("taken.cs"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(file("taken.cs")));
    EXPECT_FALSE(fs::exists(file("named.tmp")));

    // A missing parent directory also fails, and afterwards taken.cs is the scratch directory's
    // only entry.
    EXPECT_FALSE(replaceFile(file("missing/dir.cs"), "data"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

} // namespace
