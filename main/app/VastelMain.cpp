// VastelMP: the main program of the suite. Files without a folder are those of the working
// directory it was started in; the other programs are those beside its own executable.
#include "core/ProcessLauncher.h"
#include "gui/AccessibleNames.h"
#include "gui/ButtonAccessibility.h"
#include "gui/GuardedApplication.h"
#include "gui/QtTranslations.h"
#include "gui/QtPrompts.h"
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

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    // The start directory is taken before anything can change the working directory.
    const std::filesystem::path startDir = std::filesystem::current_path();

    zr90::GuardedApplication app(argc, argv, zr90::kApplicationTitle);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(zr90::kApplicationTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    zr90::installQtTranslations(app);
    zr90::installButtonAccessibility();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The main program of the ZR90 suite: projects, sensors, measurements and charts.\n"
        "Files without a folder are those of the directory it is started in.");
    parser.addHelpOption();
    const QCommandLineOption measure(
        "measure",
        "Open the main window on \"Dynamic measurement\", connect the project's systems and "
        "start a measurement at once, with \"Records\" on and without questions (a recording "
        "of the same name is overwritten).");
    parser.addOption(measure);
    parser.process(app);

    try {
        zr90::QtPrompts prompts;
        zr90::PosixProcessLauncher launcher;
        const QFileInfo self(QCoreApplication::applicationFilePath());
        zr90::VastelContext context;
        context.programDir = QCoreApplication::applicationDirPath().toStdString();
        context.startDir = startDir;
        context.executableName = self.fileName().toStdString();
        context.prompts = &prompts;
        context.launcher = &launcher;
        context.quit = [] { QCoreApplication::quit(); };

        zr90::VastelWindows windows(context);
        prompts.setParent(&windows.main());
        windows.start(parser.isSet(measure));
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, zr90::kApplicationTitle, e.what());
        return 1;
    }
}
