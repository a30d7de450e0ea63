// VastelMP for real on an X server (the test runs under xvfb-run): started in an empty folder it
// shows its main window, closes when the window system asks it to, and leaves its files there.
// No window manager runs, so the test itself sends the close request a window manager sends.
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"
#include "support/ShmNamespace.h"
#include "support/XWindows.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

using namespace zr90::test;
using namespace std::chrono_literals;

namespace {

class VastelMPSmoke : public ScratchDir {};

TEST_F(VastelMPSmoke, startsInAnEmptyFolderShowsItsMainWindowAndSavesWhenClosed) {
    XWindows x;
    if (!x)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    ShmNamespace shm("smoke");
    ChildProcess vastel(ZR90_VASTELMP, {},
                        {{"ZR90_SHM_NAMESPACE", shm.value()},
                         {"LSAN_OPTIONS", "suppressions=" ZR90_LSAN_SUPPRESSIONS}},
                        dir_.string());
    ASSERT_TRUE(vastel.started());

    std::optional<Window> main;
    ASSERT_TRUE(eventually(
        [&] {
            main = x.viewableWindow("KOVA VastelMP 2013 - VastelMP");
            return main.has_value() || !vastel.running();
        },
        30s));
    ASSERT_TRUE(main) << vastel.errorText();
    // Without an options file nothing asks for a choice: the start-up window has gone.
    EXPECT_FALSE(x.viewableWindow("KOVA Vastel: Start Up"));

    x.requestClose(*main);
    const auto status = vastel.waitForExit(30s);
    ASSERT_TRUE(status) << "VastelMP did not end when its window was closed";
    EXPECT_EQ(*status, 0) << vastel.errorText();

    EXPECT_EQ(readBytes(file("VastelMP.bupas")).size(), 13096u);
    for (const char* name :
         {"col1SaveValue.txt", "col2SaveValue.txt", "col3SaveValue.txt", "projectSaveValue.txt"})
        EXPECT_TRUE(std::filesystem::is_regular_file(file(name))) << name;
    const Bytes column = readBytes(file("col1SaveValue.txt"));
    ASSERT_GE(column.size(), 4u);
    EXPECT_EQ(std::string(column.begin(), column.begin() + 4), "W:\r\n");
}

// The demo's way in: against the simulated LAN system of the demo workspace, "--measure" alone
// connects and starts a recording; the file grows past its header without any click.
TEST_F(VastelMPSmoke, measureOptionRecordsTheDemoSystemWithoutAClick) {
    XWindows x;
    if (!x)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    ShmNamespace shm("smoke-measure");
    ChildProcess sim(ZR90_SIM, {"lan"}, {}, dir_.string());
    const std::optional<std::string> port = sim.readLine(10s);
    ASSERT_TRUE(port) << sim.errorText();
    ChildProcess workspace(ZR90_DEMO_WORKSPACE, {dir_.string(), "127.0.0.1:" + *port});
    ASSERT_EQ(workspace.waitForExit(30s), 0) << workspace.errorText();

    ChildProcess vastel(ZR90_VASTELMP, {"--measure"},
                        {{"ZR90_SHM_NAMESPACE", shm.value()},
                         {"LSAN_OPTIONS", "suppressions=" ZR90_LSAN_SUPPRESSIONS}},
                        dir_.string());
    ASSERT_TRUE(vastel.started());
    const std::filesystem::path recording = file("measure.buf");
    constexpr std::uintmax_t kHeader = 13800, kRecord = 144;
    auto recorded = [&] {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(recording, ec);
        return ec ? std::uintmax_t{0} : size;
    };
    ASSERT_TRUE(eventually([&] { return recorded() >= kHeader + 10 * kRecord || !vastel.running(); },
                           60s))
        << vastel.errorText();
    EXPECT_FALSE(x.viewableWindow("KOVA Vastel: Start Up"));

    const std::optional<Window> main = x.viewableWindow("KOVA VastelMP 2013 - VastelMP");
    ASSERT_TRUE(main);
    x.requestClose(*main);
    const auto status = vastel.waitForExit(30s);
    ASSERT_TRUE(status) << "VastelMP did not end when its window was closed";
    EXPECT_EQ(*status, 0) << vastel.errorText();
}

} // namespace
