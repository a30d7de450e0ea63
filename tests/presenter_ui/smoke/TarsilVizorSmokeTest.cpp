// TarsilVizor for real on an X server (the test runs under xvfb-run): started in an empty
// folder beside a running measurement it shows its main window, ends when the window system
// closes it, and leaves its configuration there, named after the name it was started under.
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"
#include "support/ShmNamespace.h"
#include "support/XWindows.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

using namespace zr90;
using namespace zr90::test;
using namespace std::chrono_literals;

namespace {

class TarsilVizorSmoke : public ScratchDir {
  protected:
    // Runs the program as `name` in the scratch folder (a symlink for any other name than the
    // program's own), waits for its main window, closes it and returns the exit status.
    void startShowAndClose(const std::string& name) {
        XWindows x;
        if (!x)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        ShmNamespace shm("tarsil-smoke");
        // A running measurement: without it the program would first say it is read-only.
        auto settings = createSettingsBlock();
        ASSERT_TRUE(settings.ok());
        sharedStore(settings.block->settings().measureOn, std::uint8_t{1});

        std::string program = ZR90_TARSILVIZOR;
        if (std::filesystem::path(program).filename() != name) {
            std::filesystem::create_symlink(program, file(name));
            program = file(name).string();
        }
        ChildProcess presenter(program, {},
                               {{"ZR90_SHM_NAMESPACE", shm.value()},
                                {"QT_QPA_PLATFORM", {}},
                                {"LSAN_OPTIONS", "suppressions=" ZR90_LSAN_SUPPRESSIONS}},
                               dir_.string());
        ASSERT_TRUE(presenter.started());

        std::optional<Window> main;
        ASSERT_TRUE(eventually(
            [&] {
                main = x.viewableWindow("KOVA TarsilVizor - " + name);
                return main.has_value() || !presenter.running();
            },
            30s));
        ASSERT_TRUE(main) << presenter.errorText();

        x.requestClose(*main);
        const auto status = presenter.waitForExit(30s);
        ASSERT_TRUE(status) << "TarsilVizor did not end when its window was closed";
        EXPECT_EQ(*status, 0) << presenter.errorText();
        // Closing the window is Exit, not "Close and exit": the measurement goes on.
        EXPECT_EQ(sharedLoad(settings.block->settings().measureOn), 1);
        EXPECT_EQ(sharedLoad(settings.block->settings().quitRequest), 0);
    }
};

TEST_F(TarsilVizorSmoke, startsInAnEmptyFolderShowsItsWindowAndSavesWhenClosed) {
    startShowAndClose("TarsilVizor");
    if (HasFatalFailure() || IsSkipped())
        return;
    const Bytes saved = readBytes(file("TarsilVizor.bupas"));
    ASSERT_EQ(saved.size(), 59400u);
    std::int32_t height = 0, width = 0;
    std::memcpy(&height, saved.data() + 3520, 4);
    std::memcpy(&width, saved.data() + 3524, 4);
    EXPECT_GT(height, 0);
    EXPECT_GT(width, 0);
    // The periods and limits of a first start.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.data() + 17004)), "00:00:01.000");
}

TEST_F(TarsilVizorSmoke, aCopyStartedUnderAnotherNameKeepsAConfigurationOfItsOwn) {
    startShowAndClose("TarsilVizor2");
    if (HasFatalFailure() || IsSkipped())
        return;
    EXPECT_EQ(readBytes(file("TarsilVizor2.bupas")).size(), 59400u);
    EXPECT_FALSE(std::filesystem::exists(file("TarsilVizor.bupas")));
}

} // namespace
