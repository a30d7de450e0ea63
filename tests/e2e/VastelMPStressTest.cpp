// VastelMP for real on an X server, again and again, with both cores busy: started and closed,
// driven through the start-up window's one-button sequence (Connected, START, the full exit),
// and closed in the middle of that sequence once connected and once measuring. Every run must
// end within a bound and leave no acquisition process of its own behind; a hang of the window
// thread or of the exit path shows as a run that does not end. Bounded in runs and in time.
#include "main/project/DemoWorkspace.h"
#include "main/project/MojOptions.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"
#include "support/ShmNamespace.h"
#include "support/XWindows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace zr90;
using namespace zr90::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr const char* kMainTitle = "KOVA VastelMP 2013 - VastelMP";
constexpr const char* kStartUpTitle = "KOVA Vastel: Start Up";
constexpr auto kExitBound = 15s; // a normal exit takes well under a second
constexpr auto kAllRuns = 75s;   // no new run starts after this

// Spinning threads that keep both cores busy while they live.
class CpuLoad {
  public:
    explicit CpuLoad(unsigned threads) {
        for (unsigned i = 0; i < threads; ++i)
            threads_.emplace_back([this] {
                volatile unsigned long n = 0;
                while (!stop_.load(std::memory_order_relaxed))
                    n = n + 1;
            });
    }
    ~CpuLoad() {
        stop_ = true;
        for (auto& t : threads_)
            t.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// The size of a file, 0 while there is none.
std::uintmax_t sizeOf(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Live (not zombie) Sondex processes that run in the shared-memory namespace `ns`.
int acquisitionProcesses(const std::string& ns) {
    int count = 0;
    const std::string mark = "ZR90_SHM_NAMESPACE=" + ns;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (fileText(entry.path() / "comm") != "Sondex\n")
            continue;
        const std::string stat = fileText(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos || stat.substr(close + 2, 1) == "Z")
            continue;
        const std::string environ = fileText(entry.path() / "environ");
        if (environ.find(mark + '\0') != std::string::npos)
            ++count;
    }
    return count;
}

class VastelMPStress : public ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        ns_ = std::make_unique<ShmNamespace>("stress");
        simulator_ = std::make_unique<ChildProcess>(
            ZR90_SIM, std::vector<std::string>{"lan", "--port", "0", "--exit-on-stdin-eof",
                                               "--input", "1=index"});
        ASSERT_TRUE(simulator_->started());
        const std::string port = simulator_->readLine(10s).value_or("");
        ASSERT_FALSE(port.empty());
        const DemoWorkspace w = createDemoWorkspace(dir_, "127.0.0.1:" + port);
        ASSERT_TRUE(w.status) << w.status.error;
    }

    void showStartUpWindow(bool show) {
        auto options = std::make_unique<MojOptions>();
        options->load(file("VastelMP.bupas"));
        options->showStartUpWindow = show ? 1 : 0;
        for (auto& p : options->startPresenter)
            p = 0;
        ASSERT_TRUE(options->save(file("VastelMP.bupas")));
    }

    std::unique_ptr<ChildProcess> launch() {
        auto vastel = std::make_unique<ChildProcess>(
            ZR90_VASTELMP, std::vector<std::string>{},
            ChildProcess::Environment{{"ZR90_SHM_NAMESPACE", ns_->value()},
                                      {"LSAN_OPTIONS", "suppressions=" ZR90_LSAN_SUPPRESSIONS}},
            dir_.string());
        EXPECT_TRUE(vastel->started());
        return vastel;
    }

    std::optional<Window> waitForWindow(ChildProcess& vastel, const char* title) {
        std::optional<Window> w;
        eventually(
            [&] {
                w = x.viewableWindow(title);
                return w.has_value() || !vastel.running();
            },
            30s);
        return w;
    }

    // A click as the user's: the pointer moves into the window and presses (XTest, through
    // xdotool), so the program sees a real button press.
    void clickAt(Window w, int px, int py) {
        ChildProcess xdotool("/usr/bin/xdotool",
                             {"mousemove", "--window", std::to_string(w),
                              std::to_string(px), std::to_string(py), "click", "1"});
        ASSERT_TRUE(xdotool.started());
        ASSERT_EQ(xdotool.waitForExit(10s), 0) << xdotool.errorText();
    }

