// TarsilVizor: the presenter. Each copy knows itself by the name it was started under (a
// symlink or a copy named TarsilVizor2 is the second copy, with a configuration file of its
// own); every file without a folder is one of the working directory it was started in.
#include "gui/AccessibleNames.h"
#include "gui/ButtonAccessibility.h"
#include "gui/GuardedApplication.h"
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
    std::signal(SIGPIPE, SIG_IGN);
    // Taken before anything can change them: the name of this copy and the start directory.
    const std::string argv0 = argc > 0 && argv[0] ? argv[0] : "";
    std::error_code ec;
    const std::filesystem::path startDir = std::filesystem::current_path(ec);

    zr90::GuardedApplication app(argc, argv, zr90::kPresenterApplicationTitle);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(zr90::kPresenterApplicationTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    zr90::installQtTranslations(app);
    zr90::installButtonAccessibility();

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
