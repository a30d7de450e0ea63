// The programs for real on an X server with the desktop's accessibility bus (the test runs under
// xvfb-run and dbus-run-session): a control activated over AT-SPI, as a screen reader or a test
// tool does it, does what a click does, and the tool's call returns at once even where the click
// opens a modal dialog. The steps are taken by tests/e2e/atspi_steps.py; each wait is bounded.
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"
#include "support/ShmNamespace.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zr90::test;
using namespace std::chrono_literals;

namespace {

class AccessibilityProcess : public ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        if (!std::getenv("DISPLAY") || !std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no X display or session bus (run under xvfb-run dbus-run-session)";
        ChildProcess probe(ZR90_PYTHON, {"-c", "import pyatspi"});
        if (probe.waitForExit(30s) != 0)
            GTEST_SKIP() << "python3-pyatspi is not installed";
    }

    // The program in the scratch folder, with its accessibility bridge on.
    std::unique_ptr<ChildProcess> start(const char* program) {
        return std::make_unique<ChildProcess>(
            program, std::vector<std::string>{},
            ChildProcess::Environment{{"ZR90_SHM_NAMESPACE", shm.value()},
                                      {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"},
                                      {"LSAN_OPTIONS", "suppressions=" ZR90_LSAN_SUPPRESSIONS}},
            dir_.string());
    }

    // The lines the steps printed; an application that never showed up skips the test only
    // when there is no accessibility bus at all.
    std::vector<std::string> steps(const std::string& application,
                                   const std::vector<std::string>& list) {
        std::vector<std::string> args{ZR90_ATSPI_STEPS, application};
        args.insert(args.end(), list.begin(), list.end());
        ChildProcess driver(ZR90_PYTHON, args);
        std::vector<std::string> lines;
        while (auto line = driver.readLine(60s))
            lines.push_back(*line);
        const auto status = driver.waitForExit(30s);
        if (status == 77)
            [] { GTEST_SKIP() << "no accessibility bus"; }();
        else
            EXPECT_EQ(status, 0) << driver.errorText();
        return lines;
    }

    ShmNamespace shm{"atspi"};
};

using Lines = std::vector<std::string>;

// "press NAME took S": the press of NAME returned to its caller. A press that waits for the
// modal dialog its click opens gets no reply, and the driver fails instead.
bool pressed(const std::string& line, const std::string& name) {
    return line.rfind("press " + name + " took ", 0) == 0;
}

// "Data from file.." and "Options.." pressed over AT-SPI: the press returns to the caller at
// once, and the program does what a click does: tells that the recording is missing (a modal
// message), and opens the Options window.
TEST_F(AccessibilityProcess, vastelButtonsPressedOverAtSpiDoWhatAClickDoes) {
    auto vastel = start(ZR90_VASTELMP);
    ASSERT_TRUE(vastel->started());
    const Lines lines = steps("VastelMP", {"press=Data from file..", "window=VastelMP", "dismiss",
                                           "press=Options..", "window=Form2"});
    if (testing::Test::IsSkipped())
        return;
    ASSERT_EQ(lines.size(), 5u) << vastel->errorText();
    EXPECT_TRUE(pressed(lines[0], "Data from file..")) << lines[0];
    EXPECT_EQ(lines[1], "window VastelMP: Fie no exist: bufor.buf");
    EXPECT_TRUE(pressed(lines[3], "Options..")) << lines[3];
    EXPECT_EQ(lines[4].rfind("window Form2: ", 0), 0u) << lines[4];
}

// The presenter's "rzeczywisty czas pomiaru" ticked over AT-SPI is stored: "Close & exit",
// pressed the same way, writes it into the configuration file.
TEST_F(AccessibilityProcess, presenterCheckBoxToggledOverAtSpiIsStored) {
    auto presenter = start(ZR90_TARSILVIZOR);
    ASSERT_TRUE(presenter->started());
    const Lines lines =
        steps("TarsilVizor", {"dismiss", "tab=Ustawienia programu",
                              "toggle=rzeczywisty czas pomiaru", "press=Close & exit"});
    if (testing::Test::IsSkipped())
        return;
    ASSERT_EQ(lines.size(), 4u) << presenter->errorText();
    EXPECT_EQ(lines[0], "dismissed: Tryb tylko do odczytu") << "no measurement is running";
    EXPECT_EQ(lines[2], "checked rzeczywisty czas pomiaru 1");
    ASSERT_EQ(presenter->waitForExit(30s), 0) << presenter->errorText();
    const Bytes stored = readBytes(file("TarsilVizor.bupas"));
    ASSERT_GT(stored.size(), 18985u);
    EXPECT_EQ(stored[18985], 1) << "realTimeStamps";
}

} // namespace
