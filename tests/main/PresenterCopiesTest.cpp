#include "main/project/PresenterCopies.h"

#include "support/ScratchDir.h"

#include <sys/stat.h>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

class PresenterCopiesTest : public ScratchDir {
  protected:
    void presenter(const Bytes& content) {
        writeBytes(file("TarsilVizor"), content);
        fs::permissions(file("TarsilVizor"), fs::perms::owner_all | fs::perms::group_read);
    }
};

TEST_F(PresenterCopiesTest, copyIsAByteCopyThatCanBeStartedAndIsRemovedAgain) {
    presenter({'E', 'L', 'F', 0, 7});
    PresenterCopies copies(dir_);
    EXPECT_FALSE(copies.exists(2));

    const auto made = copies.create(2);
    EXPECT_TRUE(made.present);
    EXPECT_EQ(made.message, "");
    EXPECT_EQ(readBytes(file("TarsilVizor2")), (Bytes{'E', 'L', 'F', 0, 7}));
    EXPECT_EQ(::access(file("TarsilVizor2").c_str(), X_OK), 0);
    EXPECT_TRUE(copies.exists(2));
    EXPECT_FALSE(copies.exists(3));

    const auto removed = copies.remove(2);
    EXPECT_FALSE(removed.present);
    EXPECT_EQ(removed.message, "");
    EXPECT_FALSE(fs::exists(file("TarsilVizor2")));
    EXPECT_EQ(copies.remove(2).message, "") << "a copy already gone counts as removed";
}

TEST_F(PresenterCopiesTest, anExistingCopyIsLeftAsItIs) {
    presenter({1, 2, 3});
    writeBytes(file("TarsilVizor3"), {9});
    const auto made = PresenterCopies(dir_).create(3);
    EXPECT_TRUE(made.present);
    EXPECT_EQ(made.message, "");
    EXPECT_EQ(readBytes(file("TarsilVizor3")), Bytes{9});
}

TEST_F(PresenterCopiesTest, aCopyThatCannotBeMadeIsReportedAndLeavesNothing) {
    PresenterCopies copies(dir_);
    auto made = copies.create(2);
    EXPECT_FALSE(made.present);
    EXPECT_EQ(made.message, "Cannot create TarsilVizor2: TarsilVizor not found");
    EXPECT_FALSE(fs::exists(file("TarsilVizor2")));

    presenter({1});
    fs::create_directory(file("TarsilVizor2"));
    made = copies.create(2);
    EXPECT_FALSE(made.present);
    EXPECT_NE(made.message, "");
    EXPECT_TRUE(fs::is_directory(file("TarsilVizor2"))) << "what holds the name is not touched";
}

TEST_F(PresenterCopiesTest, aDeletionThatFailsIsReportedAndTheCopyStaysPresent) {
    fs::create_directories(file("TarsilVizor3") / "inside");
    const auto removed = PresenterCopies(dir_).remove(3);
    EXPECT_TRUE(removed.present);
    EXPECT_EQ(removed.message.rfind("Cannot delete TarsilVizor3: ", 0), 0u) << removed.message;
}

} // namespace
