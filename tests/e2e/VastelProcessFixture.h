#pragma once
// VastelMP's real windows (offscreen) in a private start directory with the demo workspace,
// real Sondex processes beside them and the device simulator's LAN system over loopback; a
// shared-memory namespace of the test's own. Every process the test started is ended with it.

#include "core/ProcessLauncher.h"
#include "core/SharedAccess.h"
#include "gui/Mnemonic.h"
#include "main/project/DemoWorkspace.h"
#include "main/project/MojOptions.h"
#include "main/ui/TForm1.h"
#include "main/ui/TStartUp7.h"
#include "main/ui/VastelWindows.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"
#include "support/ScriptedPrompts.h"
#include "support/ShmNamespace.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QThread>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zr90::test {

class VastelProcessFixture : public ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        savedCwd_ = std::filesystem::current_path();
        ns_ = std::make_unique<ShmNamespace>("vastel-e2e");
        programDir = dir_ / "bin";
        startDir = dir_ / "work";
        std::filesystem::create_directories(programDir);
        std::filesystem::create_directories(startDir);
        std::filesystem::create_symlink(ZR90_SONDEX, programDir / "Sondex");
        std::filesystem::current_path(startDir);
    }
    void TearDown() override {
        if (windows_) {
            sharedStore(main().settings().quitRequest, std::uint8_t{1});
            if (const auto pid = main().acquisitionProcess())
                launcher.terminate(*pid);
            windows_.reset();
        }
        simulator_.reset();
        std::filesystem::current_path(savedCwd_);
        ScratchDir::TearDown();
    }

    // Starts the simulated LAN system with `inputs` and writes the demo workspace that points at
    // it.
    void simulate(std::vector<std::string> extra = {}) {
        using namespace std::chrono_literals;
        std::vector<std::string> args{"lan", "--port", "0", "--exit-on-stdin-eof"};
        for (const std::string& input : inputs) {
            args.push_back("--input");
            args.push_back(input);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        simulator_ = std::make_unique<ChildProcess>(ZR90_SIM, args);
        ASSERT_TRUE(simulator_->started());
        const std::string port = simulator_->readLine(10s).value_or("");
        ASSERT_FALSE(port.empty());
        const DemoWorkspace w = createDemoWorkspace(startDir, "127.0.0.1:" + port);
        ASSERT_TRUE(w.status) << w.status.error;
    }

    // Changes the saved options before the window is opened.
    void changeOptions(const std::function<void(MojOptions&)>& change) {
        auto options = std::make_unique<MojOptions>();
        ASSERT_TRUE(options->load(startDir / "VastelMP.bupas").found);
        change(*options);
        ASSERT_TRUE(options->save(startDir / "VastelMP.bupas"));
    }

    VastelWindows& open() {
        VastelContext context;
        context.programDir = programDir;
        context.startDir = startDir;
        context.executableName = "VastelMP";
        context.prompts = &prompts;
        context.launcher = &launcher;
        context.quit = [this] { ++quits; };
        windows_ = std::make_unique<VastelWindows>(context);
        return *windows_;
    }
    VastelWindows& windows() { return *windows_; }
    // The windows gone, as after the program's end; the processes they started run on.
    void closeWindows() { windows_.reset(); }
    TForm1& main() { return windows_->main(); }
    TStartUp7& startUpWindow() { return windows_->startUp(); }
    void click(const char* name) { click(main(), name); }
    void click(QObject& window, const char* name) {
        auto* b = window.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    QString caption(const char* name) {
        return plainCaption(main().findChild<QAbstractButton*>(name)->text());
    }

    // Runs the window's event loop until `done` holds or the time is up.
    bool spin(const std::function<bool()>& done,
              std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            if (done())
                return true;
            QThread::msleep(10);
        }
        return done();
    }
    bool measurementEnded() { return sharedLoad(main().settings().measurementEnded) != 0; }

    // A click on the demo system in the project tree: the channel grid shows its set-up, from
    // which the service recording and the static commands calibrate.
    void chooseDemoSystem() {
        auto* tree = main().findChild<QTreeWidget*>("TreeView2");
        const auto headers = tree->findItems("Zdemo", Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(headers.size(), 1);
        tree->setCurrentItem(headers.front());
        main().TreeView2Click();
    }

    // The simulated system's physical inputs, "K=KIND:...": input 1 counts samples, input 2
    // holds x = 1.5 (0.5 in the default calibration's volts).
    std::vector<std::string> inputs{"1=index", "2=const:0.5"};
    std::filesystem::path programDir;
    std::filesystem::path startDir;
    ScriptedPrompts prompts;
    PosixProcessLauncher launcher;
    int quits = 0;

  private:
    std::unique_ptr<ShmNamespace> ns_;
    std::unique_ptr<ChildProcess> simulator_;
    std::unique_ptr<VastelWindows> windows_;
    std::filesystem::path savedCwd_;
};

} // namespace zr90::test
