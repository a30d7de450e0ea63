/*
 * Checks how the main window starts against the shared settings block in three cases: another
 * running instance already holds it, a leftover block without an instance lock exists, or no block
 * can be created. The prompts expectations must be queued before open(), because the messages
 * appear while the window is being created. connectOffered reads the two connect buttons to tell
 * whether measurement is available.
 */
#include "VastelFixture.h"
#include "main/project/InstanceSettings.h"

#include "core/SharedBlocks.h"

#include <QPushButton>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace zr90;
using namespace zr90::test;

namespace {

class Instance : public VastelFixture {
  protected:
    // True only when both Button5 and Button12 are enabled.
    bool connectOffered() {
        return in<QPushButton>(main(), "Button5")->isEnabled() &&
               in<QPushButton>(main(), "Button12")->isEnabled();
    }
};

TEST_F(Instance, aSecondInstanceIsToldAndWorksOnAPrivateBlock) {
    // The running instance, with its instance lock: not just any holder of the block.
    auto first = InstanceSettings::acquire();
    ASSERT_TRUE(first.shared());
    first.settings().tabSize = 6000;
    // A raw byte copy of the shared settings. Comparing against it afterwards proves the second
    // window wrote nothing into them, not even on its full exit.
    const std::string before(reinterpret_cast<const char*>(&first.settings()),
                             sizeof(SharedSettings));

    prompts.expectMessage("Aplikacja zostala już raz uruchomiona", "VastelMP");
    open();
    // The second window works on a private block, so sharedSettings() is false.
    EXPECT_FALSE(main().sharedSettings());
    EXPECT_EQ(main().settings().tabSize, 0) << "a zero-filled private block";
    EXPECT_FALSE(connectOffered());
    click(main(), "ToolButton9"); // its full exit must not reach the running instance
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first.settings()),
                          sizeof(SharedSettings)),
              before);
    // The exit still writes the options file at its usual length.
    EXPECT_EQ(rawFileLength(startDir / "VastelMP.bupas"), 13096);
}

TEST_F(Instance, aBlockLeftByACrashedInstanceIsTakenOverSilently) {
    const std::string name = SharedBlock::objectName(kSettingsBlockName);
    // O_EXCL makes the test fail if the name already exists. The object is sized with ftruncate
    // and closed with no instance lock held, which is how a crashed instance leaves it.
    const int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, sizeof(SharedSettings)), 0);
    ::close(fd);

    open();
    EXPECT_TRUE(main().sharedSettings());
    // The zero-filled block is taken over and given defaults, with no message shown.
    EXPECT_STREQ(main().settings().usbString, kDefaultUsbString);
    EXPECT_TRUE(connectOffered());
}

TEST_F(Instance, aBlockThatCannotBeMadeIsReportedAndNoMeasurementIsOffered) {
    // A 300-character namespace makes every block name unusable. Both the handle and the mapping
    // messages are expected, in that order.
    ShmNamespace impossible(std::string(300, 'x'));
    prompts.expectMessage("Nie udało się utworzyć uchwytu do ustawien", "VastelMP")
        .expectMessage("Nie udało się zmapować ustawien do pamięci", "VastelMP");
    open();
    EXPECT_FALSE(main().sharedSettings());
    EXPECT_FALSE(connectOffered());
    main().Button5Click();
    // With no block, Button5Click launches nothing.
    EXPECT_TRUE(launcher.starts.empty());
}

} // namespace
