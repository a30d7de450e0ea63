// TarsilVizor: the presenter. Each copy knows itself by the name it was started under (a
// symlink or a copy named TarsilVizor2 is the second copy, with a configuration file of its
// own); every file without a folder is one of the working directory it was started in.
#include "core/ProgramInfo.h"
#include "gui/AccessibleNames.h"
#include "gui/ButtonAccessibility.h"
#include "gui/GuardedApplication.h"
#include "gui/ProgramIcon.h"
#include "gui/QtTranslations.h"
#include "gui/QtPrompts.h"
#include "presenter/CopyIdentity.h"
#include "presenter/ui/TForm34.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

#include <clocale>
#include <csignal>
#include <exception>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    // Taken before anything can change them: the name of this copy and the start directory.
    const std::string argv0 = argc > 0 && argv[0] ? argv[0] : "";
    const std::string name = std::filesystem::path(argv0).filename().string();
    const std::string usage = "usage: " + name + " [Qt options]\n       " + name +
        " --help | --version\n\n"
        "The presenter of the ZR90 suite: chosen channels as large numbers and a chart, derived\n"
        "quantities, logging to .dan files and a viewer for logged files. Copies named\n"
        "TarsilVizor2 and TarsilVizor3 (links or copies of this program) keep configurations of\n"
        "their own. Files without a folder are those of the working directory.\n";
    if (const auto answered = zr90::answerInfoRequest(argc, argv, name.empty() ? "TarsilVizor" : name,
                                                      usage, zr90::InfoScan::anyArgument))
        return *answered;
    std::signal(SIGPIPE, SIG_IGN);
    std::error_code ec;
    const std::filesystem::path startDir = std::filesystem::current_path(ec);

    zr90::GuardedApplication app(argc, argv, zr90::kPresenterApplicationTitle);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(zr90::kPresenterApplicationTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    zr90::installQtTranslations(app);
    zr90::installButtonAccessibility();
    QApplication::setWindowIcon(zr90::programIcon("TarsilVizor"));
    // Copies 2 and 3 have desktop entries of their own (made with the copy).
    const std::string copy = zr90::presenterProgramName(argv0);
    QGuiApplication::setDesktopFileName(
        copy == "TarsilVizor2" || copy == "TarsilVizor3"
            ? QString::fromStdString("com.kova." + copy)
            : QStringLiteral("com.kova.TarsilVizor"));

    try {
        zr90::QtPrompts prompts;
        zr90::PresenterContext context;
        context.argv0 = argv0;
        context.startDir = startDir;
        context.prompts = &prompts;
        context.quit = [] { QCoreApplication::quit(); };

        zr90::TForm34 window(context);
        prompts.setParent(&window);
        zr90::nameControlsForAccessibility(&window);
        window.show();
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, zr90::kPresenterApplicationTitle, e.what());
        return 1;
    }
}
