/*
 * Loads Qt's own qtbase translation for a locale from Qt's translations folder and installs it
 * into the application.
 */
#include "gui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zr90 {

bool installQtTranslations(QCoreApplication& app, const QLocale& locale) {
    // The application owns the translator, and it is deleted at once when loading fails, so no
    // empty translator stays behind.
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zr90
