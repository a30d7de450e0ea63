/*
 * Gives each test a scratch folder with a "bin" program directory and a "work" start directory,
 * and makes "work" the current directory until teardown restores the saved one. open() copies the
 * fixture's public fields into a VastelContext and builds VastelWindows from it, so
 * programDirWritable, presenterCopiesDir and the scripted prompts must be set before open() is
 * called. The windows get the prompts and launcher by pointer and count quit requests in quits
 * instead of exiting. in, click and type find child widgets by object name and record a test
 * failure, not a crash, when a name is missing.
 */
#pragma once
// VastelMP's windows on a private program folder (with stand-in programs) and a private start
// directory, with scripted prompts, a recording launcher and a shared-memory namespace of the
// test's own.

#include "main/project/MojOptions.h"
#include "main/ui/TForm1.h"
#include "main/ui/VastelWindows.h"
#include "support/RecordingLauncher.h"
#include "support/ScratchDir.h"
#include "support/ScriptedPrompts.h"
#include "support/ShmNamespace.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <filesystem>
#include <memory>

namespace zr90::test {

class VastelFixture : public ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // Saved before the change below so TearDown can put the process back where it started.
        savedCwd_ = std::filesystem::current_path();
        programDir = dir_ / "bin";
        startDir = dir_ / "work";
        std::filesystem::create_directories(programDir);
        std::filesystem::create_directories(startDir);
        // From here on, relative paths such as a bare options file name resolve inside startDir.
        std::filesystem::current_path(startDir);
    }

    void TearDown() override {
        // The windows hold pointers to prompts and launcher, so they are destroyed first, before
        // the directory is restored and the base teardown runs.
        windows.reset();
        std::filesystem::current_path(savedCwd_);
        ScratchDir::TearDown();
    }

    // A program beside VastelMP that can be started: a copy of /bin/true.
    void program(const std::string& name) {
        // Overwriting lets a test call program() twice with the same name; without it, copy_file
        // throws when the target exists.
        std::filesystem::copy_file("/bin/true", programDir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::unique_ptr<MojOptions> newOptions() const { return std::make_unique<MojOptions>(); }
    void writeOptions(const MojOptions& options) {
        ASSERT_TRUE(options.save(startDir / "VastelMP.bupas"));
    }
    std::unique_ptr<MojOptions> savedOptions() const {
        auto options = std::make_unique<MojOptions>();
        // EXPECT rather than ASSERT, so a fresh default MojOptions is still returned when no file
        // was found.
        EXPECT_TRUE(options->load(startDir / "VastelMP.bupas").found);
        return options;
    }

    VastelWindows& open() {
        VastelContext context;
        context.programDir = programDir;
        context.presenterCopiesDir = presenterCopiesDir;
        context.programDirWritable = programDirWritable;
        context.startDir = startDir;
        context.executableName = "VastelMP";
        context.prompts = &prompts;
        context.launcher = &launcher;
        context.quit = [this] { ++quits; };
        // A second open() replaces and destroys the windows from the first.
        windows = std::make_unique<VastelWindows>(context);
        return *windows;
    }

    TForm1& main() { return windows->main(); }

    // T defaults to QObject for lookups that need no widget type; the streamed name shows which
    // lookup failed.
    template <typename T = QObject> T* in(QObject& window, const char* name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(QObject& window, const char* name) {
        // A missing widget has already failed the test in in(), so the null check only avoids
        // dereferencing it.
        if (auto* b = in<QAbstractButton>(window, name))
            b->click();
    }
    void type(QObject& window, const char* name, const QString& text) {
        if (auto* e = in<QLineEdit>(window, name))
            e->setText(text);
    }

    ShmNamespace shm{"vastel"};
    std::filesystem::path programDir;
    std::filesystem::path presenterCopiesDir; // set with programDirWritable = false
    bool programDirWritable = true;
    std::filesystem::path startDir;
    ScriptedPrompts prompts;
    RecordingLauncher launcher;
    int quits = 0;
    std::unique_ptr<VastelWindows> windows;

  private:
    std::filesystem::path savedCwd_;
};

} // namespace zr90::test
