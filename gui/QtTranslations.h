#pragma once
// The texts Qt itself shows (the buttons of message boxes and file dialogs: "Yes", "No",
// "Cancel") in the user's language, from Qt's own translations installed with the system.
// The programs' own texts stay as they are.

#include <QLocale>

class QCoreApplication;

namespace zr90 {

// Loads qtbase_<language> for `locale` from Qt's translations folder into the application;
// false when there is no translation for it (English stays).
bool installQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace zr90
