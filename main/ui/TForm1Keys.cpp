// Keys for the main commands of the main window; each is named in its button's tool tip.
#include "main/ui/TForm1.h"

#include "gui/ButtonShortcut.h"

#include <QAbstractButton>

namespace zr90 {

void TForm1::addShortcuts() {
    struct Key {
        const char* button;
        QKeySequence key;
    };
    const Key keys[] = {
        {"Button5", QKeySequence(Qt::ALT | Qt::Key_C)},       // Connected
        {"Button3", QKeySequence(Qt::ALT | Qt::Key_D)},       // Disconnected
        {"BitBtn1", QKeySequence(Qt::ALT | Qt::Key_S)},       // START / STOP
        {"BitBtn2", QKeySequence(Qt::ALT | Qt::Key_R)},       // Records
        {"ToolButton18", QKeySequence(Qt::CTRL | Qt::Key_L)}, // Scaling..
        {"ToolButton37", QKeySequence(Qt::CTRL | Qt::Key_E)}, // Save chart as text..
        {"ToolButton28", QKeySequence(Qt::CTRL | Qt::Key_P)}, // Options..
        {"ToolButton9", QKeySequence(Qt::CTRL | Qt::Key_Q)},  // Close & exit
    };
    for (const Key& k : keys)
        if (auto* b = findChild<QAbstractButton*>(k.button))
            addButtonShortcut(this, b, k.key);
}

} // namespace zr90