    // The run ends within the bound, with status 0, and its acquisition processes end too.
    void expectEnds(ChildProcess& vastel, const std::string& run) {
        const auto asked = std::chrono::steady_clock::now();
        const auto status = vastel.waitForExit(kExitBound);
        slowestExit = std::max(slowestExit, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - asked));
        ASSERT_TRUE(status) << run << ": VastelMP did not end";
        EXPECT_EQ(*status, 0) << run << "\n" << vastel.errorText();
        EXPECT_TRUE(eventually([&] { return acquisitionProcesses(ns_->value()) == 0; }, 10s))
            << run << ": an acquisition process outlived VastelMP";
    }

    XWindows x;
    // The longest wait for an end: from the close request, or for an unattended sequence from
    // its connect (its START and its exit a second apart each come on top).
    std::chrono::milliseconds slowestExit{0};
    std::unique_ptr<ShmNamespace> ns_;
    std::unique_ptr<ChildProcess> simulator_;
};

enum class Drive { closeMain, wholeSequence, closeWhenConnected, closeWhenMeasuring };

TEST_F(VastelMPStress, everyStartCloseAndMeasurementRunEndsUnderLoad) {
    if (!x)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    if (!fs::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    const Drive plan[] = {Drive::closeMain,          Drive::wholeSequence,      Drive::closeMain,
                        Drive::closeWhenConnected, Drive::closeWhenMeasuring, Drive::closeMain,
                        Drive::wholeSequence,      Drive::closeWhenMeasuring, Drive::closeWhenConnected,
                        Drive::closeMain};
    const fs::path recording = file("measure.buf");
    CpuLoad load(2);
    const auto deadline = std::chrono::steady_clock::now() + kAllRuns;
    int done = 0;
    int closedMidway = 0;    // sequences ended through the main window's close
    int closedMeasuring = 0; // ... of them while the recording grew
    for (Drive kind : plan) {
        if (std::chrono::steady_clock::now() > deadline)
            break;
        const std::string run = "run " + std::to_string(++done);
        showStartUpWindow(kind != Drive::closeMain);
        std::error_code ec;
        fs::remove(recording, ec);
        auto vastel = launch();

        if (kind == Drive::closeMain) {
            const auto main = waitForWindow(*vastel, kMainTitle);
            ASSERT_TRUE(main) << run << "\n" << vastel->errorText();
            x.requestClose(*main);
            expectEnds(*vastel, run);
            continue;
        }

        const auto startUp = waitForWindow(*vastel, kStartUpTitle);
        ASSERT_TRUE(startUp) << run << "\n" << vastel->errorText();
        clickAt(*startUp, 180, 30); // "START MEASUREMENT...." across the top
        ASSERT_TRUE(eventually(
            [&] { return acquisitionProcesses(ns_->value()) > 0 || !vastel->running(); }, 15s))
            << run << ": the sequence did not connect";

        if (kind == Drive::wholeSequence) {
            expectEnds(*vastel, run);
            EXPECT_GE(sizeOf(recording), 13800u) << run << ": the sequence recorded";
            continue;
        }
        if (kind == Drive::closeWhenMeasuring) // START has written the recording's header
            eventually([&] { return sizeOf(recording) >= 13800 || !vastel->running(); }, 15s);
        // The sequence may have ended by itself meanwhile; else the close goes to the start-up
        // window, which hands over to the main window, and then to the main window.
        if (vastel->running()) {
            x.requestClose(*startUp);
            if (const auto main = waitForWindow(*vastel, kMainTitle)) {
                ++closedMidway;
                if (sizeOf(recording) >= 13800)
                    ++closedMeasuring;
                x.requestClose(*main);
            }
        }
        expectEnds(*vastel, run);
    }
    EXPECT_GE(done, 6) << "too few runs in the time";
    RecordProperty("runs", done);
    RecordProperty("closedMidway", closedMidway);
    RecordProperty("closedMeasuring", closedMeasuring);
    RecordProperty("slowestExitMs", static_cast<int>(slowestExit.count()));
}

} // namespace
