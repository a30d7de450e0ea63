/*
 * Runs the shared-memory blocks for real in a per-test namespace. It covers a settings block made
 * by one creator and seen by openers, and a data table that can be created, opened for reading or
 * writing, taken over and grown. Each call returns a result holding a block pointer, an error and
 * messages. Releasing the last holder removes the object name, which nameExists checks directly
 * through shm_open.
 */
#include "core/FixedText.h"
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "support/ShmNamespace.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace zr90;

namespace {

// Opens the namespaced object read-only just to learn whether the name still exists. The
// descriptor is closed at once, so the check holds nothing itself.
bool nameExists(const char* logical) {
    int fd = ::shm_open(SharedBlock::objectName(logical).c_str(), O_RDONLY, 0);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

TEST(SharedBlocks, objectNamesCarryTheNamespace) {
    test::ShmNamespace ns("names");
    EXPECT_EQ(SharedBlock::objectName("Ustawienia"), "/" + ns.value() + "Ustawienia");
    ::unsetenv("ZR90_SHM_NAMESPACE");
    EXPECT_EQ(SharedBlock::objectName("Ustawienia"),
              "/zr90-" + std::to_string(::getuid()) + "-Ustawienia");
}

TEST(SharedBlocks, createdSettingsAreResetAndSeenByAnOpener) {
    test::ShmNamespace ns("settings");
    auto created = createSettingsBlock();
    ASSERT_TRUE(created.ok());
    EXPECT_TRUE(created.messages.empty());
    EXPECT_EQ(created.block->settings().tabSize, 6000);

    auto opened = openSettingsBlock();
    ASSERT_TRUE(opened.ok());
    // A store through the creator's mapping is read through the opener's, so both map the same
    // memory.
    sharedStore(created.block->settings().measureOn, std::uint8_t{1});
    EXPECT_EQ(sharedLoad(opened.block->settings().measureOn), 1);
    EXPECT_EQ(fixedText(opened.block->settings().fileName), "binarny.buf");
}

TEST(SharedBlocks, secondCreatorIsToldAnInstanceRunsAndChangesNothing) {
    test::ShmNamespace ns("second");
    auto first = createSettingsBlock();
    ASSERT_TRUE(first.ok());
    // Changed after creation, so a reset by the second creator would show.
    first.block->settings().tabSize = 1234;

    auto second = createSettingsBlock();
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.error, BlockError::AlreadyExists);
    EXPECT_EQ(second.messages, std::vector<std::string>{"Aplikacja zostala już raz uruchomiona"});
    EXPECT_EQ(first.block->settings().tabSize, 1234);
}

TEST(SharedBlocks, missingBlocksAreReportedWithTheirTexts) {
    test::ShmNamespace ns("missing");
    auto settings = openSettingsBlock();
    EXPECT_FALSE(settings.ok());
    EXPECT_EQ(settings.messages,
              (std::vector<std::string>{"Nie udało się utworzyć uchwytu do ustawien",
                                        "Nie udało się zmapować ustawien do pamięci"}));
    // Opening the table gives one message where the settings give two, and a table of zero records
    // is refused at creation.
    auto table = openDataTable(SharedBlock::Access::ReadOnly);
    EXPECT_FALSE(table.ok());
    EXPECT_EQ(table.messages,
              std::vector<std::string>{"Nie udało się utowrzyć uchwytu do tablicy danych"});
    auto bad = createDataTable(0);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.messages,
              std::vector<std::string>{"Nie udało się utworzyć uchwytu do tablicy danych"});
}

TEST(SharedBlocks, lastReleaseRemovesTheName) {
    test::ShmNamespace ns("release");
    auto created = createSettingsBlock();
    ASSERT_TRUE(created.ok());
    auto opened = openSettingsBlock();
    ASSERT_TRUE(opened.ok());
    // The name outlives the creator's release and goes only when the last mapping is dropped.
    created.block.reset();
    EXPECT_TRUE(nameExists(kSettingsBlockName)) << "still held by the opener";
    opened.block.reset();
    EXPECT_FALSE(nameExists(kSettingsBlockName));
}

TEST(SharedBlocks, aHeldTableIsTakenOverAndGrownNotReplaced) {
    test::ShmNamespace ns("table");
    auto first = createDataTable(10);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.block->recordCount(), 10);
    auto writer = openDataTable(SharedBlock::Access::ReadWrite);
    ASSERT_TRUE(writer.ok());
    writer.block->records()[3].values[0] = 42.0f;
    first.block.reset(); // the measurement stopped; the acquisition still holds its view

    // Creating again while a writer still maps the table keeps the old records and extends the
    // table to 25. Readers opened afterwards see the new count.
    auto larger = createDataTable(25);
    ASSERT_TRUE(larger.ok());
    EXPECT_EQ(larger.block->recordCount(), 25);
    EXPECT_EQ(larger.block->records()[3].values[0], 42.0f) << "the held table was taken over";
    larger.block->records()[24].time = 7.0; // the grown part is usable

    auto reader = openDataTable(SharedBlock::Access::ReadOnly);
    ASSERT_TRUE(reader.ok());
    EXPECT_TRUE(reader.block->readOnly());
    EXPECT_EQ(reader.block->recordCount(), 25) << "readers take the size from the block";
    EXPECT_EQ(reader.block->records()[24].time, 7.0);
}

TEST(SharedBlocks, aTableNobodyHoldsStartsEmpty) {
    test::ShmNamespace ns("fresh");
    {
        auto first = createDataTable(4);
        ASSERT_TRUE(first.ok());
        first.block->records()[0].time = 3.0;
    }
    // Every holder is gone at the end of the scope, so the next table is new and the 3.0 written
    // before reads back as zero.
    auto second = createDataTable(4);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.block->records()[0].time, 0.0);
}
