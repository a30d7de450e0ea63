#include "main/project/InstanceSettings.h"

#include "support/ShmNamespace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace zr90;
using namespace zr90::test;

namespace {

bool allZero(const SharedSettings& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(&s);
    for (std::size_t i = 0; i < sizeof s; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

TEST(InstanceSettings, theOnlyInstanceOwnsTheResetSharedBlock) {
    ShmNamespace ns("only");
    auto instance = InstanceSettings::acquire();
    EXPECT_TRUE(instance.shared());
    EXPECT_TRUE(instance.measurementOffered());
    EXPECT_TRUE(instance.messages().empty());
    EXPECT_STREQ(instance.settings().usbString, kDefaultUsbString);
}

TEST(InstanceSettings, aSecondInstanceGetsAZeroFilledPrivateBlockAndLeavesTheFirstAlone) {
    ShmNamespace ns("second");
    auto first = InstanceSettings::acquire();
    ASSERT_TRUE(first.shared());
    first.settings().tabSize = 6000;
    const std::string before(reinterpret_cast<const char*>(&first.settings()),
                             sizeof(SharedSettings));

    auto second = InstanceSettings::acquire();
    EXPECT_FALSE(second.shared());
    EXPECT_FALSE(second.measurementOffered());
    EXPECT_EQ(second.messages(), std::vector<std::string>{"Aplikacja zostala już raz uruchomiona"});
    EXPECT_TRUE(allZero(second.settings()));
    second.settings().quitRequest = 1;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first.settings()), sizeof(SharedSettings)),
              before);
}

TEST(InstanceSettings, aBlockLeftByACrashedInstanceIsRecreated) {
    ShmNamespace ns("stale");
    // A block of that name that no process holds, as a crash leaves it.
    const std::string name = SharedBlock::objectName(kSettingsBlockName);
    const int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, sizeof(SharedSettings)), 0);
    const std::int32_t junk = 77;
    ASSERT_EQ(::pwrite(fd, &junk, sizeof junk, 0), static_cast<ssize_t>(sizeof junk));
    ::close(fd);

    auto instance = InstanceSettings::acquire();
    EXPECT_TRUE(instance.shared());
    EXPECT_TRUE(instance.messages().empty());
    EXPECT_NE(instance.settings().iloscKanalow, 77);
    EXPECT_STREQ(instance.settings().usbString, kDefaultUsbString);
}

TEST(InstanceSettings, aBlockThatCannotBeCreatedIsReportedAndOffersNoMeasurement) {
    ShmNamespace ns(std::string(300, 'x')); // longer than any object name may be
    auto instance = InstanceSettings::acquire();
    EXPECT_FALSE(instance.shared());
    EXPECT_FALSE(instance.measurementOffered());
    EXPECT_EQ(instance.messages(),
              (std::vector<std::string>{"Nie udało się utworzyć uchwytu do ustawien",
                                        "Nie udało się zmapować ustawien do pamięci"}));
    EXPECT_TRUE(allZero(instance.settings()));
}

} // namespace
