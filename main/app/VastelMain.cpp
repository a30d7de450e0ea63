// VastelMP: the main program of the suite. Files without a folder are those of the working
// directory it was started in; the other programs are those beside its own executable.
#include "core/ProcessLauncher.h"
#include "core/ProgramInfo.h"
#include "gui/AccessibleNames.h"
#include "gui/ButtonAccessibility.h"
#include "gui/GuardedApplication.h"
#include "gui/ProgramIcon.h"
#include "gui/QtTranslations.h"
#include "gui/QtPrompts.h"
#include "main/project/PresenterCopyEntry.h"
#include "main/ui/TForm1.h"
#include "main/ui/VastelWindows.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

#include <clocale>
#include <csignal>
#include <exception>
#include <filesystem>

#include <unistd.h>

namespace {

// The usage text handed to answerInfoRequest; it documents the --measure option read below.
constexpr std::string_view kUsage = R"(usage: VastelMP [--measure] [Qt options]
       VastelMP --help | --version

  --measure   open the main window on "Dynamic measurement", connect the project's systems
              and start a measurement at once, with "Records" on and without questions (a
              recording of the same name is overwritten); the window then stays with the user

The main program of the ZR90 suite: projects, systems and sensors, measurement control and
recording, charts and analysis of recordings. Files without a folder are those of the working
directory it is started in; Sondex and TarsilVizor are started from the folder of VastelMP's own
executable (presenter copies from the user's data folder, zr90/presenters, when that folder is
not writable). F1 opens the user guide. The shared blocks are created in the namespace named by ZR90_SHM_NAMESPACE when it
is set.
)";

} // namespace

int main(int argc, char** argv) {
    // When answerInfoRequest returns a value, main returns that value at once as the exit code,
    // before the application object exists.
    if (const auto answered = zr90::answerInfoRequest(argc, argv, "VastelMP", kUsage,
                                                      zr90::InfoScan::anyArgument))
        return *answered;
    // With SIGPIPE ignored, writing to a pipe whose reader has gone fails with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The start directory is taken before anything can change the working directory.
    const std::filesystem::path startDir = std::filesystem::current_path();

    zr90::GuardedApplication app(argc, argv, zr90::kApplicationTitle);
    // Numbers use a point as decimal separator in both the C library and Qt, whatever the user's
    // locale. The Qt translations below still follow the system locale, because
    // installQtTranslations defaults to QLocale::system().
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(zr90::kApplicationTitle);
    // Closing the last window does not end the program; it ends through context.quit, which calls
    // QCoreApplication::quit.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(zr90::programIcon("VastelMP"));
    QGuiApplication::setDesktopFileName("com.kova.VastelMP");
    zr90::installQtTranslations(app);
    zr90::installButtonAccessibility();
    // "--measure": the measurement at once (see the usage text); Qt's own options have been
    // taken by the application, anything else is left alone as before.
    QCommandLineParser parser;
    const QCommandLineOption measure("measure");
    parser.addOption(measure);
    // parse, unlike process, does not exit on unknown options, so any other argument passes
    // without error.
    parser.parse(QCoreApplication::arguments());

    try {
        zr90::QtPrompts prompts;
        zr90::PosixProcessLauncher launcher;
        const QFileInfo self(QCoreApplication::applicationFilePath());
        zr90::VastelContext context;
        context.programDir = QCoreApplication::applicationDirPath().toStdString();
        context.startDir = startDir;
        context.presenterCopiesDir = zr90::PresenterCopies::userCopiesDir();
        // Tests whether the user may write into the executable's folder; per the usage text,
        // presenter copies otherwise go to the user's data folder.
        context.programDirWritable = ::access(context.programDir.c_str(), W_OK) == 0;
        context.applicationsDir = zr90::userApplicationsDir();
        context.executableName = self.fileName().toStdString();
        context.prompts = &prompts;
        context.launcher = &launcher;
        context.quit = [] { QCoreApplication::quit(); };

        // prompts, launcher and windows stay on main's stack until exec returns, so the pointers
        // in context stay valid for the whole event loop.
        zr90::VastelWindows windows(context);
        prompts.setParent(&windows.main());
        // True when --measure was given on the command line.
        windows.start(parser.isSet(measure));
        return app.exec();
    } catch (const std::exception& e) {
        // A standard exception thrown inside the try block is shown in a message box, with no
        // parent window, and the program ends with 1.
        QMessageBox::critical(nullptr, zr90::kApplicationTitle, e.what());
        return 1;
    }
}
